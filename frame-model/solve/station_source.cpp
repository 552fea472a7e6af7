#include "frame-model/solve/station_source.h"

#include "companion/frame_engine/assembly.h"

namespace frame_model {

StationSource::StationSource(const SolvedModel& solved)
    : solved_(solved), members_(engine::prepare_members(solved.structure)) {
  for (const engine::LoadCase& c : solved.structure.cases)
    case_loads_.push_back(engine::case_member_loads(solved.structure, members_, c));
}

engine::Vec12 StationSource::end_forces(LoadSetRef set, std::size_t member) const {
  const engine::EndForces& ends = solved_.result(set).members[member].ends;
  engine::Vec12 f;
  for (int k = 0; k < 6; ++k) {
    f(k) = ends.start[k];
    f(6 + k) = ends.end[k];
  }
  return f;
}

engine::MemberDiagram StationSource::diagram(LoadSetRef set, std::size_t member) const {
  // the load set's loads: Σ factor × the case's, in the order of its cases
  engine::MemberLoads loads;
  for (const auto& [c, factor] : solved_.weights(set)) loads.add(case_loads_[c][member], factor);
  const engine::LoadSetResult& result = solved_.result(set);
  if (!result.second_order)
    return engine::member_diagram(members_[member].constants, end_forces(set, member), loads);
  return engine::second_order_diagram(members_[member].constants, end_forces(set, member), loads,
                                      axial_turn(result, member));
}

// The member's mean axial force, from its end forces as the engine took it
// for its last solution (within the iteration's tolerance), and its flexible
// ends' translations across it: G u in member axes.
engine::AxialTurn StationSource::axial_turn(const engine::LoadSetResult& result, std::size_t member) const {
  const engine::PreparedMember& m = members_[member];
  const std::array<int, 12> at = engine::member_components(m);
  engine::Vec12 u;
  for (int a = 0; a < 12; ++a) u(a) = result.joint_u[at[a] / 6][at[a] % 6];
  const engine::Vec12 local = engine::member_transform(m) * u;
  const engine::EndForces& ends = result.members[member].ends;
  return {(ends.end[0] - ends.start[0]) / 2, local(1), local(7), local(2), local(8)};
}

std::vector<engine::Station> StationSource::stations(LoadSetRef set, std::size_t member, int count) const {
  if (count == 0) return {};
  return engine::member_result(diagram(set, member), end_forces(set, member), count).stations;
}

}  // namespace frame_model
