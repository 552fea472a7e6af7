// Critical loads against Euler's closed forms. A column of length L along Z,
// EI = 2e4 in both planes, cut into n members, a unit load P = 1 down on its
// top: the critical factor is the Euler load itself,
//   pinned both ends: π²EI/L²;  fixed both ends: 4π²EI/L²;
//   free top (cantilever): π²EI/4L²;
//   fixed foot, top held sideways and free to turn: EI v″ + P v = R (L − x)
//   with v(0) = v′(0) = v(L) = 0 has a solution other than 0 where
//   tan kL = kL, k² = P/EI; the first root kL = 4.493409457909064.
// The cubic members' factors converge as h⁴ (the eigenvalue error of a
// conforming element of degree 3 on the energy of second derivatives goes as
// h^(2(3 − 2 + 1))): 4 members hold a half-wave within 1e-3; the fixed
// column's half-wave is L/2 and the propped one's 0.7 L, so they take 8.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "companion/frame_engine/buckling.h"
#include "companion/frame_engine/structure_error.h"
#include "tests/frame_engine/modal_fixture.h"

namespace {

using namespace engine_test;

constexpr double L = 10.0, EI = E * I, PI = std::numbers::pi;
constexpr double PROPPED_KL = 4.493409457909064;

enum class Ends { pinned, fixed, cantilever, propped_by_support, propped_by_hinge };

// Twist is held at the foot; sideways the top is held (pinned, fixed,
// propped) or free (cantilever). The propped column turns freely at the top
// on its support, or through the top member's hinge (a release: its shapes
// are the hinged member's, member_matrices.h).
fe::Structure column(Ends ends, int members) {
  fe::Structure s = cut_line({0, 0, 0}, {0, 0, L}, members);
  const int top = last_joint(s);
  switch (ends) {
    case Ends::pinned:
      s.supports = {holding(0, {true, true, true, false, false, true}),
                    holding(top, {true, true, false, false, false, false})};
      break;
    case Ends::fixed: s.supports = {fixed(0), holding(top, {true, true, false, true, true, true})}; break;
    case Ends::cantilever: s.supports = {fixed(0)}; break;
    case Ends::propped_by_support:
      s.supports = {fixed(0), holding(top, {true, true, false, false, false, true})};
      break;
    case Ends::propped_by_hinge:
      s.supports = {fixed(0), holding(top, {true, true, false, false, false, false})};
      s.members.back().release = fe::Release::end;
      break;
  }
  only_case(s).joint_loads.push_back({top, {0, 0, -1}, {}});
  return s;
}

fe::Buckling buckled(const fe::Structure& s, int modes, std::optional<fe::EigenMethod> method = {}) {
  fe::BucklingOptions options;
  options.modes = modes;
  options.method = method;
  return fe::critical_loads(s, options);
}

struct EulerCase {
  const char* name;
  Ends ends;
  int members;
  double load;
};

std::ostream& operator<<(std::ostream& out, const EulerCase& c) { return out << c.name; }

const EulerCase EULER_CASES[] = {
    {"pinned_4", Ends::pinned, 4, PI* PI* EI / (L * L)},
    {"fixed_8", Ends::fixed, 8, 4 * PI* PI* EI / (L * L)},
    {"cantilever_4", Ends::cantilever, 4, PI* PI* EI / (4 * L * L)},
    {"propped_by_support_8", Ends::propped_by_support, 8, PROPPED_KL* PROPPED_KL* EI / (L * L)},
    {"propped_by_hinge_8", Ends::propped_by_hinge, 8, PROPPED_KL* PROPPED_KL* EI / (L * L)},
};

class EulerLoad : public ::testing::TestWithParam<std::tuple<EulerCase, fe::EigenMethod>> {};

// The section is the same in both planes: the lowest factor comes twice,
// the first mode swaying along X, the second along Y.
TEST_P(EulerLoad, lowest_factor_is_the_euler_load_in_both_planes) {
  const auto& [c, method] = GetParam();
  const fe::Buckling b = buckled(column(c.ends, c.members), 2, method);
  ASSERT_EQ(b.modes.size(), 2u);
  for (int k = 0; k < 2; ++k) EXPECT_NEAR(b.modes[k].factor, c.load, 1e-3 * c.load) << k;
  EXPECT_EQ(b.eigen.sturm_count, 2);
  EXPECT_EQ(b.eigen.method, method);
  for (int k = 0; k < 2; ++k)
    for (const fe::Six& u : b.modes[k].shape.joint_u)
      EXPECT_NEAR(u[k == 0 ? fe::uy : fe::ux], 0.0, 1e-9) << k;
}

INSTANTIATE_TEST_SUITE_P(Columns, EulerLoad,
                         ::testing::Combine(::testing::ValuesIn(EULER_CASES),
                                            ::testing::Values(fe::EigenMethod::dense,
                                                              fe::EigenMethod::lanczos)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == fe::EigenMethod::dense ? "_dense" : "_lanczos");
                         });

// Errors of the pinned column's factor with 2, 4, 8 and 16 members fall by
// 2⁴ per halving.
TEST(Buckling, factors_converge_as_the_fourth_power_of_the_member_length) {
  const double exact = PI * PI * EI / (L * L);
  double previous = 0;
  for (int members : {2, 4, 8, 16}) {
    const double error = buckled(column(Ends::pinned, members), 1).modes[0].factor - exact;
    EXPECT_GT(error, 0.0) << members;  // a conforming element is too stiff
    if (previous > 0) {
      EXPECT_NEAR(std::log2(previous / error), 4.0, 0.15) << members;
    }
    previous = error;
  }
}

