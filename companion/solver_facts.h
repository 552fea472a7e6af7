// The one door from the companion programs to the solvers: their published
// facts headers (capacities, constants, the band store's size, report
// formats, and frame's records of a deck), and the facts the companions use,
// under the library's names. No companion program includes a solver header
// itself.
#pragma once
#include "frame/facts.h"
#include "torsion/facts.h"

namespace companion {

// The torsion solver's capacities; MM is the size of its band store.
inline constexpr int kMaxNodes = torsion::kMaxNodes;
inline constexpr int kMaxTriangles = torsion::kMaxTriangles;
inline constexpr int kMaxContour = torsion::kMaxContour;
inline constexpr long kMaxBandStore = torsion::kBandCapacity;                      // torsion
inline constexpr long kMaxBandStoreReportOnly = torsion::kBandCapacityReportOnly;  // torsion-report

// The torsion run's material and twist, its load constant 2 G theta in
// N/(mm^2 m) as the solver holds it (the 32-bit 2792.528), and the factor of
// its contour condition.
inline constexpr double kShearModulusMPa = torsion::kShearModulusMPa;
inline constexpr double kTwistDegreesPerMetre = torsion::kTwistDegreesPerMetre;
inline constexpr double kLoadConstant = torsion::kLoadConstant;
inline constexpr double kContourPenalty = torsion::kContourFactor;

// The frame solver's capacities, the half-bandwidth above which it warns,
// and its pi.
inline constexpr int kMaxRods = frame::MAX_RODS;
inline constexpr int kMaxUnknowns = frame::MAX_NEQ;
inline constexpr int kFrameBandCapacity = frame::GK_CAPACITY;
inline constexpr int kWideBandJH = frame::WIDE_BAND_JH;
inline constexpr float kFramePi = frame::kPi;

// MM = N (JH+1) - JH (JH+1)/2, the size of either solver's band store
// (band::band_size), wide enough for any deck that reads.
inline long band_store_size(int n, int jh) { return band::band_size<long>(n, jh); }

// The formats of the torsion report and of the frame report, one table each.
inline const torsion::ReportFormats& torsion_formats() { return torsion::report_formats(); }
inline const frame::ReportFormats& frame_formats() { return frame::report_formats(); }

}  // namespace companion
