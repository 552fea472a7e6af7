// The summary's parts for a composite section (the modulus-weighted
// figures, said as such) and for the sets of actions (each set's largest
// stresses with where they are, the neutral axis, the governing set, and
// beside a largest tau or sigma_v at a sharp corner the warning).
#pragma once
#include <string>

#include "section-props/analysis.h"

namespace section_props {

std::string modulus_weighted_lines(const SectionProperties& p);
std::string action_lines(const SectionProperties& p);

}  // namespace section_props
