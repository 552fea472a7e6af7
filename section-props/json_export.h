// The properties as a JSON document. Its keys are a contract that scripts
// read, in this order: area_mm2, centroid_mm [y, z], Iy_mm4, Iz_mm4,
// Iyz_mm4, principal_angle_deg, I1_mm4, I2_mm4, Wel_mm3 {y_plus, y_minus,
// z_plus, z_minus}, Wpl_mm3 {y, z}, torsion_constant_mm4,
// warping_constant_mm6, shear_centre_mm [y, z], shear_area_mm2 [Asy, Asz],
// nu, max_shear_per_torque_MPa_per_Nm, max_shear_at_mm [y, z],
// max_shear_at_sharp_corner, estimated_relative_error {J, Iw} (null where
// there is no estimate), mesh {order, nodes, elements}; a composite's
// centroid_mm is its modulus-weighted centroid, and modulus_weighted,
// action_sets and governing_set follow where they apply (stress_json.h).
#pragma once
#include <string>

#include "section-props/analysis.h"

namespace section_props {

std::string properties_json(const SectionProperties& p);

}  // namespace section_props
