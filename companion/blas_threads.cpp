/*
 * Replaces the running process with itself under one OpenBLAS thread; the variable set before
 * execv also stops a second restart, because the new process finds it and returns.
 */
#include "companion/blas_threads.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>

namespace companion {

void restart_with_one_blas_thread_under_a_memory_limit(char** argv) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
  for (const char* chosen : {"OPENBLAS_NUM_THREADS", "GOTO_NUM_THREADS", "OMP_NUM_THREADS"})
    if (std::getenv(chosen)) return;
  if (::setenv("OPENBLAS_NUM_THREADS", "1", 1) != 0) return;
  ::execv("/proc/self/exe", argv);
}

}  // namespace companion
