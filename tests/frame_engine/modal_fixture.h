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
    s.joints.push_back({"J" + std::to_string(j),
                        {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])}});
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

// A square plan of bays × bays bays of 4, storeys of 3, fixed feet, beams
// both ways at every floor; every member of the fixture's section with Iy
// doubled (so that the two sway directions of the columns differ) and
// density 1e-3; a load of 1 down on every joint of the top floor.
inline fe::Structure small_building(int bays, int storeys) {
  fe::Structure s;
  const int side = bays + 1;
  const auto at = [side](int i, int j, int k) { return (k * side + j) * side + i; };
  for (int k = 0; k <= storeys; ++k)
    for (int j = 0; j < side; ++j)
      for (int i = 0; i < side; ++i)
        s.joints.push_back({"J" + std::to_string(s.joints.size()), {4.0 * i, 4.0 * j, 3.0 * k}});
  const auto add = [&s](int a, int b) {
    s.members.push_back(member(a, b));
    s.members.back().Iy = 2 * I;
    s.members.back().density = 1e-3;
  };
  for (int k = 1; k <= storeys; ++k)
    for (int j = 0; j < side; ++j)
      for (int i = 0; i < side; ++i) {
        add(at(i, j, k - 1), at(i, j, k));
        if (i < bays) add(at(i, j, k), at(i + 1, j, k));
        if (j < bays) add(at(i, j, k), at(i, j + 1, k));
      }
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) {
      s.supports.push_back(fixed(at(i, j, 0)));
      only_case(s).joint_loads.push_back({at(i, j, storeys), {0, 0, -1}, {}});
    }
  return s;
}

}  // namespace engine_test
