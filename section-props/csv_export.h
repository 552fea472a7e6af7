// The properties as CSV: a comment line "# run IDENTITY", a header line and one row of the JSON document's
// quantities, each pair and group in columns of its own
// (centroid_y_mm, centroid_z_mm, Wel_y_plus_mm3, ...); an estimate that does
// not exist is an empty field, the sharp-corner flag true or false. A
// composite adds its modulus-weighted stiffnesses; under sets of actions
// there is one row per set, the properties repeated and the set's own
// columns (set_name, set_N_N, ..., set_max_von_mises_MPa, set_governing)
// after them.
#pragma once
#include <string>

#include "section-props/analysis.h"

namespace section_props {

std::string properties_csv(const SectionProperties& p);

}  // namespace section_props
