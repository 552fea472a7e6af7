// The analysis stage: every property of the section as one plain value, the
// same for each kind of input, with the fields on the final mesh that the
// VTU file and the picture show.
//
// A shape or a polygon is analysed by the engine's adaptive loop (six-node
// triangles until J and Iw change by less than --tol). A mesh file or a deck
// is solved on exactly its triangles, once: six-node triangles on a deck's
// vertices; with --p1 J is the stress function's on the deck's own
// three-node triangles, as the torsion solver computes it, and the six-node
// triangles' J bounds it from above.
#pragma once
#include <Eigen/Dense>
#include <optional>
#include <string>
#include <vector>

#include "companion/section_engine/composite_properties.h"
#include "companion/section_engine/mesh.h"
#include "companion/section_engine/section_stresses.h"
#include "companion/section_engine/section_properties.h"
#include "section-props/options.h"
#include "section-props/section_input.h"

namespace section_props {

using companion::Point;
namespace engine = companion::section_engine;

struct SectionProperties {
  std::string identity;  // of the run's outputs (run_identity.h)
  std::string name;
  std::string method;  // how J and the rest were found, for the summary
  engine::GeometricProperties geometry;
  std::string geometry_basis;  // what the geometric properties are exact for
  engine::Section outline;  // the loops drawn in the picture
  double nu = 0.3;
  double J = 0.0;   // mm^4
  double Iw = 0.0;  // mm^6, about the shear centre
  Point shear_centre;
  double Asy = 0.0, Asz = 0.0;  // mm^2
  double tau_per_torque = 0.0;  // the largest shear stress per unit torque, 1/mm^3 (MPa per N mm)
  Point tau_at;
  bool at_sharp_corner = false;
  std::string corner;            // its name, when at one
  double fillet_advice = 0.0;    // a fillet radius to try there, mm
  double error_J = 0.0, error_Iw = 0.0;  // estimated relative errors (NaN: none)
  std::optional<double> upper_J;         // --p1: J of six-node triangles on the deck's vertices
  engine::Mesh mesh;                     // the final one
  Eigen::VectorXd warping;               // about the shear centre, at the nodes, mm^2
  std::vector<Point> stress_per_torque;  // (tau_xy, tau_xz) per unit torque at the nodes, 1/mm^3
  // A composite (materials given): the materials by index and the
  // modulus-weighted figures; J, Iw, the shear centre and the shear areas
  // above are then the transformed (modulus-weighted) ones.
  std::vector<std::string> materials;
  std::optional<engine::ModulusWeighted> modulus_weighted;
  // Under the sets of actions: each set's largest stresses, the governing
  // set (the largest von Mises stress) and its fields at the mesh's nodes.
  std::vector<engine::Actions> action_sets;
  std::vector<engine::ActionStresses> stresses;
  std::size_t governing = 0;
  engine::StressField governing_field;
};

// The centroid the axes of the actions pass through: the modulus-weighted
// one of a composite, else the plain one.
inline Point axes_origin(const SectionProperties& p) {
  return p.modulus_weighted ? p.modulus_weighted->transformed.centroid : p.geometry.centroid;
}

// Throws Refusal: a section the geometry check refuses (at the file's lines
// for a polygon file), a mesh that cannot be solved, the mesher past the
// time limit, materials the engine refuses. With sets of actions the
// shear functions are refined for the stresses too, and the sets share the
// one solution.
SectionProperties analyse(const SectionInput& input, const Options& options);

// MPa per N m from 1/mm^3 (MPa per N mm).
inline double per_newton_metre(double per_newton_millimetre) { return 1e3 * per_newton_millimetre; }

}  // namespace section_props
