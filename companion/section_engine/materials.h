// The materials of a section. A homogeneous section needs none (its shear
// problems take Poisson's ratio alone); a composite names a material for each
// region, and every stiffness is weighted against a reference material:
//   n = E / E_ref                      (axial and bending)
//   m = G / G_ref,  G = E / (2 (1 + nu)) (torsion and shear)
// The section's transformed properties are those weighted integrals
// (A* = int n dA = EA / E_ref, J* = GJ / G_ref, ...).
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "companion/section_engine/geometry.h"

namespace companion::section_engine {

struct Material {
  std::string name;
  double E = 0.0;   // MPa (N/mm^2)
  double nu = 0.0;  // Poisson's ratio
  double G() const { return E / (2.0 * (1.0 + nu)); }
};

class MaterialError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What one material contributes to the element integrals of the warping and
// shear-function problems (elements.h):
//   axial   = n = E / E_ref
//   shear   = m = G / G_ref
//   poisson = m nu G_ref / E_ref, the Poisson's-ratio term of the flexural
//             shear stress (warping_solution.h)
// A homogeneous section of ratio nu has {1, 1, nu / (2 (1 + nu))}.
struct MaterialWeights {
  double axial = 1.0, shear = 1.0, poisson = 0.0;
};
MaterialWeights homogeneous_weights(double nu);

// The materials of a section's regions: region r is made of
// materials[region_material[r]]; the weights are against materials[reference].
struct MaterialAssignment {
  std::vector<Material> materials;
  int reference = 0;
  std::vector<int> region_material;
  std::vector<MaterialWeights> weights;  // one per material
};

// Checks the materials (named, each name once, E > 0, -1 < nu < 0.5) and
// gives each region its material: a region that names none is made of the
// first. `reference` names the reference material (empty: the first). With
// no materials the section is homogeneous: every region of material 0 with
// the weights of homogeneous_weights(homogeneous_nu), and `materials` empty.
// Throws MaterialError: 'region 2 is made of "timber", which is not defined
// (the materials are steel, concrete)'.
MaterialAssignment assign_materials(const Section& section, const std::vector<Material>& materials,
                                    const std::string& reference, double homogeneous_nu);

}  // namespace companion::section_engine
