// OpenBLAS, which the frame engine's large sparse factorisations call
// through CHOLMOD and MUMPS, starts one thread per processor when it is
// loaded (with the sparse solvers' module, companion/sparse/sparse_loader.h),
// and each thread takes a buffer of 128 MiB. Under an address-space limit
// (ulimit -v) the buffers the limit refuses are asked for again and again,
// and the program never ends. The engine runs its BLAS on one thread anyway
// (companion/sparse_module/blas_threads.cpp).
#pragma once

namespace companion {

// Under an address-space limit, and unless the user chose the BLAS threads
// (OPENBLAS_NUM_THREADS, GOTO_NUM_THREADS or OMP_NUM_THREADS), starts the
// program again with OPENBLAS_NUM_THREADS=1, the same arguments and
// environment otherwise. Returns when there is no limit, the user chose,
// or the start failed (the program then goes on as it is).
void restart_with_one_blas_thread_under_a_memory_limit(char** argv);

}  // namespace companion
