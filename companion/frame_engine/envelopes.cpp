/*
 * Folds a list of solved load sets into ranges, one set at a time. The first set fixes the number
 * of joints and members, so the others must have no more.
 */
#include "companion/frame_engine/envelopes.h"

namespace companion::frame_engine {
namespace {

// Set 0 overwrites the initial range; later sets need a strictly smaller or larger value, so a tie
// stays with the earlier set.
void widen(Range& range, double value, int set) {
  if (set == 0 || value < range.least) range.least = value, range.least_by = set;
  if (set == 0 || value > range.greatest) range.greatest = value, range.greatest_by = set;
}

}  // namespace

Envelopes envelopes_of(const std::vector<LoadSetResult>& sets, bool over_combinations) {
  Envelopes e;
  e.over_combinations = over_combinations;
  if (sets.empty()) return e;
  e.joint_u.assign(sets.front().joint_u.size(), {});
  e.member_ends.assign(sets.front().members.size(), {});
  for (int set = 0; set < static_cast<int>(sets.size()); ++set) {
    const LoadSetResult& r = sets[set];
    for (std::size_t j = 0; j < r.joint_u.size(); ++j)
      for (int k = 0; k < 6; ++k) widen(e.joint_u[j][k], r.joint_u[j][k], set);
    for (std::size_t m = 0; m < r.members.size(); ++m)
      for (int k = 0; k < 6; ++k) {
        // Components 0 to 5 belong to the start, 6 to 11 to the end.
        widen(e.member_ends[m][k], r.members[m].ends.start[k], set);
        widen(e.member_ends[m][6 + k], r.members[m].ends.end[k], set);
      }
  }
  return e;
}

}  // namespace companion::frame_engine
