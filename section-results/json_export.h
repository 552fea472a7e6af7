// The summary and the nodal table as JSON, keys in the order written
// (companion/json.h): "run", the identity of the run and loading that every
// output of one run carries, the section constants, the loading's figures,
// the mesh figures, then the table. The keys are a contract that scripts and tests
// read: torsion_constant_m4, torque_Nm, max_shear_MPa, max_shear_node,
// max_shear_recovered_MPa, section_modulus_m3, solver_indicator, nodes,
// triangles, JH, MM, area_mm2 and table, a list of {"node", "y", "z", "phi",
// "txy", "txz", "tau"}; further keys may be added.
#pragma once
#include <string>

#include "section-results/results.h"

namespace section_results {

std::string results_json(const SectionResults& r);

}  // namespace section_results
