// The summary printed by default: the key figures in plain words and units.
#pragma once
#include <string>

#include "section-results/results.h"

namespace section_results {

std::string summary_text(const SectionResults& r, const std::string& run_name);

}  // namespace section_results
