// A module of the package opened at run time: a shared object installed at a
// fixed place relative to the running program, the same in the build tree
// and in an installed tree (<prefix>/bin/PROGRAM and
// <prefix>/lib/fempack/MODULE), that exports one entry point.
#pragma once
#include <string>

namespace companion {

// The module's file: the path `from_program` taken from the running
// program's folder.
std::string beside_program(const char* from_program);

// The module's entry point, or empty with the loader's reason in `why`.
struct OpenedModule {
  void* entry = nullptr;
  std::string why;
};
// Opens the module at `path` (its symbols kept to itself) and looks up
// `entry_name` in it.
OpenedModule open_module(const std::string& path, const char* entry_name);

}  // namespace companion
