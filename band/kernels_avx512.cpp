// The routines of BAND_SOLVE on eight 64-bit lanes (AVX-512), the lanes past
// a row's end masked off in every load, operation and store; each term is
// one fused multiply-add, as in the four-lane set.
#if defined(__x86_64__)
#define BAND_KERNEL_TARGET __attribute__((target("avx512f,avx512vl,fma")))
#include "band/row_kernels.h"

#include <immintrin.h>

namespace band {

namespace {

struct EightLanes {
  static constexpr std::int32_t W = 8;
  static constexpr std::int32_t B = 16;  // 128 columns: half of the 32 vector registers
  using D = __m512d;

  static BAND_INLINE D zero() { return _mm512_setzero_pd(); }
  static BAND_INLINE D splat(double x) { return _mm512_set1_pd(x); }
  // The conversions are written with a mask even where all lanes count: the
  // unmasked form starts from an undefined register, which g++ 12 reports.
  static BAND_INLINE __mmask8 first_lanes(std::int32_t r) { return static_cast<__mmask8>((1u << r) - 1u); }
  static BAND_INLINE D widened(__mmask8 lanes, __m256 x) { return _mm512_maskz_cvtps_pd(lanes, x); }
  static BAND_INLINE D widened(const float* p) { return widened(0xFF, _mm256_loadu_ps(p)); }
  static BAND_INLINE __m256 narrowed(__mmask8 lanes, D x) { return _mm512_maskz_cvtpd_ps(lanes, x); }
  static BAND_INLINE D add_product(D acc, D u, const float* p) { return _mm512_fmadd_pd(u, widened(p), acc); }
  static BAND_INLINE D add_widened_product(D acc, D u, D v) { return _mm512_fmadd_pd(u, v, acc); }
  static BAND_INLINE D splat_lane0(D v) { return _mm512_maskz_permutexvar_pd(0xFF, _mm512_setzero_si512(), v); }
  using Part = __mmask8;
  static BAND_INLINE Part part(std::int32_t r) { return first_lanes(r > 0 ? r : 0); }
  static BAND_INLINE D add_product_part(D acc, D u, const float* p, Part lanes) {
    const D v = widened(lanes, _mm256_maskz_loadu_ps(lanes, p));
    return _mm512_mask3_fmadd_pd(u, v, acc, lanes);
  }
  // The load needs no mask there; a part of four lanes or fewer is widened
  // from four values, which costs less than eight.
  static BAND_INLINE D add_product_part_in_store(D acc, D u, const float* p, Part lanes) {
    if (lanes <= 0x0F) {
      const __m256d v = _mm256_maskz_cvtps_pd(lanes, _mm_loadu_ps(p));
      return _mm512_mask3_fmadd_pd(u, _mm512_maskz_insertf64x4(0xFF, _mm512_setzero_pd(), v, 0), acc, lanes);
    }
    return _mm512_mask3_fmadd_pd(u, widened(lanes, _mm256_loadu_ps(p)), acc, lanes);
  }
  static BAND_INLINE D widened_part(const float* p, std::int32_t r) {
    return widened(first_lanes(r), _mm256_maskz_loadu_ps(first_lanes(r), p));
  }
  static BAND_INLINE D mul(D a, D b) { return _mm512_mul_pd(a, b); }
  static BAND_INLINE void store(double* t, D x) { _mm512_store_pd(t, x); }
  static BAND_INLINE double lane0(D acc) { return _mm512_cvtsd_f64(acc); }
  static BAND_INLINE void store_scaled(float* p, D sum, D reciprocal) {
    _mm256_storeu_ps(p, narrowed(0xFF, _mm512_mul_pd(_mm512_sub_pd(widened(p), sum), reciprocal)));
  }
  static BAND_INLINE void store_scaled_part(float* p, D sum, D reciprocal, std::int32_t r) {
    const __mmask8 lanes = first_lanes(r);
    const D k = widened(lanes, _mm256_maskz_loadu_ps(lanes, p));
    const D x = _mm512_maskz_mul_pd(lanes, _mm512_maskz_sub_pd(lanes, k, sum), reciprocal);
    _mm256_mask_storeu_ps(p, lanes, narrowed(lanes, x));
  }
};

}  // namespace

const Kernels kKernelsAvx512 = {"avx512", factorise<EightLanes>, forward_substitute<EightLanes>,
                                back_substitute<EightLanes>};

}  // namespace band
#endif
