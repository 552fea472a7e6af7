// The torsion solver's facts for outside use: its capacities, its built-in
// constants, the size of its band store and (torsion/report_formats.h) the
// formats of its report. The solver takes them from here as well, so a
// capacity or a constant is changed in this one place.
#pragma once
#include <bit>
#include <cstdint>

#include "band/band.h"
#include "torsion/report_formats.h"

namespace torsion {

// Capacities of the section read from VORLP1.DAT.
inline constexpr std::int32_t kMaxNodes = 500;
inline constexpr std::int32_t kMaxTriangles = 500;
inline constexpr std::int32_t kMaxContour = 500;

// Coefficients the band store GK holds: MM = band::band_size(NNODE, JH)
// = NNODE (JH+1) - JH (JH+1)/2 must not exceed it.
inline constexpr std::int32_t kBandCapacity = 50000;           // torsion
inline constexpr std::int32_t kBandCapacityReportOnly = 5000;  // torsion-report

// The run's material and twist: G = 80 000 MPa, theta = 1 degree per metre.
inline constexpr double kShearModulusMPa = 80000.0;
inline constexpr double kTwistDegreesPerMetre = 1.0;

// Load constant 2 G theta in N/(mm**2 m) for that material and twist.
// It is the 32-bit real 0x452E8872 = 2792.52783203125, one unit in the last
// place below the real nearest to 2792.528 (0x452E8873), which the decimal
// literal would give.
inline constexpr float kLoadConstant = std::bit_cast<float>(std::uint32_t{0x452E8872});

// The contour condition PHI = 0: the diagonal coefficient of each contour
// node multiplied by this factor, its load set to 0.
inline constexpr float kContourFactor = 10000.0f;

// One unit below the 32-bit real nearest to pi.
inline constexpr float kPi = 3.1415925f;

// TINERT = TORQ x 1.8 / 8.0 / pi x 1.0E-8 = TORQ x 180 / (pi 8 10**10), that
// is TORQ / (G theta) for G = 8 10**10 Pa and theta = pi/180 rad/m. The
// factors are the decimal numbers below; the solver holds them as 32-bit
// reals.
inline constexpr double kTinertNumerator = 1.8;
inline constexpr double kTinertDivisor = 8.0;
inline constexpr double kTinertScale = 1.0E-8;
struct TinertFactors {
  float numerator;
  float divisor;
  float scale;
};
inline constexpr TinertFactors kTinertFactors{static_cast<float>(kTinertNumerator),
                                              static_cast<float>(kTinertDivisor),
                                              static_cast<float>(kTinertScale)};

}  // namespace torsion
