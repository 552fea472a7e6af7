#include "companion/gmsh/gmsh_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace companion::gmsh {
namespace {

Api& opened_module() {
  const std::string path = module_path();
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = dlerror();
    throw MesherUnavailable("gmsh is needed for this section, but its module cannot be loaded: " +
                            std::string(why ? why : path));
  }
  auto* entry = reinterpret_cast<ApiEntry*>(dlsym(module, kApiEntryName));
  if (!entry)
    throw MesherUnavailable("gmsh is needed for this section, but " + path + " is not the mesher's module (no " +
                            kApiEntryName + ")");
  return *entry();
}

}  // namespace

std::string module_path() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (program.parent_path() / FEM_GMSH_MODULE_FROM_PROGRAM).lexically_normal().string();
}

Api& mesher() {
  static Api& api = opened_module();
  return api;
}

}  // namespace companion::gmsh
