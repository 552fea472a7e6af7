// The routines of BAND_SOLVE on two 64-bit lanes, the baseline of every
// x86-64 processor (written with the compiler's vector types, so they build
// for any processor).
#define BAND_KERNEL_TARGET
#include "band/row_kernels.h"

namespace band {

namespace {

struct TwoLanes {
  static constexpr std::int32_t W = 2;
  static constexpr std::int32_t B = 12;  // 24 columns: 12 of the 16 vector registers
  using D = double __attribute__((vector_size(16)));

  static BAND_INLINE D zero() { return D{0.0, 0.0}; }
  static BAND_INLINE D splat(double x) { return D{x, x}; }
  static BAND_INLINE D widened(const float* p) {
    return D{static_cast<double>(p[0]), static_cast<double>(p[1])};
  }
  static BAND_INLINE D add_product(D acc, D u, const float* p) { return acc + u * widened(p); }
  static BAND_INLINE D add_widened_product(D acc, D u, D v) { return acc + u * v; }
  static BAND_INLINE D splat_lane0(D v) { return D{v[0], v[0]}; }
  using Part = std::int32_t;  // the one lane of a part, or none
  static BAND_INLINE Part part(std::int32_t r) { return r; }
  static BAND_INLINE D add_product_part(D acc, D u, const float* p, Part r) {
    if (r > 0) acc[0] += u[0] * static_cast<double>(p[0]);
    return acc;
  }
  static BAND_INLINE D add_product_part_in_store(D acc, D u, const float* p, Part r) {
    return add_product_part(acc, u, p, r);
  }
  static BAND_INLINE D widened_part(const float* p, std::int32_t) { return D{static_cast<double>(p[0]), 0.0}; }
  static BAND_INLINE D mul(D a, D b) { return a * b; }
  static BAND_INLINE void store(double* t, D x) {
    t[0] = x[0];
    t[1] = x[1];
  }
  static BAND_INLINE double lane0(D acc) { return acc[0]; }
  static BAND_INLINE void store_scaled(float* p, D sum, D reciprocal) {
    const D x = (widened(p) - sum) * reciprocal;
    p[0] = static_cast<float>(x[0]);
    p[1] = static_cast<float>(x[1]);
  }
  static BAND_INLINE void store_scaled_part(float* p, D sum, D reciprocal, std::int32_t) {
    p[0] = static_cast<float>((static_cast<double>(p[0]) - sum[0]) * reciprocal[0]);
  }
};

}  // namespace

const Kernels kKernelsSse2 = {"sse2", factorise<TwoLanes>, forward_substitute<TwoLanes>,
                              back_substitute<TwoLanes>};

}  // namespace band
