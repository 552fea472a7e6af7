// The three steps of BAND_SOLVE as one set of routines per instruction set.
// Every set forms the same sums of products in the same order, so all of
// them give the same bits; they differ only in how many columns one
// instruction carries.
#pragma once
#include <cstdint>
#include <vector>

namespace band {

struct Kernels {
  const char* name;
  // K = U'U in place, rows 1..N; false on a pivot <= 0 (IER = -1).
  bool (*factorise)(float* A, std::int32_t N, std::int32_t JH, std::int32_t& IER, bool narrow);
  // U'Y = R and UX = Y for NRHS columns; false on a zero diagonal.
  bool (*forward)(float* R, const float* A, std::int32_t N, std::int32_t NRHS, std::int32_t JH, bool narrow);
  bool (*back)(float* R, const float* A, std::int32_t N, std::int32_t NRHS, std::int32_t JH, bool narrow);
};

// With narrow = true a band of JH 1..16 takes its full rows through routines
// compiled for that JH; with false every row takes the general routine.
extern const Kernels kKernelsSse2;
#if defined(__x86_64__)
extern const Kernels kKernelsAvx2;
extern const Kernels kKernelsAvx512;
#endif

// The sets this processor can run, the baseline first; BAND_SOLVE takes the
// last one.
std::vector<const Kernels*> machine_kernels();

// BAND_SOLVE on the given set of routines.
void BAND_SOLVE_with(const Kernels& kernels, bool narrow, float* R, float* A, std::int32_t N,
                     std::int32_t NRHS, std::int32_t JH, std::int32_t MODE, std::int32_t& IER);

}  // namespace band
