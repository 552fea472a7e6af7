// Properties every solution has: combinations are the weighted sums of their
// cases, envelopes take the extremes over the combinations, and turning the
// whole structure rigidly turns the answer with it.
#include <Eigen/Geometry>
#include <cmath>
#include <numbers>

#include "tests/frame_engine/fixture.h"

namespace {

using namespace engine_test;

// A small space frame: a fixed-foot column, a beam on a rigid arm to a second
// column pinned at its foot, a hinged cantilever arm; all members oriented by
// `towards`, so that the structure turned rigidly keeps its member axes.
fe::Structure space_frame() {
  fe::Structure s;
  s.joints = {{"A", {0, 0, 0}}, {"B", {0, 0, 3}}, {"C", {4, 1, 3}}, {"D", {4, 1, 0}}, {"E", {4, 4, 3.5}}};
  s.members = {member(0, 1, "c1"), member(1, 2, "beam"), member(3, 2, "c2"), member(2, 4, "arm")};
  s.members[0].towards = fe::Vec3{1, 0, 0};
  s.members[1].towards = fe::Vec3{2, 0.5, 10};
  s.members[1].offset_end = {-0.3, 0, 0};
  s.members[2].towards = fe::Vec3{4, 5, 1};
  s.members[3].towards = fe::Vec3{0, 4, 3.5};
  s.members[3].release = fe::Release::end;
  s.members[3].Iy = 300;
  for (fe::Member& m : s.members) m.density = 0.2;
  s.supports = {fixed(0), pinned(3)};
  s.supports[1].spring[fe::rz] = 500;

  fe::LoadCase dead{"dead", {}, {}, {}, {}, {0, 0, -0.01}};
  fe::DistributedLoad w;
  w.member = 1;
  w.w = {0, 0, -2};
  w.w_end = fe::Vec3{0, 0, -1};
  w.from = 0.5;
  w.to = 3.0;
  dead.member_loads.push_back(w);
  fe::LoadCase wind{"wind", {{1, {1.5, 0.4, 0}, {0, 0, 2}}}, {}, {}, {}, {}};
  wind.point_loads.push_back({3, 1.2, {0, 0.5, -0.7}, {0.3, 0, 0}, true});
  wind.settlements.push_back({0, fe::uz, -0.002});
  s.cases = {dead, wind};
  s.combinations = {{"ULS1", {{0, 1.35}, {1, 1.5}}}, {"ULS2", {{0, 1.0}, {1, -1.5}}}};
  return s;
}

double largest_displacement(const fe::LoadSetResult& r) {
  double u = 0;
  for (const fe::Six& j : r.joint_u)
    for (double x : j) u = std::max(u, std::abs(x));
  return u;
}

// Every linear answer of ULS1 is 1.35 dead + 1.5 wind: displacements, end
// forces, reactions, and the diagrams at the equally spaced stations.
TEST(Combinations, are_the_weighted_sums_of_their_cases) {
  const fe::Solution solution = solved(space_frame());
  const fe::LoadSetResult &dead = solution.cases[0], &wind = solution.cases[1],
                          &uls = solution.combinations[0];
  const double scale = largest_displacement(uls);
  for (std::size_t j = 0; j < uls.joint_u.size(); ++j)
    for (int k = 0; k < 6; ++k)
      EXPECT_NEAR(uls.joint_u[j][k], 1.35 * dead.joint_u[j][k] + 1.5 * wind.joint_u[j][k], 1e-13 * scale);
  for (std::size_t m = 0; m < uls.members.size(); ++m) {
    for (int k = 0; k < 6; ++k) {
      EXPECT_NEAR(uls.members[m].ends.start[k],
                  1.35 * dead.members[m].ends.start[k] + 1.5 * wind.members[m].ends.start[k], 1e-10);
      EXPECT_NEAR(uls.members[m].ends.end[k],
                  1.35 * dead.members[m].ends.end[k] + 1.5 * wind.members[m].ends.end[k], 1e-10);
    }
    const auto at = [](const fe::MemberResult& r, double x) {
      for (const fe::Station& st : r.stations)
        if (std::abs(st.x - x) < 1e-12) return st.value;
      return std::array<double, fe::QUANTITIES>{};
    };
    const double L = uls.members[m].stations.back().x;
    for (int k = 0; k <= 10; ++k) {
      const double x = L * k / 10;
      for (int q = 0; q < fe::QUANTITIES; ++q)
        EXPECT_NEAR(at(uls.members[m], x)[q],
                    1.35 * at(dead.members[m], x)[q] + 1.5 * at(wind.members[m], x)[q], 1e-9)
            << "member " << m << " x " << x << " " << fe::QUANTITY_NAMES[q];
    }
  }
  for (std::size_t j = 0; j < uls.reactions.size(); ++j)
    for (int k = 0; k < 6; ++k)
      EXPECT_NEAR(uls.reactions[j].value[k],
                  1.35 * dead.reactions[j].value[k] + 1.5 * wind.reactions[j].value[k], 1e-10);
}

// The envelope of each value is its least and greatest over ULS1 and ULS2,
// named by the combination that gives it.
TEST(Envelopes, hold_the_extremes_over_the_combinations_and_name_them) {
  const fe::Solution solution = solved(space_frame());
  ASSERT_TRUE(solution.envelopes.over_combinations);
  const auto& c = solution.combinations;
  for (std::size_t j = 0; j < c[0].joint_u.size(); ++j)
    for (int k = 0; k < 6; ++k) {
      const fe::Range& range = solution.envelopes.joint_u[j][k];
      const double a = c[0].joint_u[j][k], b = c[1].joint_u[j][k];
      EXPECT_EQ(range.greatest, std::max(a, b));
      EXPECT_EQ(range.least, std::min(a, b));
      EXPECT_EQ(c[range.greatest_by].joint_u[j][k], range.greatest);
      EXPECT_EQ(c[range.least_by].joint_u[j][k], range.least);
    }
  const fe::Range& beam_moment = solution.envelopes.member_ends[1][6 + fe::rz];
  EXPECT_EQ(c[beam_moment.greatest_by].members[1].ends.end[fe::rz], beam_moment.greatest);
}

// A rotation R (about the axis (1, 2, 2)/3 by 50°, rounding 1e-10 of the
// largest value allowed) of joints, `towards`
// points, offsets, loads, gravity: displacements turn by R, reactions by R,
// member end forces (member axes) stay as they were. The supports hold all of
// a joint's translations (and rotations, or none); a spring and a settlement
// act along a global component, which does not turn: they are left out.
TEST(RigidRotation, turns_the_displacements_and_keeps_the_member_forces) {
  fe::Structure s = space_frame();
  s.supports[1].spring = {};
  const Eigen::Matrix3d R =
      Eigen::AngleAxisd(50 * std::numbers::pi / 180, Eigen::Vector3d(1, 2, 2) / 3).toRotationMatrix();
  const auto turn = [&R](const fe::Vec3& v) {
    const Eigen::Vector3d t = R * Eigen::Vector3d(v[0], v[1], v[2]);
    return fe::Vec3{t.x(), t.y(), t.z()};
  };
  fe::Structure turned = s;
  turned.cases[1].settlements.clear();  // a settlement is along a global component
  s.cases[1].settlements.clear();
  for (fe::Joint& j : turned.joints) j.xyz = turn(j.xyz);
  for (fe::Member& m : turned.members) {
    m.towards = turn(*m.towards);
    m.offset_start = turn(m.offset_start);
    m.offset_end = turn(m.offset_end);
  }
  for (fe::LoadCase& c : turned.cases) {
    c.gravity = turn(c.gravity);
    for (fe::JointLoad& p : c.joint_loads) p.F = turn(p.F), p.M = turn(p.M);
    for (fe::DistributedLoad& w : c.member_loads)
      if (!w.local) w.w = turn(w.w), w.w_end = turn(*w.w_end);
  }
  const fe::Solution a = solved(s), b = solved(turned);
  for (std::size_t set = 0; set < a.combinations.size(); ++set) {
    const fe::LoadSetResult &ra = a.combinations[set], &rb = b.combinations[set];
    const double scale = largest_displacement(ra);
    for (std::size_t j = 0; j < ra.joint_u.size(); ++j) {
      const fe::Vec3 u = turn({ra.joint_u[j][0], ra.joint_u[j][1], ra.joint_u[j][2]});
      const fe::Vec3 r = turn({ra.joint_u[j][3], ra.joint_u[j][4], ra.joint_u[j][5]});
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(rb.joint_u[j][k], u[k], 1e-10 * scale);
        EXPECT_NEAR(rb.joint_u[j][3 + k], r[k], 1e-10 * scale);
      }
    }
    for (std::size_t m = 0; m < ra.members.size(); ++m)
      for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(rb.members[m].ends.start[k], ra.members[m].ends.start[k], 1e-8);
        EXPECT_NEAR(rb.members[m].ends.end[k], ra.members[m].ends.end[k], 1e-8);
      }
  }
}

// The two sparse solvers give one answer.
TEST(Solvers, simplicial_and_supernodal_agree) {
  const fe::Structure s = space_frame();
  fe::SolveOptions options;
  options.solver = fe::SolverKind::simplicial_ldlt;
  const fe::Solution a = fe::solve(s, options);
  options.solver = fe::SolverKind::cholmod_supernodal;
  const fe::Solution b = fe::solve(s, options);
  const double scale = largest_displacement(a.cases[0]);
  for (std::size_t j = 0; j < s.joints.size(); ++j)
    for (int k = 0; k < 6; ++k)
      EXPECT_NEAR(a.cases[0].joint_u[j][k], b.cases[0].joint_u[j][k], 1e-13 * scale);
}

}  // namespace
