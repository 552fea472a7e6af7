#include "section-props/csv_export.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>
#include <vector>

namespace section_props {
namespace {

std::string number(double v) {
  if (!std::isfinite(v)) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

}  // namespace

std::string properties_csv(const SectionProperties& p) {
  const engine::GeometricProperties& g = p.geometry;
  const std::vector<std::pair<const char*, std::string>> columns = {
      {"area_mm2", number(g.area)},
      {"centroid_y_mm", number(g.centroid.y)},
      {"centroid_z_mm", number(g.centroid.z)},
      {"Iy_mm4", number(g.Iy)},
      {"Iz_mm4", number(g.Iz)},
      {"Iyz_mm4", number(g.Iyz)},
      {"principal_angle_deg", number(g.principal_angle * 180.0 / std::numbers::pi)},
      {"I1_mm4", number(g.I1)},
      {"I2_mm4", number(g.I2)},
      {"Wel_y_plus_mm3", number(g.Wel.y_plus)},
      {"Wel_y_minus_mm3", number(g.Wel.y_minus)},
      {"Wel_z_plus_mm3", number(g.Wel.z_plus)},
      {"Wel_z_minus_mm3", number(g.Wel.z_minus)},
      {"Wpl_y_mm3", number(g.Wpl_y)},
      {"Wpl_z_mm3", number(g.Wpl_z)},
      {"torsion_constant_mm4", number(p.J)},
      {"warping_constant_mm6", number(p.Iw)},
      {"shear_centre_y_mm", number(p.shear_centre.y)},
      {"shear_centre_z_mm", number(p.shear_centre.z)},
      {"shear_area_y_mm2", number(p.Asy)},
      {"shear_area_z_mm2", number(p.Asz)},
      {"nu", number(p.nu)},
      {"max_shear_per_torque_MPa_per_Nm", number(per_newton_metre(p.tau_per_torque))},
      {"max_shear_at_y_mm", number(p.tau_at.y)},
      {"max_shear_at_z_mm", number(p.tau_at.z)},
      {"max_shear_at_sharp_corner", p.at_sharp_corner ? "true" : "false"},
      {"estimated_relative_error_J", number(p.error_J)},
      {"estimated_relative_error_Iw", number(p.error_Iw)},
      {"mesh_order", std::to_string(p.mesh.order)},
      {"mesh_nodes", std::to_string(p.mesh.nodes.size())},
      {"mesh_elements", std::to_string(p.mesh.elements.size())},
  };
  std::string header, row;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const char* separator = i ? "," : "";
    header += separator + std::string(columns[i].first);
    row += separator + columns[i].second;
  }
  return header + "\n" + row + "\n";
}

}  // namespace section_props
