// The JSON parts of a composite section and of the sets of actions, after
// the contract keys:
//   modulus_weighted {reference, reference_E_MPa, EA_N, EIy_Nmm2, EIz_Nmm2,
//     EIyz_Nmm2, GJ_Nmm2, transformed {area_mm2, Iy_mm4, Iz_mm4, Iyz_mm4,
//     torsion_constant_mm4}, centroid_mm [y, z], shear_centre_mm [y, z]}
//   action_sets [{name, actions {N_N, Vy_N, Vz_N, T_Nm, My_Nm, Mz_Nm},
//     max_normal_MPa, max_normal_at_mm, max_shear_MPa, max_shear_at_mm,
//     max_shear_at_sharp_corner, max_von_mises_MPa, max_von_mises_at_mm,
//     max_von_mises_at_sharp_corner, neutral_axis {point_mm, direction} or
//     null, materials {NAME: {max_normal_MPa, ...}} (a composite's)}]
//   governing_set: the name of the set of the largest von Mises stress.
#pragma once
#include "companion/json.h"
#include "section-props/analysis.h"

namespace section_props {

companion::Json modulus_weighted_json(const engine::ModulusWeighted& w);
companion::Json action_sets_json(const SectionProperties& p);

}  // namespace section_props
