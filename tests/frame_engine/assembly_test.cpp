// Assembly alone: two members along X (L = 2 each), J0 built in; the
// unknowns are J1's and J2's six components in turn. The x′y′ bending block
// of (v1, θz1, v2, θz2) must be the hand-assembled
//   EI/L³ [24, 0, −12, 6L; 0, 8L², −6L, 2L²; −12, −6L, 12, −6L; 6L, 2L², −6L, 4L²]
// (J1 gets both members' ends: 12 + 12 and 4L² + 4L², the 6L terms cancel).
#include "companion/frame_engine/assembly.h"
#include "tests/frame_engine/fixture.h"

namespace {

using namespace engine_test;

TEST(Assembly, two_members_add_at_their_shared_joint) {
  fe::Structure s = line({0, 2, 4});
  s.supports = {fixed(0)};
  const auto members = fe::prepare_members(s);
  const auto supports = fe::supports_by_joint(s);
  const fe::DofMap dofs = fe::number_dofs(s, members, supports);
  ASSERT_EQ(dofs.count(), 12);
  const fe::SparseMatrix lower =
      fe::assemble_members(members, dofs, [&](std::size_t e) { return fe::member_stiffness(members[e]); });
  const fe::SparseMatrix full = lower.selfadjointView<Eigen::Lower>();
  const Eigen::MatrixXd K(full);
  const double L = 2, b = E * I / (L * L * L);
  const int at[4] = {fe::uy, fe::rz, 6 + fe::uy, 6 + fe::rz};
  const double expected[4][4] = {{24 * b, 0, -12 * b, 6 * L * b},
                                 {0, 8 * L * L * b, -6 * L * b, 2 * L * L * b},
                                 {-12 * b, -6 * L * b, 12 * b, -6 * L * b},
                                 {6 * L * b, 2 * L * L * b, -6 * L * b, 4 * L * L * b}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(K(at[i], at[j]), expected[i][j], 1e-9) << i << " " << j;
  // axial: 2EA/L at J1, −EA/L to J2
  EXPECT_NEAR(K(fe::ux, fe::ux), 2 * E * A / L, 1e-6);
  EXPECT_NEAR(K(fe::ux, 6 + fe::ux), -E * A / L, 1e-6);
}

}  // namespace
