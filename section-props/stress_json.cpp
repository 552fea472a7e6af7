#include "section-props/stress_json.h"

namespace section_props {
namespace {

using companion::Json;

Json point(const Point& p) { return {p.y, p.z}; }

Json peaks_json(const engine::PeakStresses& s) {
  return {
      {"max_normal_MPa", s.normal.value},
      {"max_normal_at_mm", point(s.normal.at)},
      {"max_shear_MPa", s.shear.value},
      {"max_shear_at_mm", point(s.shear.at)},
      {"max_shear_at_sharp_corner", s.shear.at_sharp_corner},
      {"max_von_mises_MPa", s.von_mises.value},
      {"max_von_mises_at_mm", point(s.von_mises.at)},
      {"max_von_mises_at_sharp_corner", s.von_mises.at_sharp_corner},
  };
}

Json actions_json(const engine::Actions& a) {
  return {{"N_N", a.N}, {"Vy_N", a.Vy}, {"Vz_N", a.Vz}, {"T_Nm", a.T}, {"My_Nm", a.My}, {"Mz_Nm", a.Mz}};
}

Json neutral_axis_json(const engine::NeutralAxis& a) {
  if (!a.exists) return nullptr;
  return {{"point_mm", point(a.point)}, {"direction", point(a.direction)}};
}

Json set_json(const SectionProperties& p, std::size_t k) {
  const engine::ActionStresses& r = p.stresses[k];
  Json j = {{"name", p.action_sets[k].name}, {"actions", actions_json(p.action_sets[k])}};
  j.update(peaks_json(r.section));
  j["neutral_axis"] = neutral_axis_json(r.neutral_axis);
  if (p.modulus_weighted) {
    Json materials = Json::object();
    for (std::size_t m = 0; m < p.materials.size(); ++m) materials[p.materials[m]] = peaks_json(r.materials[m]);
    j["materials"] = materials;
  }
  return j;
}

}  // namespace

Json modulus_weighted_json(const engine::ModulusWeighted& w) {
  const engine::TransformedProperties& t = w.transformed;
  return {
      {"reference", w.reference.name},
      {"reference_E_MPa", w.reference.E},
      {"EA_N", w.EA},
      {"EIy_Nmm2", w.EIy},
      {"EIz_Nmm2", w.EIz},
      {"EIyz_Nmm2", w.EIyz},
      {"GJ_Nmm2", w.GJ},
      {"transformed",
       {{"area_mm2", t.area}, {"Iy_mm4", t.Iy}, {"Iz_mm4", t.Iz}, {"Iyz_mm4", t.Iyz}, {"torsion_constant_mm4", w.J}}},
      {"centroid_mm", point(t.centroid)},
      {"shear_centre_mm", point(w.shear_centre)},
  };
}

Json action_sets_json(const SectionProperties& p) {
  Json sets = Json::array();
  for (std::size_t k = 0; k < p.stresses.size(); ++k) sets.push_back(set_json(p, k));
  return sets;
}

}  // namespace section_props
