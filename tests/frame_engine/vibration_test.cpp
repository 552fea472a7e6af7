// Natural frequencies against the closed forms of Euler-Bernoulli beams and
// of a portal on massless columns; participating mass ratios; the symmetry
// of a symmetric frame's modes.
//
// A beam of length L along X, EI = 2e4 in both planes, density 1e-3 on
// A = 1e4, so m = ρA = 10 per length. Its bending frequencies are
//   ω = β² sqrt(EI / (m L⁴)) · L² ... i.e. ω = (βL)² sqrt(EI / (m L⁴)),
// βL the roots of the beam's frequency equation: cantilever
// cos βL cosh βL = −1 (1.875104068711961, 4.694091132974175, ...), simply
// supported sin βL = 0 (π, 2π, ...). Each comes twice (bending along Y and
// along Z). Participation: the cantilever's mode
// φ = cosh βx − cos βx − σ (sinh βx − sin βx), σ = (cosh βL + cos βL) /
// (sinh βL + sin βL), has ∫₀ᴸ φ = 2σ/β and ∫₀ᴸ φ² = L, so its effective mass
// ratio (∫ m φ)² / (∫ m φ² · mL) is 4σ²/(βL)² (0.6131, 0.1883); the simply
// supported beam's sin(nπx/L) has (2L/nπ)² / (L · L/2) = 8/(nπ)² for odd n,
// 0 for even n.
#include <cmath>
#include <numbers>

#include "companion/frame_engine/structure_error.h"
#include "companion/frame_engine/vibration.h"
#include "tests/frame_engine/modal_fixture.h"

