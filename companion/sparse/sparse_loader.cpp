#include "companion/sparse/sparse_loader.h"

#include "companion/loadable_module.h"

namespace companion::sparse {
namespace {

Api& opened_module() {
  const OpenedModule module = open_module(module_path(), kApiEntryName);
  if (!module.entry)
    throw SolverUnavailable("the sparse solvers are needed for a structure this large, but their module cannot be loaded: " +
                            module.why);
  return *reinterpret_cast<ApiEntry*>(module.entry)();
}

}  // namespace

std::string module_path() { return beside_program(FEM_SPARSE_MODULE_FROM_PROGRAM); }

Api& solvers() {
  static Api& api = opened_module();
  return api;
}

}  // namespace companion::sparse
