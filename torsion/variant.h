// The build setting that separates `torsion` from its report-only build
// `torsion-report`. Every difference between the two programs is one of the
// constants below; the code tests them with `if constexpr`.
#pragma once
#include <cstdint>

#include "torsion/facts.h"

#ifndef TORSION_REPORT_ONLY
#define TORSION_REPORT_ONLY 0
#endif

namespace torsion::variant {

inline constexpr bool report_only = TORSION_REPORT_ONLY != 0;

// Files and report lines.
inline constexpr bool writes_plot_file = !report_only;
inline constexpr bool counts_line_after_heading = report_only;
inline constexpr bool element_message_in_report = !report_only;

// Coefficients held in the band store GK.
inline constexpr std::int32_t band_capacity = report_only ? kBandCapacityReportOnly : kBandCapacity;

// Rounding of three intermediate values (see tri_coef.cpp, assemble.cpp and
// stress.cpp): the full build rounds the coordinate differences and the
// element load to 32 bits once and keeps the resultant stresses of the
// maximum search in extended precision; the report-only build does the
// opposite.
inline constexpr bool rounds_differences_before_products = !report_only;
inline constexpr bool rounds_element_load_once = !report_only;
inline constexpr bool rounds_resultant_in_search = report_only;

}  // namespace torsion::variant
