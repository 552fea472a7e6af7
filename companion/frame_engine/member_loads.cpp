/*
 * Combines load cases by appending one member's loads to another's, scaled but not merged.
 */
#include "companion/frame_engine/member_loads.h"

namespace companion::frame_engine {

void MemberLoads::add(const MemberLoads& other, double factor) {
  // Copied by value, so scaling leaves `other` unchanged.
  for (StretchLoad s : other.stretches) {
    s.q_a *= factor;
    s.q_b *= factor;
    stretches.push_back(s);
  }
  for (ConcentratedLoad p : other.points) {
    p.F *= factor;
    p.M *= factor;
    points.push_back(p);
  }
}

}  // namespace companion::frame_engine
