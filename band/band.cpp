// Band store positions, the banded square-root solver and the banded
// matrix-vector product.
//
// The solver's routines exist once per instruction set (band/kernels.h);
// BAND_SOLVE takes the widest one the processor runs, chosen once.
#include "band/band.h"

#include "band/kernels.h"

#include <algorithm>

namespace band {

namespace {

// Length of row r of the band store: K(r,r) .. K(r,min(r+JH,N)).
inline std::int32_t row_length(std::int32_t r, std::int32_t N, std::int32_t JH) {
  return std::min(JH + 1, N - r + 1);
}

bool arguments_are_bad(std::int32_t N, std::int32_t JH, std::int32_t MODE) {
  return MODE > 3 || MODE < -3 || JH < 0 || N < JH + 1;
}

// A build that turns every raised fault flag into the fault (clang's, the
// fuzzing one) takes the baseline routines: clang may compute the masked-off
// lanes of the wider sets, whose flags no result depends on, and such a flag
// was seen to end a torsion run there.
const Kernels& fastest_kernels() {
#if defined(RECIO_FP_FLAG_CHECKS)
  static const Kernels* const chosen = machine_kernels().front();
#else
  static const Kernels* const chosen = machine_kernels().back();
#endif
  return *chosen;
}

}  // namespace

std::int32_t BAND_POS(std::int32_t I, std::int32_t J, std::int32_t N, std::int32_t JH) {
  const std::int32_t L = std::max(0, I + JH - N - 1);
  return (I - 1) * JH + J - L * (L + 1) / 2;
}

float band_coefficient(const float* A, std::int32_t I, std::int32_t J, std::int32_t N, std::int32_t JH) {
  if (J - I > JH) return 0.0f;
  return A[BAND_POS(I, J, N, JH) - 1];
}

// The C library has asked the processor for its features at start-up; its
// answer (which also says whether the system saves the wide registers) is
// read here instead of asking again: on a virtual machine each such question
// is a trip to the host, and the compiler's own probe would make them all
// again when the program starts. (clang cannot read that header in C++: it
// is written with C's _Bool.)
#if defined(__x86_64__) && !defined(__clang__) && __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#define BAND_HAS(feature) CPU_FEATURE_ACTIVE(feature)
#elif defined(__x86_64__)
#define BAND_HAS(feature) (__builtin_cpu_init(), __builtin_cpu_supports(BAND_FEATURE_NAME_##feature))
#define BAND_FEATURE_NAME_FMA "fma"
#define BAND_FEATURE_NAME_AVX2 "avx2"
#define BAND_FEATURE_NAME_AVX512F "avx512f"
#define BAND_FEATURE_NAME_AVX512VL "avx512vl"
#endif

std::vector<const Kernels*> machine_kernels() {
  std::vector<const Kernels*> sets{&kKernelsSse2};
#if defined(__x86_64__)
  if (!BAND_HAS(FMA)) return sets;
  if (BAND_HAS(AVX2)) sets.push_back(&kKernelsAvx2);
  if (BAND_HAS(AVX512F) && BAND_HAS(AVX512VL)) sets.push_back(&kKernelsAvx512);
#endif
  return sets;
}

void BAND_SOLVE_with(const Kernels& kernels, bool narrow, float* R, float* A, std::int32_t N,
                     std::int32_t NRHS, std::int32_t JH, std::int32_t MODE, std::int32_t& IER) {
  if (arguments_are_bad(N, JH, MODE)) {
    IER = -1;
    return;
  }
  IER = 0;
  if (MODE >= 0 && !kernels.factorise(A, N, JH, IER, narrow)) return;
  const std::int32_t steps = MODE < 0 ? -MODE : MODE;
  if (NRHS <= 0) return;  // no column to substitute in
  if ((steps == 1 || steps == 3) && !kernels.forward(R, A, N, NRHS, JH, narrow)) {
    IER = -1;
    return;
  }
  if ((steps == 1 || steps == 2) && !kernels.back(R, A, N, NRHS, JH, narrow)) IER = -1;
}

void BAND_SOLVE(float* R, float* A, std::int32_t N, std::int32_t NRHS, std::int32_t JH, std::int32_t MODE,
                std::int32_t& IER) {
  BAND_SOLVE_with(fastest_kernels(), true, R, A, N, NRHS, JH, MODE, IER);
}

void BAND_MULT(const float* A, const float* U, float* R, std::int32_t N, std::int32_t JB) {
  std::int32_t row_start = 0;
  for (std::int32_t i = 1; i <= N; ++i) {
    const std::int32_t length = row_length(i, N, JB);
    // Upper part from row i: A(i,j) U(j), j = i .. min(i+JB,N).
    float r = 0.0f;
    for (std::int32_t n = 0; n < length; ++n) r += A[row_start + n] * U[i - 1 + n];
    // Lower part from the earlier rows: A(j,i) U(j), j = i-1 down to max(1,i-JB).
    std::int32_t j_start = row_start;
    for (std::int32_t j = i - 1; j >= std::max(1, i - JB); --j) {
      j_start -= row_length(j, N, JB);
      r += A[j_start + (i - j)] * U[j - 1];
    }
    R[i - 1] = r;
    row_start += length;
  }
}

}  // namespace band
