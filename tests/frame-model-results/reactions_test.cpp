// Support reactions and the equilibrium check of textbook frames, solved by
// the frame program and read back from its report, against values derived
// by hand (statics of the free body, or the closed forms of fixed-end
// moments).
#include <gtest/gtest.h>

#include "frame-model/results/frame_results.h"
#include "results_fixture.h"

namespace frame_model::test {
namespace {

// Five printed digits: a reaction is good to a few units in the fifth digit
// of the largest force that enters it.
void expect_six(const Six& actual, const Six& expected, double tolerance, const std::string& what) {
  for (std::size_t c = 0; c < 6; ++c)
    EXPECT_NEAR(actual[c], expected[c], tolerance) << what << " component " << c;
}

FrameResults results_of(const Job& job) {
  return compute_frame_results(job.map, read_solved_report(solve(job)));
}

const Reaction& reaction_at(const FrameResults& r, const Job& job, const std::string& joint) {
  for (const Reaction& x : r.reactions)
    if (job.map.joints[static_cast<std::size_t>(x.joint)].name == joint) return x;
  throw std::logic_error("no reaction at " + joint);
}

TEST(SupportReactions, cantilever_along_x_carries_the_tip_load_and_its_moment) {
  // L = 100, tip load F = (0, 0, -1000) at B, moment (0, 0, 5000).
  // Statics of the whole bar about A: R_F = -F = (0, 0, 1000);
  // M_A + (L,0,0) × F + M = 0, (L,0,0) × (0,0,-1000) = (0, 1000 L, 0),
  // so M_A = (0, -100000, -5000).
  Job job;
  add_joint(job, "A", {0, 0, 0}, FIXED);
  add_joint(job, "B", {100, 0, 0}, FREE);
  add_member(job, "bar", "A", "B", ALONG_X);
  add_joint_load(job, "B", {0, 0, -1000}, {0, 0, 5000});
  const FrameResults r = results_of(job);
  EXPECT_EQ(r.IER, 0);
  ASSERT_EQ(r.reactions.size(), 1u);
  expect_six(reaction_at(r, job, "A").value, {0, 0, 1000, 0, -100000, -5000}, 0.1, "A");
  EXPECT_TRUE(r.equilibrium.holds()) << r.equilibrium.relative;
  // The free end carries the load: the joint pushes the bar's end down.
  expect_six(r.members[0].end, {0, 0, -1000, 0, 0, 5000}, 0.1, "end forces at B");
}

TEST(SupportReactions, fixed_fixed_beam_under_uniform_load_has_end_moments_wl2_over_12) {
  // L = 600 in two members of a = 300, w = -10 along z' (down).
  // Fixed-end forces of one member (consistent load vector negated):
  //   Fz = -w a / 2 = 1500 at both ends, My = w a²/12 = -75000 at the start,
  //   +75000 at the end.
  // Whole beam: R_z = -w L / 2 = 3000 at each support; by symmetry and
  // compatibility the end moments are w L²/12 = 10 · 600² / 12 = 300000,
  // hogging: My(A) = -300000, My(B) = +300000 (about +Y, Y into the XZ view).
  const double w = -10, a = 300, L = 600;
  const std::array<double, 12> fixed_end = {0, 0, -w * a / 2, 0, w * a * a / 12,  0,
                                            0, 0, -w * a / 2, 0, -w * a * a / 12, 0};
  Job job;
  add_joint(job, "A", {0, 0, 0}, FIXED);
  add_joint(job, "M", {300, 0, 0}, FREE);
  add_joint(job, "B", {600, 0, 0}, FIXED);
  add_member(job, "left", "A", "M", ALONG_X, fixed_end);
  add_member(job, "right", "M", "B", ALONG_X, fixed_end);
  add_member_load_equivalents(job, "left");
  add_member_load_equivalents(job, "right");
  const FrameResults r = results_of(job);
  expect_six(reaction_at(r, job, "A").value, {0, 0, -w * L / 2, 0, w * L * L / 12, 0}, 1.0, "A");
  expect_six(reaction_at(r, job, "B").value, {0, 0, -w * L / 2, 0, -w * L * L / 12, 0}, 1.0, "B");
  EXPECT_NEAR(r.members[0].start[4], -300000, 1.0) << "true end moment, not k·u alone";
  // Midspan, statics of the left member about M (Y components of r × F):
  // A at -300: -(-300)·3000 = 900000; the load -3000 at -150: -(-150)(-3000)
  // = -450000; M_A = -300000; so the joint at M acts with My = -150000
  // (the sagging moment w L²/24, counter-clockwise in the XZ view).
  EXPECT_NEAR(r.members[0].end[4], -150000, 1.0);
  EXPECT_NEAR(r.members[0].end[2], 0, 0.1) << "no shear at midspan";
  EXPECT_TRUE(r.equilibrium.holds()) << r.equilibrium.relative;
}

// The example portal: columns of 300 at X = 0 and X = 600, a beam of 600,
// loads (1000, 0, -3000) at B and (0, 0, -3000) at C.
Job portal() {
  Job job;
  add_joint(job, "A", {0, 0, 0}, FIXED);
  add_joint(job, "B", {0, 0, 300}, FREE);
  add_joint(job, "C", {600, 0, 300}, FREE);
  add_joint(job, "D", {600, 0, 0}, FIXED);
  add_member(job, "col1", "A", "B", ALONG_Z);
  add_member(job, "beam", "B", "C", ALONG_X);
  add_member(job, "col2", "D", "C", ALONG_Z);
  add_joint_load(job, "B", {1000, 0, -3000}, {0, 0, 0});
  add_joint_load(job, "C", {0, 0, -3000}, {0, 0, 0});
  return job;
}

TEST(SupportReactions, portal_frame_vertical_reactions_sum_to_the_vertical_load) {
  // ΣFz: R_A + R_D = 3000 + 3000; ΣFx: R_A + R_D = -1000. About A, the
  // moments of the loads: (0,0,300)×(1000,0,-3000) = (0, 300000, 0) and
  // (600,0,300)×(0,0,-3000) = (0, 1800000, 0); the reactions' moments about
  // the origin cancel their sum: Σ (x × R_F + M_R)_Y = -2100000.
  const Job job = portal();
  const FrameResults r = results_of(job);
  const Six& A = reaction_at(r, job, "A").value;
  const Six& D = reaction_at(r, job, "D").value;
  EXPECT_NEAR(A[2] + D[2], 6000, 0.5);
  EXPECT_NEAR(A[0] + D[0], -1000, 0.5);
  EXPECT_NEAR(A[4] + D[4] - 600 * D[2], -2100000, 20.0);
  // The sway load leans on the far column: D carries more than half.
  EXPECT_GT(D[2], 3000);
  EXPECT_TRUE(r.equilibrium.holds());
  EXPECT_LT(r.equilibrium.relative, 1e-4);
}

TEST(SupportReactions, space_frame_reactions_balance_the_loads_in_all_six_components) {
  // A(0,0,0)-B(0,0,300)-C(400,0,300)-D(400,300,300)-E(400,300,0), A and E
  // fixed. Loads: C: F (500,-300,-2000), M (10000,0,0); D: F (0,200,-1000).
  // ΣF = (500,-100,-3000), so ΣR_F = (-500, 100, 3000).
  // Moments about O: C × F_C = (0·-2000 - 300·-300, 300·500 - 400·-2000,
  // 400·-300 - 0) = (90000, 950000, -120000), + M_C = (100000, 950000,
  // -120000); D × F_D = (300·-1000 - 300·200, 0 - 400·-1000, 400·200 - 0)
  // = (-360000, 400000, 80000). Σ = (-260000, 1350000, -40000), so the
  // reactions give Σ (x × R_F + M_R) = (260000, -1350000, 40000).
  Job job;
  add_joint(job, "A", {0, 0, 0}, FIXED);
  add_joint(job, "B", {0, 0, 300}, FREE);
  add_joint(job, "C", {400, 0, 300}, FREE);
  add_joint(job, "D", {400, 300, 300}, FREE);
  add_joint(job, "E", {400, 300, 0}, FIXED);
  add_member(job, "post1", "A", "B", ALONG_Z);
  add_member(job, "beam1", "B", "C", ALONG_X);
  add_member(job, "beam2", "C", "D", ALONG_Y);
  add_member(job, "post2", "D", "E", DOWN_Z);
  add_joint_load(job, "C", {500, -300, -2000}, {10000, 0, 0});
  add_joint_load(job, "D", {0, 200, -1000}, {0, 0, 0});
  const FrameResults r = results_of(job);
  ASSERT_EQ(r.IER, 0);
  Six sum{};
  for (const Reaction& x : r.reactions) {
    const Vec3 at = job.map.joints[static_cast<std::size_t>(x.joint)].xyz;
    const Vec3 m =
        v3::add(v3::cross(at, {x.value[0], x.value[1], x.value[2]}), {x.value[3], x.value[4], x.value[5]});
    for (std::size_t c = 0; c < 3; ++c) {
      sum[c] += x.value[c];
      sum[c + 3] += m[c];
    }
  }
  // End forces carry five digits: moments of about 1E6 about the origin are
  // good to about 1E-4 of the largest, forces to a fraction of a unit.
  expect_six(sum, {-500, 100, 3000, 260000, -1350000, 40000}, 1e-4 * 1350000, "sum of reactions");
  EXPECT_TRUE(r.equilibrium.holds()) << r.equilibrium.relative;
}

TEST(EquilibriumCheck, a_reaction_read_from_the_wrong_rod_breaks_equilibrium) {
  // The portal's two columns with their rod numbers swapped in the map:
  // each support then gets the other column's forces (2813 and 3187 up), the
  // vertical forces still add up, but their moment about the origin is off
  // by 600 · (3187 - 2813) ≈ 225000 against loads of 3000 at a size of 671.
  Job job = portal();
  const std::string report = solve(job);
  std::swap(job.map.members[0].rod, job.map.members[2].rod);
  const FrameResults r = compute_frame_results(job.map, read_solved_report(report));
  EXPECT_FALSE(r.equilibrium.holds());
  EXPECT_GT(r.equilibrium.relative, 1e-2);
}

}  // namespace
}  // namespace frame_model::test
