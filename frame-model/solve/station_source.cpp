/*
 * Splits the work in two: the constructor prepares the members and every case's member loads once,
 * and each query then only combines them with the end forces of the asked load set.
 */
#include "frame-model/solve/station_source.h"

namespace frame_model {

StationSource::StationSource(const SolvedModel& solved)
    : solved_(solved), members_(engine::prepare_members(solved.structure)) {
  // Needs members_ complete. The solved model is kept by reference, so it must outlive this
  // object.
  for (const engine::LoadCase& c : solved.structure.cases)
    case_loads_.push_back(engine::case_member_loads(solved.structure, members_, c));
}

engine::Vec12 StationSource::end_forces(LoadSetRef set, std::size_t member) const {
  const engine::EndForces& ends = solved_.result(set).members[member].ends;
  engine::Vec12 f;
  // The start end fills 0..5 and the other end 6..11, so ends.end[2] lands in f(8).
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
  return engine::member_diagram(members_[member].constants, end_forces(set, member), loads);
}

std::vector<engine::Station> StationSource::stations(LoadSetRef set, std::size_t member, int count) const {
  if (count == 0) return {};
  return engine::member_result(diagram(set, member), end_forces(set, member), count).stations;
}

}  // namespace frame_model