// The pinned column's mode is the half sine ux = sin(πz/L), 1 at mid-height
// (of the pair of equal factors, the one that sways along X comes first);
// along a member, its deflection from the chord is the sine less the chord.
TEST(Buckling, mode_is_the_half_sine) {
  const fe::Buckling b = buckled(column(Ends::pinned, 8), 1);
  const fe::ModeShape& shape = b.modes[0].shape;
  for (int j = 0; j <= 8; ++j) EXPECT_NEAR(shape.joint_u[j][fe::ux], std::sin(PI * j / 8), 1e-3) << j;
  // member 1 from z = L/8 to L/4; x′ = Z, y′ = X: the deflection is along y′
  const std::vector<fe::Station>& stations = shape.members[1].stations;
  const auto mid = std::find_if(stations.begin(), stations.end(),
                                [](const fe::Station& st) { return std::abs(st.x - L / 16) < 1e-12; });
  ASSERT_NE(mid, stations.end());
  const double chord = (std::sin(PI / 8) + std::sin(PI / 4)) / 2;
  EXPECT_NEAR(mid->value[fe::dy], std::sin(3 * PI / 16) - chord, 1e-4);
}

// Each of the 4 members carries the whole load: at the critical factor λ,
// L_eff = π sqrt(EI/λ) = L, 4 times the member, within half the factor's
// error of 5e-4 (as λ lies within 1e-3, above).
TEST(Buckling, effective_length_factor_of_each_member) {
  const fe::Buckling b = buckled(column(Ends::pinned, 4), 1);
  for (const auto& [about_y, about_z] : b.modes[0].effective_length) {
    EXPECT_NEAR(about_y, 4.0, 4 * 5e-4);
    EXPECT_NEAR(about_z, 4.0, 4 * 5e-4);
  }
}

// A portal whose beam is rigid and columns do not shorten, feet pinned
// (twist held), knees held out of the plane, P = 1 down on each knee: each
// column is held against turning at its top and sways there: effective
// length 2h, P = π²EI/(4h²). (Columns that shorten as the fixture's, EA =
// 2e6, let the beam rock against 2 (EA/h)(span/2)², a thousandth of the
// columns' 4EI/h, and the factor falls by about that share.)
TEST(Buckling, portal_sways_with_columns_of_twice_their_height) {
  const double h = 5, span = 8;
  fe::Structure s = portal(h, span, 4);
  const int B = 4, C = 8;
  for (int e = 0; e < 12; ++e) s.members[e].A = 1e6 * A;
  for (int e = 4; e < 8; ++e) {
    s.members[e].Iy = s.members[e].Iz = 1e6 * I;
    s.members[e].Jt = 1e6 * Jt;
  }
  s.supports = {holding(0, {true, true, true, false, false, true}),
                holding(last_joint(s), {true, true, true, false, false, true}),
                holding(B, {false, true, false, false, false, false}),
                holding(C, {false, true, false, false, false, false})};
  only_case(s).joint_loads = {{B, {0, 0, -1}, {}}, {C, {0, 0, -1}, {}}};
  const fe::Buckling b = buckled(s, 1);
  const double expected = PI * PI * EI / (4 * h * h);
  EXPECT_NEAR(b.modes[0].factor, expected, 1e-3 * expected);
  EXPECT_NEAR(b.modes[0].shape.joint_u[B][fe::ux], b.modes[0].shape.joint_u[C][fe::ux], 1e-6);
}

// A load set is a case or a combination; the combination's factor of 2
// halves the critical factor.
TEST(Buckling, combination_of_cases) {
  fe::Structure s = column(Ends::pinned, 4);
  s.combinations = {{"twice", {{0, 2.0}}}};
  fe::BucklingOptions options;
  options.load_set = "twice";
  const fe::Buckling b = fe::critical_loads(s, options);
  EXPECT_EQ(b.load_set, "twice");
  EXPECT_NEAR(b.modes[0].factor, buckled(column(Ends::pinned, 4), 1).modes[0].factor / 2, 1e-9);
}

struct Refusal {
  const char* name;
  void (*change)(fe::Structure&, fe::BucklingOptions&);
  const char* message;
};

std::ostream& operator<<(std::ostream& out, const Refusal& r) { return out << r.name; }

const Refusal REFUSALS[] = {
    {"no_axial_force",
     [](fe::Structure& s, fe::BucklingOptions&) {
       s.cases[0].joint_loads = {{2, {1, 0, 0}, {}}};
     },
     "case \"default\": no member carries an axial force, so nothing can buckle"},
    {"tension_only",
     [](fe::Structure& s, fe::BucklingOptions&) {
       s.cases[0].joint_loads[0].F = {0, 0, 1};
     },
     "case \"default\": no member is in compression, so nothing can buckle"},
    {"unknown_load_set", [](fe::Structure&, fe::BucklingOptions& o) { o.load_set = "wind"; },
     "no load case or combination is named \"wind\""},
    {"no_modes", [](fe::Structure&, fe::BucklingOptions& o) { o.modes = 0; },
     "the number of modes must be at least 1, not 0"},
    // 5 joints: 6 components held at the foot, 2 at the top, 22 unknowns
    {"more_modes_than_unknowns", [](fe::Structure&, fe::BucklingOptions& o) { o.modes = 23; },
     "23 modes asked, but the structure has only 22 unknowns"},
};

class BucklingRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(BucklingRefusal, says_why) {
  fe::Structure s = column(Ends::pinned, 4);
  s.supports[0] = fixed(0);
  fe::BucklingOptions options;
  GetParam().change(s, options);
  try {
    fe::critical_loads(s, options);
    FAIL() << "not refused";
  } catch (const fe::StructureError& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, BucklingRefusal, ::testing::ValuesIn(REFUSALS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
