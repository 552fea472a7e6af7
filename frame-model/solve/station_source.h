// The forces and deflections along the members of a solved model, made
// again when they are asked for: each member's loads of a load set summed
// from its cases' with the factors, its diagram built from its end forces
// and those loads, exactly as the engine builds it, and the stations read
// off it. One member of one load set at a time, so that writing the
// stations of a large model takes no more memory than the model.
#pragma once
#include <vector>

#include "companion/frame_engine/member_diagram.h"
#include "companion/frame_engine/prepared_member.h"
#include "frame-model/solve/solved_model.h"

namespace frame_model {

class StationSource {
 public:
  explicit StationSource(const SolvedModel& solved);

  // The member's diagram in the load set.
  engine::MemberDiagram diagram(LoadSetRef set, std::size_t member) const;
  // Its values at `count` equal spaces (none for 0) plus the places of the
  // point loads (both sides) and of the extremes, ascending.
  std::vector<engine::Station> stations(LoadSetRef set, std::size_t member, int count) const;
  // The member as the engine computes with it (flexible ends, axes).
  const engine::PreparedMember& member(std::size_t m) const { return members_[m]; }

 private:
  engine::Vec12 end_forces(LoadSetRef set, std::size_t member) const;
  const SolvedModel& solved_;
  std::vector<engine::PreparedMember> members_;
  std::vector<std::vector<engine::MemberLoads>> case_loads_;  // per case, per member
};

}  // namespace frame_model
