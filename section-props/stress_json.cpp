/*
 * Turns the engine's results into Json objects whose keys carry the units. Areas, second moments,
 * centroids and normal stresses go through exact_figure, while values that rest on the torsion and
 * shear solution, such as J, the shear centre and the von Mises stress, go through figure. A new
 * key should follow the same split.
 */
#include "section-props/stress_json.h"

#include "section-props/figures.h"

namespace section_props {
namespace {

using companion::Json;

Json point(const Point& p) { return Json::array({figure(p.y), figure(p.z)}); }
Json exact_point(const Point& p) { return Json::array({exact_figure(p.y), exact_figure(p.z)}); }

// Used for the whole section and again for each material, so both carry the same keys.
Json peaks_json(const engine::PeakStresses& s) {
  return {
      {"max_normal_MPa", exact_figure(s.normal.value)},
      {"max_normal_at_mm", exact_point(s.normal.at)},
      {"max_shear_MPa", figure(s.shear.value)},
      {"max_shear_at_mm", point(s.shear.at)},
      {"max_shear_at_sharp_corner", s.shear.at_sharp_corner},
      {"max_von_mises_MPa", figure(s.von_mises.value)},
      {"max_von_mises_at_mm", point(s.von_mises.at)},
      {"max_von_mises_at_sharp_corner", s.von_mises.at_sharp_corner},
  };
}

Json actions_json(const engine::Actions& a) {
  // As given: every digit.
  return {{"N_N", a.N}, {"Vy_N", a.Vy}, {"Vz_N", a.Vz}, {"T_Nm", a.T}, {"My_Nm", a.My}, {"Mz_Nm", a.Mz}};
}

Json neutral_axis_json(const engine::NeutralAxis& a) {
  if (!a.exists) return nullptr;
  return {{"point_mm", exact_point(a.point)}, {"direction", exact_point(a.direction)}};
}

// p.stresses and p.action_sets are parallel: entry k of one belongs to entry k of the other.
Json set_json(const SectionProperties& p, std::size_t k) {
  const engine::ActionStresses& r = p.stresses[k];
  Json j = {{"name", p.action_sets[k].name}, {"actions", actions_json(p.action_sets[k])}};
  // update merges the peak keys into the set's own object instead of nesting them.
  j.update(peaks_json(r.section));
  j["neutral_axis"] = neutral_axis_json(r.neutral_axis);
  if (p.modulus_weighted) {
    Json materials = Json::object();
    // r.materials runs parallel to p.materials. The name is the key, so two materials of one name
    // would leave a single entry, the later one.
    for (std::size_t m = 0; m < p.materials.size(); ++m) materials[p.materials[m]] = peaks_json(r.materials[m]);
    j["materials"] = materials;
  }
  return j;
}

}  // namespace

// The torsion constant listed under "transformed" comes from w.J, as the transformed properties
// hold the plain section figures.
Json modulus_weighted_json(const engine::ModulusWeighted& w) {
  const engine::TransformedProperties& t = w.transformed;
  return {
      {"reference", w.reference.name},
      {"reference_E_MPa", w.reference.E},
      {"EA_N", exact_figure(w.EA)},
      {"EIy_Nmm2", exact_figure(w.EIy)},
      {"EIz_Nmm2", exact_figure(w.EIz)},
      {"EIyz_Nmm2", exact_figure(w.EIyz)},
      {"GJ_Nmm2", figure(w.GJ)},
      {"transformed",
       {{"area_mm2", exact_figure(t.area)}, {"Iy_mm4", exact_figure(t.Iy)}, {"Iz_mm4", exact_figure(t.Iz)}, {"Iyz_mm4", exact_figure(t.Iyz)}, {"torsion_constant_mm4", figure(w.J)}}},
      {"centroid_mm", exact_point(t.centroid)},
      {"shear_centre_mm", point(w.shear_centre)},
  };
}

// Without actions this gives an empty array, not null.
Json action_sets_json(const SectionProperties& p) {
  Json sets = Json::array();
  for (std::size_t k = 0; k < p.stresses.size(); ++k) sets.push_back(set_json(p, k));
  return sets;
}

}  // namespace section_props
