// The summary printed by default: every property with its symbol and unit
// (UTF-8), the estimated relative error beside J and Iw, and beside the
// largest shear stress the warning when it lies at a sharp re-entrant corner.
#pragma once
#include <string>

#include "section-props/analysis.h"

namespace section_props {

std::string summary_text(const SectionProperties& p);

}  // namespace section_props
