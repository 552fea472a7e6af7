#include "section-props/json_export.h"

#include <cmath>
#include <numbers>

#include "companion/json.h"
#include "section-props/stress_json.h"

namespace section_props {
namespace {

using companion::Json;

// A figure, or null where there is none.
Json figure(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }

}  // namespace

std::string properties_json(const SectionProperties& p) {
  const engine::GeometricProperties& g = p.geometry;
  const Point centroid = axes_origin(p);
  Json j = {
      {"area_mm2", g.area},
      {"centroid_mm", {centroid.y, centroid.z}},
      {"Iy_mm4", g.Iy},
      {"Iz_mm4", g.Iz},
      {"Iyz_mm4", g.Iyz},
      {"principal_angle_deg", g.principal_angle * 180.0 / std::numbers::pi},
      {"I1_mm4", g.I1},
      {"I2_mm4", g.I2},
      {"Wel_mm3",
       {{"y_plus", g.Wel.y_plus}, {"y_minus", g.Wel.y_minus}, {"z_plus", g.Wel.z_plus}, {"z_minus", g.Wel.z_minus}}},
      {"Wpl_mm3", {{"y", g.Wpl_y}, {"z", g.Wpl_z}}},
      {"torsion_constant_mm4", p.J},
      {"warping_constant_mm6", p.Iw},
      {"shear_centre_mm", {p.shear_centre.y, p.shear_centre.z}},
      {"shear_area_mm2", {p.Asy, p.Asz}},
      {"nu", p.nu},
      {"max_shear_per_torque_MPa_per_Nm", per_newton_metre(p.tau_per_torque)},
      {"max_shear_at_mm", {p.tau_at.y, p.tau_at.z}},
      {"max_shear_at_sharp_corner", p.at_sharp_corner},
      {"estimated_relative_error", {{"J", figure(p.error_J)}, {"Iw", figure(p.error_Iw)}}},
      {"mesh", {{"order", p.mesh.order}, {"nodes", p.mesh.nodes.size()}, {"elements", p.mesh.elements.size()}}},
  };
  if (p.modulus_weighted) j["modulus_weighted"] = modulus_weighted_json(*p.modulus_weighted);
  if (!p.stresses.empty()) {
    j["action_sets"] = action_sets_json(p);
    j["governing_set"] = p.action_sets[p.governing].name;
  }
  return companion::json_text(j);
}

}  // namespace section_props
