/*
 * Gathers the nodal rows into an array first, then builds the object that takes it as its last
 * entry. Measured figures pass through kept with the digits the results carry for them, so
 * precision is decided there and not here. The identity, node numbers, counts, shear modulus and
 * solver indicator go in as they are.
 */
#include "section-results/json_export.h"

#include "companion/json.h"
#include "companion/number_text.h"

namespace section_results {

std::string results_json(const SectionResults& r) {
  using json = companion::Json;
  using companion::kept;
  const FigureDigits& d = r.digits;
  json table = json::array();
  // The stress figures of a row use that row's own digits, while the summary figures below share
  // r.digits.
  for (const NodeRow& row : r.table)
    table.push_back({{"node", row.node},
                     {"y", kept(row.y, companion::single_precision())},
                     {"z", kept(row.z, companion::single_precision())},
                     {"phi", kept(row.phi, row.digits.phi)},
                     {"txy", kept(row.txy, row.digits.txy)},
                     {"txz", kept(row.txz, row.digits.txz)},
                     {"tau", kept(row.tau, row.digits.tau)},
                     {"tau_recovered", kept(row.tau_recovered, row.digits.tau_recovered)}});
  // Each of the two maxima fills two keys, the stress and the node where it occurs; both must come
  // from the same record, or the node would not belong to the value.
  const json j = {
      {"run", r.identity},
      {"torsion_constant_m4", kept(r.torsion_constant_m4, d.torsion_constant)},
      {"torque_Nm", kept(r.torque_Nm, d.torque)},
      {"twist_deg_per_m", kept(r.twist_deg_per_m, d.twist)},
      {"shear_modulus_MPa", r.shear_modulus_MPa},
      {"torque_at_unit_twist_Nm", kept(r.torque_at_run_twist_Nm, d.torque_at_unit_twist)},
      {"torsional_stiffness_Nm2", kept(r.torsional_stiffness_Nm2, d.stiffness)},
      {"max_shear_MPa", kept(r.max_shear.tau_MPa, d.max_shear)},
      {"max_shear_node", r.max_shear.node},
      {"max_shear_recovered_MPa", kept(r.max_shear_recovered.tau_MPa, d.max_shear_recovered)},
      {"max_shear_recovered_node", r.max_shear_recovered.node},
      {"section_modulus_m3", kept(r.section_modulus_m3, d.section_modulus)},
      {"section_modulus_recovered_m3", kept(r.section_modulus_recovered_m3, d.section_modulus_recovered)},
      {"solver_indicator", r.solver_indicator},
      {"nodes", r.nodes},
      {"triangles", r.triangles},
      {"contour_nodes", r.contour_nodes},
      {"JH", r.JH},
      {"MM", r.MM},
      {"area_mm2", kept(r.area_mm2, d.area)},
      {"clockwise_triangles", r.clockwise_triangles},
      {"table", table},
  };
  return companion::json_text(j);
}

}  // namespace section_results
