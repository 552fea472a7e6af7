#include "section-results/json_export.h"

#include "companion/json.h"

namespace section_results {

std::string results_json(const SectionResults& r) {
  using json = companion::Json;
  json table = json::array();
  for (const NodeRow& row : r.table)
    table.push_back({{"node", row.node},
                     {"y", row.y},
                     {"z", row.z},
                     {"phi", row.phi},
                     {"txy", row.txy},
                     {"txz", row.txz},
                     {"tau", row.tau},
                     {"tau_recovered", row.tau_recovered}});
  const json j = {
      {"run", r.identity},
      {"torsion_constant_m4", r.torsion_constant_m4},
      {"torque_Nm", r.torque_Nm},
      {"twist_deg_per_m", r.twist_deg_per_m},
      {"torque_at_unit_twist_Nm", r.torque_at_run_twist_Nm},
      {"torsional_stiffness_Nm2", r.torsional_stiffness_Nm2},
      {"max_shear_MPa", r.max_shear.tau_MPa},
      {"max_shear_node", r.max_shear.node},
      {"max_shear_recovered_MPa", r.max_shear_recovered.tau_MPa},
      {"max_shear_recovered_node", r.max_shear_recovered.node},
      {"section_modulus_m3", r.section_modulus_m3},
      {"section_modulus_recovered_m3", r.section_modulus_recovered_m3},
      {"solver_indicator", r.solver_indicator},
      {"nodes", r.nodes},
      {"triangles", r.triangles},
      {"contour_nodes", r.contour_nodes},
      {"JH", r.JH},
      {"MM", r.MM},
      {"area_mm2", r.area_mm2},
      {"clockwise_triangles", r.clockwise_triangles},
      {"table", table},
  };
  return companion::json_text(j);
}

}  // namespace section_results
