// The routines of BAND_SOLVE on four 64-bit lanes (AVX2 with fused
// multiply-add). Each term is one fused multiply-add: the product of two
// 32-bit values is exact in 64 bits, so its only rounding is that of the sum,
// as with a product and a sum. What limits the speed is the chain of each
// sum, one multiply-add waiting for the one before, not the widening.
#if defined(__x86_64__)
#define BAND_KERNEL_TARGET __attribute__((target("avx2,fma")))
#include "band/row_kernels.h"

#include <immintrin.h>

namespace band {

namespace {

// Lane masks: kFirstLanes + 4 - r holds r ones, then zeros.
alignas(32) const std::int32_t kFirstLanes[8] = {-1, -1, -1, -1, 0, 0, 0, 0};

struct FourLanes {
  static constexpr std::int32_t W = 4;
  static constexpr std::int32_t B = 12;  // 48 columns: 12 of the 16 vector registers
  using D = __m256d;

  static BAND_INLINE D zero() { return _mm256_setzero_pd(); }
  static BAND_INLINE D splat(double x) { return _mm256_set1_pd(x); }
  static BAND_INLINE D widened(const float* p) { return _mm256_cvtps_pd(_mm_loadu_ps(p)); }
  static BAND_INLINE __m128i first_lanes(std::int32_t r) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kFirstLanes + 4 - r));
  }
  // Lanes r.. read nothing and add 0 * 0 with u cleared: +0 leaves a sum
  // that started from +0 unchanged, and nothing there can raise a fault.
  static BAND_INLINE D add_product(D acc, D u, const float* p) { return _mm256_fmadd_pd(u, widened(p), acc); }
  static BAND_INLINE D add_widened_product(D acc, D u, D v) { return _mm256_fmadd_pd(u, v, acc); }
  static BAND_INLINE D splat_lane0(D v) { return _mm256_broadcastsd_pd(_mm256_castpd256_pd128(v)); }
  using Part = __m128i;
  static BAND_INLINE Part part(std::int32_t r) { return first_lanes(r > 0 ? r : 0); }
  static BAND_INLINE D add_product_part(D acc, D u, const float* p, Part lanes) {
    const D v = _mm256_cvtps_pd(_mm_maskload_ps(p, lanes));
    const D u_lanes = _mm256_and_pd(u, _mm256_castsi256_pd(_mm256_cvtepi32_epi64(lanes)));
    return _mm256_fmadd_pd(u_lanes, v, acc);
  }
  static BAND_INLINE D add_product_part_in_store(D acc, D u, const float* p, Part lanes) {
    return add_product_part(acc, u, p, lanes);
  }
  static BAND_INLINE D widened_part(const float* p, std::int32_t r) {
    return _mm256_cvtps_pd(_mm_maskload_ps(p, first_lanes(r)));
  }
  static BAND_INLINE D mul(D a, D b) { return _mm256_mul_pd(a, b); }
  static BAND_INLINE void store(double* t, D x) { _mm256_store_pd(t, x); }
  static BAND_INLINE double lane0(D acc) { return _mm256_cvtsd_f64(acc); }
  static BAND_INLINE void store_scaled(float* p, D sum, D reciprocal) {
    _mm_storeu_ps(p, _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_sub_pd(widened(p), sum), reciprocal)));
  }
  static BAND_INLINE void store_scaled_part(float* p, D sum, D reciprocal, std::int32_t r) {
    const __m128i lanes = first_lanes(r);
    const D wide_lanes = _mm256_castsi256_pd(_mm256_cvtepi32_epi64(lanes));
    const D k = _mm256_cvtps_pd(_mm_maskload_ps(p, lanes));
    const D x = _mm256_mul_pd(_mm256_sub_pd(k, _mm256_and_pd(sum, wide_lanes)), reciprocal);
    _mm_maskstore_ps(p, lanes, _mm256_cvtpd_ps(x));
  }
};

}  // namespace

const Kernels kKernelsAvx2 = {"avx2", factorise<FourLanes>, forward_substitute<FourLanes>,
                              back_substitute<FourLanes>};

}  // namespace band
#endif
