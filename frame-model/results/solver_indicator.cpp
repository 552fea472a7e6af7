/*
 * Translates the solver's indicator into a trust level and a sentence. indicator_trust sorts the
 * number by its sign, and indicator_words builds on that, calling unknown_name to say which joint
 * or member component a doubtful row belongs to.
 */
#include "frame-model/results/solver_indicator.h"

#include <array>

namespace frame_model {

namespace {
// Same order as dof and as each half of a member's twelve codes, since both index into it.
constexpr std::array<const char*, 6> COMPONENTS = {"ux", "uy", "uz", "rx", "ry", "rz"};
}

std::string unknown_name(const ResultMap& map, int unknown) {
  // Joints come first, so a member is named only for an unknown that no joint has. Code position p
  // = 11 reads as rz at its end.
  for (const MapJoint& joint : map.joints)
    for (std::size_t c = 0; c < 6; ++c)
      if (joint.dof[c] == unknown) return "joint " + joint.name + " " + COMPONENTS[c];
  for (const MapMember& member : map.members)
    for (std::size_t p = 0; p < 12; ++p)
      if (member.codes[p] == unknown)
        return "member " + member.name + " " + COMPONENTS[p % 6] + (p < 6 ? " at its start" : " at its end");
  return "unknown " + std::to_string(unknown);
}

Trust indicator_trust(int IER) {
  if (IER == 0) return Trust::clean;
  return IER > 0 ? Trust::doubtful : Trust::meaningless;
}

// IER = k - 1 when row k was the first whose pivot fell to 1E-8 of its
// diagonal; -1 when a pivot fell to zero or below.
std::string indicator_words(const ResultMap& map, int IER) {
  switch (indicator_trust(IER)) {
    case Trust::clean: return "clean (indicator 0): the solution lost no significance.";
    case Trust::doubtful: {
      // The indicator is one less than the row: indicator 6 points at row 7.
      const int row = IER + 1;
      return "significance lost at row " + std::to_string(row) + " (indicator " + std::to_string(IER) + ", " +
             unknown_name(map, row) +
             "): the stiffness of that unknown almost depends on the others; the results may be inaccurate.";
    }
    case Trust::meaningless: break;
  }
  return "NOT HELD against rigid-body motion (indicator -1): the solver met a pivot of zero or below. "
         "The numbers below are MEANINGLESS (the report shows the loads in place of the displacements).";
}

}  // namespace frame_model
