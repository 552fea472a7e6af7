// Structures for the buckling, vibration and second-order tests: straight
// members cut into several, and a portal frame.
#pragma once
#include "tests/frame_engine/fixture.h"

namespace engine_test {

// Joints J0..Jn evenly from a to b, members between them.
inline fe::Structure cut_line(fe::Vec3 a, fe::Vec3 b, int members) {
  fe::Structure s;
  for (int j = 0; j <= members; ++j) {
    const double t = static_cast<double>(j) / members;
    s.joints.push_back(
        {"J" + std::to_string(j), {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])}});
  }
  for (int j = 0; j < members; ++j) s.members.push_back(member(j, j + 1));
  return s;
}

inline int last_joint(const fe::Structure& s) { return static_cast<int>(s.joints.size()) - 1; }

// A portal in the XZ plane: feet A (0, 0, 0) and D (span, 0, 0) fixed,
// columns of height h and the beam each cut into `cuts` members. Joints:
// A, the left column's inner joints upwards, B; the beam's inner joints from
// B to C; C, the right column's inner joints downwards, D. So joint j and
// joint (last − j) are mirror images about x = span/2.
inline fe::Structure portal(double h, double span, int cuts) {
  fe::Structure s;
  const auto add = [&](double x, double z) {
    s.joints.push_back({"J" + std::to_string(s.joints.size()), {x, 0, z}});
  };
  for (int k = 0; k <= cuts; ++k) add(0, h * k / cuts);
  for (int k = 1; k < cuts; ++k) add(span * k / cuts, h);
  for (int k = cuts; k >= 0; --k) add(span, h * k / cuts);
  for (int j = 0; j + 1 < static_cast<int>(s.joints.size()); ++j) s.members.push_back(member(j, j + 1));
  s.supports = {fixed(0), fixed(last_joint(s))};
  return s;
}

}  // namespace engine_test
