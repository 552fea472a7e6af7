#include "section-props/analysis.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "companion/error.h"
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

// The fields and figures every path shares, from one mesh's solution.
void take_solution(SectionProperties& p, engine::Mesh mesh, const engine::WarpingSolution& s,
                   const engine::TorsionStress& stress) {
  p.J = s.J;
  p.Iw = s.Iw;
  p.shear_centre = s.shear_centre;
  p.Asy = s.Asy;
  p.Asz = s.Asz;
  p.tau_per_torque = stress.largest;
  p.tau_at = stress.at;
  p.at_sharp_corner = stress.at_sharp_corner;
  p.corner = stress.corner;
  p.warping = engine::warping_about_shear_centre(mesh, s);
  p.stress_per_torque = stress.per_torque;
  p.mesh = std::move(mesh);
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
  engine::SectionAnalysis r;
  try {
    r = engine::analyse_section(in.section, a);
  } catch (const engine::GeometryError& e) {
    throw Refusal(refusal_text(in, e));
  }
  SectionProperties p;
  p.name = in.name;
  p.geometry = r.geometry;
  p.geometry_basis = "exact for the section's lines and arcs";
  p.outline = r.section.section;
  p.nu = o.nu;
  take_solution(p, std::move(r.mesh), r.solution, r.stress);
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

SectionProperties analyse_given_mesh(const SectionInput& in, const Options& o) {
  const Boundary b = boundary_of(in.mesh);
  const engine::MeshAnalysis r = engine::analyse_mesh(in.mesh, o.nu, b.corners);
  SectionProperties p;
  p.name = in.name;
  p.geometry = engine::geometric_properties(b.section);
  p.geometry_basis = "exact for the mesh's boundary, straight from node to node";
  p.outline = b.section;
  p.nu = o.nu;
  take_solution(p, in.mesh, r.solution, r.stress);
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
