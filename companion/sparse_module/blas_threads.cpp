#include <dlfcn.h>

#include <cstdlib>

#include "companion/sparse_module/adapters.h"

namespace companion::sparse {
namespace {

// The module's own handle: its dependencies, the BLAS among them, are
// searched from it (they are not in the program's global scope).
void* this_module() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&one_blas_thread), &info) || !info.dli_fname) return nullptr;
  return dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
}

}  // namespace

// CHOLMOD's and MUMPS's dense blocks go through the system's BLAS. OpenBLAS
// starts one thread per processor; on a machine that others share those
// threads wait for each other (the supernodal factorisation of 10 000
// members took 3.9 s with 15 threads and 0.35 s with one). So the BLAS runs
// on one thread unless the user's OPENBLAS_NUM_THREADS says otherwise;
// looked up at run time, so that another BLAS is simply left alone.
void one_blas_thread() {
  static const bool done = [] {
    if (std::getenv("OPENBLAS_NUM_THREADS")) return true;
    void* module = this_module();
    if (!module) return true;
    using SetThreads = void (*)(int);
    if (auto set = reinterpret_cast<SetThreads>(dlsym(module, "openblas_set_num_threads"))) set(1);
    dlclose(module);  // the reference taken by this_module
    return true;
  }();
  (void)done;
}

}  // namespace companion::sparse
