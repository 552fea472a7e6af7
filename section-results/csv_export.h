// The nodal table as CSV: a comment line "# run IDENTITY" (the identity
// that every output of one run carries), one header line, then one line per node with
// node, Y and Z (mm), PHI (N/m), TXY, TXZ, the resultant TAU and the
// recovered resultant (MPa), at the loading of the results.
#pragma once
#include <string>

#include "section-results/results.h"

namespace section_results {

std::string results_csv(const SectionResults& r);

}  // namespace section_results
