#include "section-props/analysis.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "companion/error.h"
#include "companion/section_engine/error_estimate.h"
#include "companion/section_engine/isolated_call.h"
#include "companion/section_engine/mesh_analysis.h"
#include "companion/section_engine/section_analysis.h"
#include "companion/section_engine/section_check.h"
#include "companion/section_engine/sharp_corners.h"
#include "companion/section_engine/sparse_solver.h"
#include "companion/section_engine/stress_function.h"

namespace section_props {
namespace {

using companion::Refusal;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string text(const char* format, double a, double b = 0) {
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, format, a, b);
  return buffer;
}

// The warping function at the nodes of the mesh split at its material
// interfaces (each copy of a node takes the node's value).
Eigen::VectorXd warping_on_split(const engine::Mesh& mesh, const engine::MaterialSplit& split,
                                 const engine::WarpingSolution& s) {
  const Eigen::VectorXd w = engine::warping_about_shear_centre(mesh, s);
  Eigen::VectorXd out(static_cast<Eigen::Index>(split.original.size()));
  for (std::size_t i = 0; i < split.original.size(); ++i) out[static_cast<Eigen::Index>(i)] = w[split.original[i]];
  return out;
}

// The fields and figures every path shares, from one mesh's solution; the
// fields at the nodes of the split mesh (the mesh itself when homogeneous).
void take_solution(SectionProperties& p, const engine::Mesh& mesh, const engine::MaterialSplit& split,
                   const engine::WarpingSolution& s, const engine::TorsionStress& stress) {
  p.J = s.J;
  p.Iw = s.Iw;
  p.shear_centre = s.shear_centre;
  p.Asy = s.Asy;
  p.Asz = s.Asz;
  p.tau_per_torque = stress.largest;
  p.tau_at = stress.at;
  p.at_sharp_corner = stress.at_sharp_corner;
  p.corner = stress.corner;
  p.warping = warping_on_split(mesh, split, s);
  p.stress_per_torque = stress.per_torque;
  p.mesh = split.mesh;
}

// Every set's stresses from the one solution.
void take_stresses(SectionProperties& p, const engine::SectionAnalysis& a, const std::vector<engine::Actions>& sets) {
  if (sets.empty()) return;
  const engine::StressModel model = engine::stress_model(a);
  p.action_sets = sets;
  p.stresses = engine::stresses_under(model, sets);
  p.governing = engine::governing_set(p.stresses);
  p.governing_field = engine::stress_field(model, sets[p.governing]);
}

void take_materials(SectionProperties& p, const engine::SectionAnalysis& r) {
  for (const engine::Material& m : r.materials.materials) p.materials.push_back(m.name);
  p.modulus_weighted = r.modulus_weighted;
}

std::string refusal_text(const SectionInput& in, const engine::GeometryError& e) {
  if (in.polygon) return at_file_lines(*in.polygon, e);
  return in.shape + ": " + e.what();
}

SectionProperties analyse_geometry(const SectionInput& in, const Options& o) {
  engine::AnalysisOptions a;
  a.nu = o.nu;
  a.tol = o.tol;
  a.time_limit_s = o.time_limit_s;
  a.materials = in.materials;
  a.reference = o.reference;
  a.shear_stresses = !in.actions.empty();
  engine::SectionAnalysis r;
  try {
    r = engine::analyse_section(in.section, a);
  } catch (const engine::GeometryError& e) {
    throw Refusal(refusal_text(in, e));
  } catch (const engine::MaterialError& e) {
    throw Refusal(std::string("--material: ") + e.what());
  }
  SectionProperties p;
  p.name = in.name;
  p.geometry = r.geometry;
  p.geometry_basis = "exact for the section's lines and arcs";
  p.outline = r.section.section;
  p.nu = o.nu;
  take_solution(p, r.mesh, r.split, r.solution, r.stress);
  take_materials(p, r);
  take_stresses(p, r, in.actions);
  p.error_J = r.estimated.J;
  p.error_Iw = r.estimated.Iw;
  p.fillet_advice = r.section.thinnest / 2;
  p.method = "six-node triangles on " + std::to_string(r.levels.size()) + " meshes, each refined where the " +
             "last one's error estimate asked, " +
             (r.converged ? text("until J and Iw changed by less than %g", o.tol)
                          : text("stopped at the node limit before J and Iw settled to %g", o.tol));
  return p;
}

// A mesh's boundary: its section for the geometric properties, its sharp
// corners and the fillet to advise at one.
struct Boundary {
  engine::Section section;
  std::vector<engine::ReentrantCorner> corners;
  double fillet = 0.0;
};

Boundary boundary_of(const engine::Mesh& mesh) {
  Boundary b;
  b.section = engine::boundary_section(mesh);
  b.corners = engine::sharp_polygon_corners(b.section);
  b.fillet = engine::advised_fillet_radius(b.section);
  return b;
}

// A solved mesh as the stresses take it: its boundary the outline, one
// material of ratio nu, the gradients of all three functions recovered.
engine::SectionAnalysis as_section_analysis(const engine::Mesh& mesh, const Boundary& b,
                                            const engine::WarpingSolution& s, double nu) {
  engine::SectionAnalysis a;
  a.section.section = b.section;
  a.section.reentrant_corners = b.corners;
  a.materials = engine::assign_materials(b.section, {}, "", nu);
  a.transformed = engine::transformed_properties(b.section, a.materials);
  a.split = engine::split_at_materials(mesh);
  a.solution = s;
  Eigen::MatrixXd fields(s.omega.size(), 3);
  fields << s.omega, s.chi_y, s.chi_z;
  std::vector<std::vector<Point>> g = engine::recovered_gradients(a.split.mesh, fields);
  a.gradients = {std::move(g[0]), std::move(g[1]), std::move(g[2])};
  return a;
}

SectionProperties analyse_given_mesh(const SectionInput& in, const Options& o) {
  const Boundary b = boundary_of(in.mesh);
  const engine::MeshAnalysis r = engine::analyse_mesh(in.mesh, o.nu, b.corners);
  SectionProperties p;
  p.name = in.name;
  p.geometry = engine::geometric_properties(b.section);
  p.geometry_basis = "exact for the mesh's boundary, straight from node to node";
  p.outline = b.section;
  p.nu = o.nu;
  take_solution(p, in.mesh, engine::split_at_materials(in.mesh), r.solution, r.stress);
  if (!in.actions.empty()) take_stresses(p, as_section_analysis(in.mesh, b, r.solution, o.nu), in.actions);
  p.error_J = r.estimated_J;
  p.error_Iw = kNaN;
  p.fillet_advice = b.fillet;
  const std::string order = in.mesh.order == 2 ? "six-node" : "three-node";
  p.method = order + " triangles, exactly the " + std::to_string(in.mesh.elements.size()) + " of the " +
             (in.kind == SectionInput::Kind::deck ? "deck (on its vertices)" : "mesh file") + ", solved once";
  return p;
}

// --p1: J from the stress function on the deck's own three-node triangles,
// as the torsion solver computes it, a lower bound of the deck polygon's J;
// the six-node triangles on the same vertices give the rest and an upper
// bound, and the two bracket the polygon's true J.
SectionProperties analyse_deck_p1(const SectionInput& in, const Options& o) {
  SectionProperties p = analyse_given_mesh(in, o);
  const double lower = engine::solve_stress_function(engine::mesh_of_deck(in.deck), in.deck.contour).J;
  p.upper_J = p.J;
  p.J = lower;
  p.error_J = (*p.upper_J - lower) / lower;
  p.method = "J from the stress function on exactly the deck's " + std::to_string(in.deck.ntri()) +
             " three-node triangles, as the torsion solver computes it; the rest from six-node triangles "
             "on its vertices";
  return p;
}

}  // namespace

SectionProperties analyse(const SectionInput& in, const Options& o) {
  try {
    if (in.kind == SectionInput::Kind::geometry) return analyse_geometry(in, o);
    if (o.p1) return analyse_deck_p1(in, o);
    return analyse_given_mesh(in, o);
  } catch (const engine::TimeLimitError& e) {
    throw Refusal(std::string(e.what()) + " (--time-limit sets it)");
  } catch (const engine::MeshError& e) {
    throw Refusal(in.name + ": " + e.what());
  } catch (const engine::SolverError& e) {
    throw Refusal(in.name + ": " + e.what());
  } catch (const engine::IsolatedWorkError& e) {
    throw Refusal(in.name + ": the mesher failed: " + e.what());
  }
}

}  // namespace section_props
