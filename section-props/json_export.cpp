/*
 * Gathers the computed properties into one JSON value and returns it as text. The entries that are
 * present for each section are set in a single initializer, and the composite and action-set
 * entries are appended afterwards, which keeps them behind the others. Figures go through
 * exact_figure or figure according to how accurate they are, so a new entry has to choose between
 * the two.
 */
#include "section-props/json_export.h"

#include <cmath>
#include <numbers>

#include "companion/json.h"
#include "section-props/figures.h"
#include "section-props/stress_json.h"

namespace section_props {
namespace {

using companion::Json;

// A figure, or null where there is none.
Json figure_or_null(double v) { return std::isfinite(v) ? Json(figure(v)) : Json(nullptr); }

// For finite-element results such as the shear centre; exact_pair is for geometric ones.
Json pair(double a, double b) { return Json::array({figure(a), figure(b)}); }
Json exact_pair(double a, double b) { return Json::array({exact_figure(a), exact_figure(b)}); }

}  // namespace

std::string properties_json(const SectionProperties& p) {
  const engine::GeometricProperties& g = p.geometry;
  const Point centroid = axes_origin(p);
  // The principal angle is held in radians and written in degrees: pi/6 becomes 30. The shear per
  // torque goes through per_newton_metre to match the unit in its key.
  Json j = {
      {"run", p.identity},
      {"area_mm2", exact_figure(g.area)},
      {"centroid_mm", exact_pair(centroid.y, centroid.z)},
      {"Iy_mm4", exact_figure(g.Iy)},
      {"Iz_mm4", exact_figure(g.Iz)},
      {"Iyz_mm4", exact_figure(g.Iyz)},
      {"principal_angle_deg", exact_figure(g.principal_angle * 180.0 / std::numbers::pi)},
      {"I1_mm4", exact_figure(g.I1)},
      {"I2_mm4", exact_figure(g.I2)},
      {"Wel_mm3",
       {{"y_plus", exact_figure(g.Wel.y_plus)}, {"y_minus", exact_figure(g.Wel.y_minus)}, {"z_plus", exact_figure(g.Wel.z_plus)}, {"z_minus", exact_figure(g.Wel.z_minus)}}},
      {"Wpl_mm3", {{"y", exact_figure(g.Wpl_y)}, {"z", exact_figure(g.Wpl_z)}}},
      {"torsion_constant_mm4", figure(p.J)},
      {"warping_constant_mm6", figure(p.Iw)},
      {"shear_centre_mm", pair(p.shear_centre.y, p.shear_centre.z)},
      {"shear_area_mm2", pair(p.Asy, p.Asz)},
      {"nu", figure(p.nu)},
      {"max_shear_per_torque_MPa_per_Nm", figure(per_newton_metre(p.tau_per_torque))},
      {"max_shear_at_mm", pair(p.tau_at.y, p.tau_at.z)},
      {"max_shear_at_sharp_corner", p.at_sharp_corner},
      {"estimated_relative_error", {{"J", figure_or_null(p.error_J)}, {"Iw", figure_or_null(p.error_Iw)}}},
      {"mesh", {{"order", p.mesh.order}, {"nodes", p.mesh.nodes.size()}, {"elements", p.mesh.elements.size()}}},
  };
  if (p.modulus_weighted) j["modulus_weighted"] = modulus_weighted_json(*p.modulus_weighted);
  // governing is an index into action_sets, so it is used only when there are stresses. Without
  // them both keys are absent, not null.
  if (!p.stresses.empty()) {
    j["action_sets"] = action_sets_json(p);
    j["governing_set"] = p.action_sets[p.governing].name;
  }
  return companion::json_text(j);
}

}  // namespace section_props
