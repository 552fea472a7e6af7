/*
 * Locates a shared object relative to the running executable and resolves one symbol in it.
 */
#include "companion/loadable_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace companion {

std::string beside_program(const char* from_program) {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (program.parent_path() / from_program).lexically_normal().string();
}

OpenedModule open_module(const std::string& path, const char* entry_name) {
  // RTLD_NOW makes an unresolved function fail here, not at a later call.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = dlerror();
    return {nullptr, why ? why : path};
  }
  void* entry = dlsym(module, entry_name);
  if (!entry) return {nullptr, path + " is not the module wanted (no " + entry_name + ")"};
  // The module stays loaded, since the returned entry points into it.
  return {entry, {}};
}

}  // namespace companion
