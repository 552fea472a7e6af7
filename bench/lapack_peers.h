// The banded Cholesky routines of the two peer libraries, each loaded by its
// own path into its own link-map namespace, so that the reference peer is the
// reference library (with the reference BLAS beneath it) whatever the
// system's default LAPACK and BLAS are.
#pragma once
#include <cstddef>
#include <string>

namespace bench {

struct LapackPeer {
  using Pbtrf = void (*)(const char*, const int*, const int*, float*, const int*, int*, std::size_t);
  using Pbtrs = void (*)(const char*, const int*, const int*, const int*, const float*, const int*, float*,
                         const int*, int*, std::size_t);
  std::string name;
  std::string library;  // the file that defines spbtrf_, as the loader found it
  std::string blas;     // the file that defines sgemm_ for it
  std::string kernel;   // the processor kernel an optimised library chose, or ""
  Pbtrf spbtrf = nullptr;
  Pbtrs spbtrs = nullptr;

  // spbtrf + spbtrs with the upper band in column layout; info as LAPACK's.
  int solve(float* columns, float* b, int n, int kd) const;
};

// Loaded once; exits with a message when a library cannot be loaded.
const LapackPeer& reference_lapack();
const LapackPeer& openblas();

}  // namespace bench
