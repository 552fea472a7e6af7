#include "frame-model/results/frame_results.h"

namespace frame_model {

// The report's FLOC holds k·u only; a member load acts on the member as well,
// so its true end forces are k·u plus the fixed-end forces of the load.
std::vector<MemberEndForces> member_end_forces(const ResultMap& map, const SolvedReport& report) {
  std::vector<MemberEndForces> out(map.members.size());
  for (std::size_t m = 0; m < map.members.size(); ++m) {
    const auto& FLOC = report.FLOC.at(static_cast<std::size_t>(map.members[m].rod - 1));
    const auto& fe = map.members[m].fixed_end;
    for (std::size_t i = 0; i < 6; ++i) {
      out[m].start[i] = FLOC[i] + fe[i];
      out[m].end[i] = FLOC[i + 6] + fe[i + 6];
    }
  }
  return out;
}

}  // namespace frame_model
