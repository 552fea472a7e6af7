/*
 * Recovers nodal stresses, torque and section constants from the nodal values PHI. TRI_STRESS runs
 * add_triangle over the triangles; it adds to the torque and returns one constant stress pair,
 * which is summed at the three corners and divided by the number of triangles meeting there.
 * find_max_stress then searches these means, so the maximum is not the peak of a single triangle.
 * Sums are held in 32-bit reals and intermediate terms in extended precision, so regrouping the
 * arithmetic can change the last digits.
 */
#include "torsion/stress.h"

#include <cmath>

#include "recio/runtime.h"
#include "torsion/variant.h"

namespace torsion {

namespace {

using Extended = long double;

struct ElementStress {
  float sxy;
  float sxz;
};

// Per triangle in metres: A = |signed area|; torque share (F1+F2+F3) 2A/3;
// sxz = -(sum b_m F_m) / 2 / A and sxy = (sum c_m F_m) / 2 / A in Pa.
ElementStress add_triangle(const TorsionModel& model, std::int32_t e, const float* PHI, float& TORQ) {
  // Corners (0,0), (1000,0), (0,1000) mm with F = 0, 0, 3 give A = 0.5, a torque share of 3 * 1 /
  // 3 = 1, sxy = 3 / 2 / 0.5 = 3 and sxz = 0.
  float ye[3], ze[3], F[3];
  for (int m = 0; m < 3; ++m) {
    const std::int32_t n = model.node(m + 1, e);
    ye[m] = static_cast<float>(static_cast<Extended>(model.y(n)) * kMillimetre);
    ze[m] = static_cast<float>(static_cast<Extended>(model.z(n)) * kMillimetre);
    F[m] = PHI[n - 1];
  }
  const Extended y1 = ye[0], y2 = ye[1], y3 = ye[2], z1 = ze[0], z2 = ze[1], z3 = ze[2];
  const float A =
      static_cast<float>(std::fabs(0.5L * ((y2 * z3 - y3 * z2) - (y1 * z3 - y3 * z1) + (y1 * z2 - y2 * z1))));
  const float b[3] = {static_cast<float>(z2 - z3), static_cast<float>(z3 - z1), static_cast<float>(z1 - z2)};
  const float c[3] = {static_cast<float>(y3 - y2), static_cast<float>(y1 - y3), static_cast<float>(y2 - y1)};
  const Extended sumF = static_cast<Extended>(F[0]) + F[1] + F[2];
  TORQ = static_cast<float>(TORQ + sumF * (static_cast<Extended>(A) * 2.0L / 3.0L));
  const Extended bF = static_cast<Extended>(b[0]) * F[0] + static_cast<Extended>(b[1]) * F[1] +
                      static_cast<Extended>(b[2]) * F[2];
  const Extended cF = static_cast<Extended>(c[0]) * F[0] + static_cast<Extended>(c[1]) * F[1] +
                      static_cast<Extended>(c[2]) * F[2];
  return {static_cast<float>(cF / 2.0L / A), static_cast<float>(-(bF / 2.0L / A))};
}

}  // namespace

// The search starts from zero, so when all stresses are zero the last node, NNODE, is returned.
MaxStress find_max_stress(std::int32_t NNODE, const float* TXY, const float* TXZ) {
  // Ties go to the later node (t >= TAUMAX).
  std::int32_t IMAX = 0;
  if constexpr (variant::rounds_resultant_in_search) {
    float TAUMAX = 0.0f;
    for (std::int32_t i = 1; i <= NNODE; ++i) {
      const Extended x = TXY[i - 1], z = TXZ[i - 1];
      // Rounding first can make two close resultants equal, and then the later node wins; the
      // other branch can still tell them apart.
      const float t = static_cast<float>(recio::checked_sqrt(x * x + z * z));
      if (t >= TAUMAX) {
        TAUMAX = t;
        IMAX = i;
      }
    }
    return {TAUMAX, IMAX};
  } else {
    // t and the running maximum stay in extended precision.
    Extended TAUMAX = 0.0L;
    for (std::int32_t i = 1; i <= NNODE; ++i) {
      const Extended x = TXY[i - 1], z = TXZ[i - 1];
      const Extended t = recio::checked_sqrt(x * x + z * z);
      if (t >= TAUMAX) {
        TAUMAX = t;
        IMAX = i;
      }
    }
    return {static_cast<float>(TAUMAX), IMAX};
  }
}

StressResult TRI_STRESS(const TorsionModel& model, const float* PHI,
                        const std::function<void(const MaxStress&)>& report_maximum) {
  StressResult r;
  // A node is counted at most 3 * 500 = 1500 times, which fits 16 bits.
  std::array<std::int16_t, kMaxNodes> NELN{};
  for (std::int32_t e = 1; e <= model.NTRI; ++e) {
    const ElementStress s = add_triangle(model, e, PHI, r.TORQ);
    for (int m = 1; m <= 3; ++m) {
      const std::int32_t n = model.node(m, e) - 1;
      r.TXY[n] += s.sxy;
      r.TXZ[n] += s.sxz;
      ++NELN[n];
    }
  }
  // Plain mean over the triangles of each node, then Pa -> MPa.
  for (std::int32_t i = 0; i < model.NNODE; ++i) {
    // The mean and the scaling share a single rounding to 32 bits.
    r.TXY[i] = static_cast<float>(static_cast<Extended>(r.TXY[i]) / NELN[i] * kMega);
    r.TXZ[i] = static_cast<float>(static_cast<Extended>(r.TXZ[i]) / NELN[i] * kMega);
  }
  const MaxStress max = find_max_stress(model.NNODE, r.TXY.data(), r.TXZ.data());
  report_maximum(max);
  // TINERT = TORQ 1.8 / 8 / pi 1E-8 = TORQ / (G theta), left to right.
  r.TINERT = static_cast<float>(static_cast<Extended>(r.TORQ) * kTinertFactors.numerator /
                                kTinertFactors.divisor / kPi * kTinertFactors.scale);
  // TAUMAX is in MPa, hence the factor: 500 N*m at 50 MPa gives 500 / 50 * 1E-6 = 1E-5 m**3.
  r.TMOD = static_cast<float>(static_cast<Extended>(r.TORQ) / max.TAUMAX * kMega);
  return r;
}

}  // namespace torsion
