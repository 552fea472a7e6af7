/*
 * Opens LAPACK builds with dlmopen and hands out their single-precision band Cholesky routines as
 * function pointers. Each accessor calls load on first use and keeps the peer in a static. A
 * failed open or a missing required symbol ends the process, so a returned peer has both routines
 * set for solve.
 */
#include "bench/lapack_peers.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#ifndef FEM_REFERENCE_BLAS
#define FEM_REFERENCE_BLAS "/usr/lib/x86_64-linux-gnu/blas/libblas.so.3"
#endif
#ifndef FEM_REFERENCE_LAPACK
#define FEM_REFERENCE_LAPACK "/usr/lib/x86_64-linux-gnu/lapack/liblapack.so.3"
#endif
#ifndef FEM_OPENBLAS
#define FEM_OPENBLAS "/usr/lib/x86_64-linux-gnu/openblas-pthread/libopenblas.so.0"
#endif

namespace bench {

namespace {

[[noreturn]] void fail(const char* what, const char* path) {
  std::fprintf(stderr, "bench: cannot load %s %s: %s\n", what, path, dlerror());
  std::exit(1);
}

void* open_in(Lmid_t& space, const char* path, const char* what) {
  // RTLD_NOW resolves every function here, so lookups do not fall into a timed solve.
  void* handle = dlmopen(space, path, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) fail(what, path);
  // The first open creates a namespace; storing its id makes the next open join it instead of
  // creating another.
  if (space == LM_ID_NEWLM) dlinfo(handle, RTLD_DI_LMID, &space);
  return handle;
}

void* symbol(void* handle, const char* name, const char* path) {
  void* address = dlsym(handle, name);
  if (address == nullptr) fail(name, path);
  return address;
}

// The file that defines the routine at this address.
std::string defining_file(void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return "?";
  char* real = realpath(info.dli_fname, nullptr);
  // Links are resolved to the real file; if realpath fails, the loader's name is kept.
  std::string name = real ? real : info.dli_fname;
  std::free(real);
  return name;
}

LapackPeer load(const char* name, const char* blas_path, const char* lapack_path) {
  Lmid_t space = LM_ID_NEWLM;
  // The BLAS first, so that the LAPACK library's own need of a BLAS is met
  // by this one inside the namespace.
  void* blas = blas_path ? open_in(space, blas_path, "BLAS") : nullptr;
  void* lapack = open_in(space, lapack_path, "LAPACK");
  LapackPeer peer;
  peer.name = name;
  peer.spbtrf = reinterpret_cast<LapackPeer::Pbtrf>(symbol(lapack, "spbtrf_", lapack_path));
  peer.spbtrs = reinterpret_cast<LapackPeer::Pbtrs>(symbol(lapack, "spbtrs_", lapack_path));
  peer.library = defining_file(reinterpret_cast<void*>(peer.spbtrf));
  peer.blas = defining_file(symbol(blas ? blas : lapack, "sgemm_", blas_path ? blas_path : lapack_path));
  // These two symbols are optional, so dlsym is called directly: symbol() would exit where they
  // are absent.
  if (auto threads = reinterpret_cast<void (*)(int)>(dlsym(lapack, "openblas_set_num_threads"))) threads(1);
  if (auto core = reinterpret_cast<const char* (*)()>(dlsym(lapack, "openblas_get_corename")))
    peer.kernel = core();
  std::fprintf(stderr, "peer %s: spbtrf_ from %s, sgemm_ from %s%s%s\n", name, peer.library.c_str(),
               peer.blas.c_str(), peer.kernel.empty() ? "" : ", kernel ", peer.kernel.c_str());
  return peer;
}

}  // namespace

int LapackPeer::solve(float* columns, float* b, int n, int kd) const {
  // Each column stores the diagonal and kd entries above it: kd = 127 gives 128 rows.
  const int ldab = kd + 1, nrhs = 1;
  int info = 0;
  // The factor overwrites columns, so refill the matrix before solving again. The final 1 is the
  // hidden Fortran length of "U".
  spbtrf("U", &n, &kd, columns, &ldab, &info, 1);
  // A failed factorisation skips this step and leaves b unchanged.
  if (info == 0) spbtrs("U", &n, &kd, &nrhs, columns, &ldab, b, &n, &info, 1);
  return info;
}

const LapackPeer& reference_lapack() {
  static const LapackPeer peer = load("reference LAPACK", FEM_REFERENCE_BLAS, FEM_REFERENCE_LAPACK);
  return peer;
}

const LapackPeer& openblas() {
  static const LapackPeer peer = [] {
    // Set before load because OpenBLAS reads it while initialising.
    setenv("OPENBLAS_NUM_THREADS", "1", 1);  // one thread, as ours
    return load("OpenBLAS", nullptr, FEM_OPENBLAS);
  }();
  return peer;
}

}  // namespace bench
