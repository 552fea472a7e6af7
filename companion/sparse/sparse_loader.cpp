#include "companion/sparse/sparse_loader.h"

#include <cstdlib>

#include "companion/loadable_module.h"

namespace companion::sparse {
namespace {

// The BLAS library under CHOLMOD starts a thread per processor while it is
// loaded, each with a memory pool of its own; under an address-space limit
// that start alone can fail, and the engine runs the BLAS on one thread
// anyway. Unless the user chose the threads, the library starts with one.
void one_blas_thread_unless_chosen() {
  for (const char* chosen : {"OPENBLAS_NUM_THREADS", "GOTO_NUM_THREADS", "OMP_NUM_THREADS"})
    if (std::getenv(chosen)) return;
  ::setenv("OPENBLAS_NUM_THREADS", "1", 0);
}

Api& opened_module() {
  one_blas_thread_unless_chosen();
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
