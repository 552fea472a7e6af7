/*
 * Writes the section's properties as CSV text: a "# run" line with the run's identity, a header,
 * then the rows. Each column is kept as a pair of name and value, so the header and the row are
 * printed from the same list and cannot fall out of step. Without sets of actions there is one
 * row; with them there is one per set, repeating the section's columns before the set's own.
 */
#include "section-props/csv_export.h"

#include <numbers>
#include <utility>
#include <vector>

#include "section-props/figures.h"

namespace section_props {
namespace {

std::string number(double v) { return figure_text(v); }

using Columns = std::vector<std::pair<std::string, std::string>>;

void add_point(Columns& c, const std::string& name, const Point& at) {
  c.push_back({name + "_y_mm", number(at.y)});
  c.push_back({name + "_z_mm", number(at.z)});
}

// The reference modulus is written with exact(), like the actions of a set, while the stiffnesses
// go through figure_text as computed figures.
Columns modulus_weighted_columns(const engine::ModulusWeighted& w) {
  return {{"reference_E_MPa", companion::number_text(w.reference.E, companion::exact())}, {"EA_N", number(w.EA)},          {"EIy_Nmm2", number(w.EIy)},
          {"EIz_Nmm2", number(w.EIz)},                {"EIyz_Nmm2", number(w.EIyz)}, {"GJ_Nmm2", number(w.GJ)}};
}

// One set's columns, each named set_...: its name and actions, its largest
// stresses with where they are, whether it governs.
Columns set_columns(const SectionProperties& p, std::size_t k) {
  // The index k must mean the same set in action_sets, in stresses and in p.governing.
  const engine::Actions& a = p.action_sets[k];
  const engine::PeakStresses& s = p.stresses[k].section;
  auto given = [](double v) { return companion::number_text(v, companion::exact()); };
  // The name goes in without quoting. Rows of an actions file are split at every comma and the
  // option's set is called "actions", so neither source gives a name with a comma in it.
  Columns c = {{"set_name", a.name},        {"set_N_N", given(a.N)},   {"set_Vy_N", given(a.Vy)},
               {"set_Vz_N", given(a.Vz)},   {"set_T_Nm", given(a.T)},  {"set_My_Nm", given(a.My)},
               {"set_Mz_Nm", given(a.Mz)},  {"set_max_normal_MPa", number(s.normal.value)}};
  add_point(c, "set_max_normal_at", s.normal.at);
  c.push_back({"set_max_shear_MPa", number(s.shear.value)});
  add_point(c, "set_max_shear_at", s.shear.at);
  c.push_back({"set_max_shear_at_sharp_corner", s.shear.at_sharp_corner ? "true" : "false"});
  c.push_back({"set_max_von_mises_MPa", number(s.von_mises.value)});
  add_point(c, "set_max_von_mises_at", s.von_mises.at);
  c.push_back({"set_max_von_mises_at_sharp_corner", s.von_mises.at_sharp_corner ? "true" : "false"});
  c.push_back({"set_governing", k == p.governing ? "true" : "false"});
  return c;
}

std::string joined(const Columns& columns, bool names) {
  std::string out;
  // The comma goes before each entry but the first: the pairs (a, 1) and (b, 2) give "a,b" or
  // "1,2".
  for (std::size_t i = 0; i < columns.size(); ++i)
    out += (i ? "," : "") + (names ? columns[i].first : columns[i].second);
  return out + "\n";
}

}  // namespace

std::string properties_csv(const SectionProperties& p) {
  const engine::GeometricProperties& g = p.geometry;
  // For a composite this is the modulus-weighted centroid, the one the axes of the actions pass
  // through; the other geometric columns come from g.
  const Point centroid = axes_origin(p);
  // Values are converted to the unit in the column's name: the principal angle from radians to
  // degrees, and the shear stress from per N mm to per N m, so 2e-6 is written as 2e-3.
  Columns columns = {
      {"area_mm2", number(g.area)},
      {"centroid_y_mm", number(centroid.y)},
      {"centroid_z_mm", number(centroid.z)},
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
  // Only a composite has these columns, so the number of columns differs between runs but not
  // between the rows of one run.
  if (p.modulus_weighted)
    for (auto& c : modulus_weighted_columns(*p.modulus_weighted)) columns.push_back(std::move(c));
  const std::string run = "# run " + p.identity + "\n";
  if (p.stresses.empty()) return run + joined(columns, true) + joined(columns, false);
  std::string rows = run;
  for (std::size_t k = 0; k < p.stresses.size(); ++k) {
    Columns row = columns;
    for (auto& c : set_columns(p, k)) row.push_back(std::move(c));
    // The first row's names serve for all, since set_columns gives the same names in the same
    // order for every set.
    if (k == 0) rows += joined(row, true);
    rows += joined(row, false);
  }
  return rows;
}

}  // namespace section_props