namespace {

using namespace engine_test;

constexpr double L = 10.0, EI = E * I, RHO = 1e-3, PI = std::numbers::pi;
constexpr double m = RHO * A;
constexpr double CANTILEVER_ROOTS[2] = {1.875104068711961, 4.694091132974175};

enum class Beam { cantilever, simply_supported };

fe::Structure beam(Beam kind, int members) {
  fe::Structure s = cut_line({0, 0, 0}, {L, 0, 0}, members);
  for (fe::Member& member : s.members) member.density = RHO;
  if (kind == Beam::cantilever)
    s.supports = {fixed(0)};
  else
    s.supports = {holding(0, {true, true, true, true, false, false}),
                  holding(last_joint(s), {false, true, true, false, false, false})};
  return s;
}

fe::Vibration vibrated(const fe::Structure& s, int modes, std::optional<fe::EigenMethod> method = {}) {
  fe::ModeOptions options;
  options.modes = modes;
  options.method = method;
  return fe::natural_modes(s, options);
}

double cantilever_ratio(double beta_L) {
  const double sigma = (std::cosh(beta_L) + std::cos(beta_L)) / (std::sinh(beta_L) + std::sin(beta_L));
  return 4 * sigma * sigma / (beta_L * beta_L);
}

struct BeamCase {
  const char* name;
  Beam kind;
  int members;
  int mode;  // the first of the pair
  double beta_L;
  double ratio;  // effective mass ratio along the bending direction
};

std::ostream& operator<<(std::ostream& out, const BeamCase& c) { return out << c.name; }

const BeamCase BEAM_CASES[] = {
    {"cantilever_first_4", Beam::cantilever, 4, 0, CANTILEVER_ROOTS[0],
     cantilever_ratio(CANTILEVER_ROOTS[0])},
    {"cantilever_second_8", Beam::cantilever, 8, 2, CANTILEVER_ROOTS[1],
     cantilever_ratio(CANTILEVER_ROOTS[1])},
    {"simply_supported_first_4", Beam::simply_supported, 4, 0, PI, 8 / (PI * PI)},
    {"simply_supported_second_8", Beam::simply_supported, 8, 2, 2 * PI, 0.0},
};

class BeamFrequency : public ::testing::TestWithParam<std::tuple<BeamCase, fe::EigenMethod>> {};

// Within 1e-3 of ω with 4 members over a half-wave or more of the mode
// (the second modes' are shorter: 8 members), as with the critical loads;
// the pair's first mode bends along Y (y′), the second along Z.
TEST_P(BeamFrequency, is_the_beam_frequency_and_participation) {
  const auto& [c, method] = GetParam();
  const fe::Vibration v = vibrated(beam(c.kind, c.members), c.mode + 2, method);
  ASSERT_GE(v.modes.size(), static_cast<std::size_t>(c.mode + 2));
  const double omega = c.beta_L * c.beta_L * std::sqrt(EI / (m * std::pow(L, 4)));
  for (int k = c.mode; k < c.mode + 2; ++k) {
    EXPECT_NEAR(v.modes[k].omega, omega, 1e-3 * omega) << k;
    EXPECT_NEAR(v.modes[k].frequency, omega / (2 * PI), 1e-3 * omega / (2 * PI)) << k;
    EXPECT_NEAR(v.modes[k].participation[0], 0.0, 1e-9) << k;
  }
  EXPECT_NEAR(v.modes[c.mode].participation[1], c.ratio, 2e-3);
  EXPECT_NEAR(v.modes[c.mode].participation[2], 0.0, 1e-9);
  EXPECT_NEAR(v.modes[c.mode + 1].participation[2], c.ratio, 2e-3);
  EXPECT_NEAR(v.modes[c.mode + 1].participation[1], 0.0, 1e-9);
  EXPECT_GE(v.eigen.sturm_count, c.mode + 2);
  EXPECT_NEAR(v.total_mass, m * L, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Beams, BeamFrequency,
                         ::testing::Combine(::testing::ValuesIn(BEAM_CASES),
                                            ::testing::Values(fe::EigenMethod::dense,
                                                              fe::EigenMethod::lanczos)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == fe::EigenMethod::dense ? "_dense" : "_lanczos");
                         });

// The cantilever's first frequency with 2, 4, 8 and 16 members: the error
// falls by 2⁴ per halving, as the critical loads'.
TEST(Vibration, frequencies_converge_as_the_fourth_power_of_the_member_length) {
  const double exact = std::pow(CANTILEVER_ROOTS[0], 2) * std::sqrt(EI / (m * std::pow(L, 4)));
  double previous = 0;
  for (int members : {2, 4, 8, 16}) {
    const double error = vibrated(beam(Beam::cantilever, members), 1).modes[0].omega - exact;
    EXPECT_GT(error, 0.0) << members;  // a conforming element with consistent mass is too stiff
    if (previous > 0) {
      EXPECT_NEAR(std::log2(previous / error), 4.0, 0.15) << members;
    }
    previous = error;
  }
}

// A portal of height h on massless columns fixed at their feet, its beam
// rigid, a mass M at each knee: in-plane the knees sway together against
// two columns held from turning at the top, 12 EIz/h³ each, so
// ω² = 2 · 12 EIz/h³ / 2M. That mode moves all the mass along X (ratio 1).
// The columns do not shorten and the beam does not bend: a millionth of the
// columns' stiffness is left to them, and that share to ω. With all the mass
// on free joints the ratios of all the modes add up to 1 in every direction.
TEST(Vibration, portal_sways_on_its_columns) {
  const double h = 4, span = 6, M = 3;
  fe::Structure s = portal(h, span, 1);
  s.members[0].Iy = s.members[2].Iy = 4 * I;  // out of the plane stiffer: the in-plane sway comes first
  s.members[1].Iy = s.members[1].Iz = 1e6 * I;
  for (fe::Member& member : s.members) member.A = 1e6 * A;
  s.masses = {{1, M}, {2, M}};
  const fe::Vibration v = vibrated(s, 12);
  ASSERT_EQ(v.modes.size(), 6u);  // two joints' translations carry mass
  EXPECT_NEAR(v.modes[0].omega, std::sqrt(12 * EI / (M * h * h * h)), 1e-6 * v.modes[0].omega);
  EXPECT_NEAR(v.modes[0].participation[0], 1.0, 1e-6);
  for (int d = 0; d < 3; ++d) {
    double sum = 0;
    for (const fe::VibrationMode& mode : v.modes) sum += mode.participation[d];
    EXPECT_NEAR(sum, 1.0, 1e-9) << d;
  }
  ASSERT_EQ(v.warnings.size(), 4u);  // three massless members, and fewer modes than asked
  EXPECT_EQ(v.warnings.back().kind, "few_modes");
}

// The mirror about x = span/2 takes (ux, uy, uz, rx, ry, rz) at joint j to
// (−ux, uy, uz, rx, −ry, −rz) at its image; each mode of the symmetric
// portal is its own image (symmetric) or its negative (antisymmetric).
TEST(Vibration, modes_of_a_symmetric_portal_are_symmetric_or_antisymmetric) {
  fe::Structure s = portal(4, 6, 4);
  for (fe::Member& member : s.members) member.density = RHO;
  const fe::Vibration v = vibrated(s, 8);
  const int last = last_joint(s);
  constexpr double MIRROR[6] = {-1, 1, 1, 1, -1, -1};
  int symmetric = 0, antisymmetric = 0;
  for (const fe::VibrationMode& mode : v.modes) {
    double as_symmetric = 0, as_antisymmetric = 0;
    for (int j = 0; j <= last; ++j)
      for (int c = 0; c < 6; ++c) {
        const double image = MIRROR[c] * mode.shape.joint_u[j][c];
        as_symmetric = std::max(as_symmetric, std::abs(mode.shape.joint_u[last - j][c] - image));
        as_antisymmetric = std::max(as_antisymmetric, std::abs(mode.shape.joint_u[last - j][c] + image));
      }
    EXPECT_LT(std::min(as_symmetric, as_antisymmetric), 1e-8) << mode.frequency;
    (as_symmetric < as_antisymmetric ? symmetric : antisymmetric)++;
  }
  EXPECT_GT(symmetric, 0);
  EXPECT_GT(antisymmetric, 0);
}

// On 288 unknowns the Lanczos iteration, checked by its Sturm count, gives
// the dense solver's frequencies.
TEST(Vibration, lanczos_agrees_with_the_dense_solver_on_a_building) {
  const fe::Structure s = small_building(3, 3);
  const fe::Vibration lanczos = vibrated(s, 8, fe::EigenMethod::lanczos);
  const fe::Vibration dense = vibrated(s, 8, fe::EigenMethod::dense);
  ASSERT_EQ(lanczos.modes.size(), dense.modes.size());
  for (std::size_t k = 0; k < dense.modes.size(); ++k)
    EXPECT_NEAR(lanczos.modes[k].omega, dense.modes[k].omega, 1e-9 * dense.modes[k].omega) << k;
  EXPECT_EQ(lanczos.eigen.unknowns, 288);
  EXPECT_EQ(lanczos.eigen.sturm_count, dense.eigen.sturm_count);
}

struct Refusal {
  const char* name;
  void (*change)(fe::Structure&, fe::ModeOptions&);
  const char* message;
};

std::ostream& operator<<(std::ostream& out, const Refusal& r) { return out << r.name; }

const Refusal REFUSALS[] = {
    {"no_density",
     [](fe::Structure& s, fe::ModeOptions&) {
       for (fe::Member& member : s.members) member.density = 0;
     },
     "the structure has no mass that moves: give the members' materials a density (mass per volume) or the "
     "joints masses"},
    {"mass_only_on_the_support",
     [](fe::Structure& s, fe::ModeOptions&) {
       for (fe::Member& member : s.members) member.density = 0;
       s.masses = {{0, 5.0}};
     },
     "the structure has no mass that moves: give the members' materials a density (mass per volume) or the "
     "joints masses"},
    {"negative_mass",
     [](fe::Structure& s, fe::ModeOptions&) {
       s.masses = {{4, -1.0}};
     },
     "the mass at joint \"J4\" must not be negative"},
    {"mass_at_no_joint",
     [](fe::Structure& s, fe::ModeOptions&) {
       s.masses = {{9, 1.0}};
     },
     "a mass at a joint that is not defined"},
    // 5 joints, the first fixed: 24 unknowns
    {"more_modes_than_unknowns", [](fe::Structure&, fe::ModeOptions& o) { o.modes = 25; },
     "25 modes asked, but the structure has only 24 unknowns"},
};

class VibrationRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(VibrationRefusal, says_why) {
  fe::Structure s = beam(Beam::cantilever, 4);
  fe::ModeOptions options;
  GetParam().change(s, options);
  try {
    fe::natural_modes(s, options);
    FAIL() << "not refused";
  } catch (const fe::StructureError& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, VibrationRefusal, ::testing::ValuesIn(REFUSALS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
