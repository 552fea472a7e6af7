/*
 * Turns a solved report into named results in a fixed order: displacements, member end forces,
 * reactions from those end forces, then equilibrium from both. Counts and band are compared with
 * the map first, so a report of another size is refused before its arrays are indexed.
 */
#include "frame-model/results/frame_results.h"

#include <stdexcept>

namespace frame_model {

std::vector<Six> joint_displacements(const ResultMap& map, const SolvedReport& report) {
  std::vector<Six> u(map.joints.size());
  for (std::size_t j = 0; j < map.joints.size(); ++j)
    for (std::size_t c = 0; c < 6; ++c) {
      // Unknowns count from 1 and PVEC from 0, so unknown 1 reads PVEC[0]; a held component has
      // number 0 and moves by 0.0.
      const int n = map.joints[j].dof[c];
      u[j][c] = n > 0 ? report.PVEC.at(static_cast<std::size_t>(n - 1)) : 0.0;
    }
  return u;
}

FrameResults compute_frame_results(const ResultMap& map, const SolvedReport& report) {
  const auto differs = [](const char* what, int map_value, int report_value) {
    throw std::runtime_error(std::string("the report does not belong to this deck: ") + what + " is " +
                             std::to_string(report_value) + " in the report but " +
                             std::to_string(map_value) + " in the deck's map");
  };
  if (report.NEQ != map.NEQ) differs("the number of unknowns NEQ", map.NEQ, report.NEQ);
  if (report.NROD != static_cast<int>(map.members.size()))
    differs("the number of rods", static_cast<int>(map.members.size()), report.NROD);
  if (report.JH != map.JH) differs("the half-bandwidth JH", map.JH, report.JH);
  if (report.MM != map.MM) differs("the band size MM", map.MM, report.MM);
  FrameResults r;
  r.IER = report.IER;
  r.joint_u = joint_displacements(map, report);
  r.members = member_end_forces(map, report);
  // Needs r.members filled, since reactions are summed from the end forces.
  r.reactions = support_reactions(map, r.members);
  r.equilibrium = equilibrium_check(map, r.members, r.reactions);
  return r;
}

}  // namespace frame_model
