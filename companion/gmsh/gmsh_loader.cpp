/*
 * Finds the gmsh module, opens it and calls its entry point for the interface, which mesher() then
 * keeps for the rest of the run.
 */
#include "companion/gmsh/gmsh_loader.h"

#include "companion/loadable_module.h"

namespace companion::gmsh {
namespace {

Api& opened_module() {
  const std::string path = module_path();
  const OpenedModule module = open_module(path, kApiEntryName);
  if (!module.entry)
    throw MesherUnavailable("gmsh is needed for this section, but its module cannot be loaded: " + module.why);
  return *reinterpret_cast<ApiEntry*>(module.entry)();
}

}  // namespace

std::string module_path() { return beside_program(FEM_GMSH_MODULE_FROM_PROGRAM); }

Api& mesher() {
  // If opening throws, the static stays uninitialised and the next call tries again.
  static Api& api = opened_module();
  return api;
}

}  // namespace companion::gmsh
