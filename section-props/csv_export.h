// The properties as CSV: a header line and one row of the JSON document's
// quantities, each pair and group in columns of its own
// (centroid_y_mm, centroid_z_mm, Wel_y_plus_mm3, ...); an estimate that does
// not exist is an empty field, the sharp-corner flag true or false.
#pragma once
#include <string>

#include "section-props/analysis.h"

namespace section_props {

std::string properties_csv(const SectionProperties& p);

}  // namespace section_props
