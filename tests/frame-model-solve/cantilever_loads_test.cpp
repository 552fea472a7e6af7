// A cantilever under every kind of load, one load case each, solved end to
// end. Along X from A (fixed) to B, L = 400 cm, I20 in steel: loads along
// -Z bend it in x'z' about y' (EIy = 2.1E6 · 1840 = 3.864E9 kg·cm²).
//
// Expected values by the unit-load method on the Euler-Bernoulli cantilever
// (no shear deformation): a unit load at x bends the tip down by
// x²(3L - x)/(6EI) and turns it by x²/(2EI). A load q(x) = c0 + c1 x over
// [a, b] therefore moves the tip by
//   δ = ∫ q x²(3L - x)/(6EI) = [L c0 x³ + (3L c1 - c0) x⁴/4 - c1 x⁵/5]/(6EI) from a to b,
//   θ = ∫ q x²/(2EI)         = [c0 x³/3 + c1 x⁴/4]/(2EI),
// and the support carries Fz = ∫ q and My = -∫ q x = -[c0 x²/2 + c1 x³/3].
// A couple M0 about +Y at a turns [0, a] by M0 a/EI: uz(L) = -M0 a (2L - a)/(2EI).
// A torque T at a twists the tip by T a/(G Jt); an axial load w along X
// stretches it by w L²/(2EA). A rotation θy of the support moves the tip by
// uz = -θy L (uz = -θy x for a turn about +Y).
#include <gtest/gtest.h>

#include <array>

#include "tests/frame-model-solve/solve_fixture.h"

namespace {

using namespace solvetest;

constexpr double L = 400.0, EI = E * IY;

struct Stretch {
  double c0, c1, a, b;  // q(x) = c0 + c1 x on [a, b], downward
  double tip_deflection() const {
    const auto F = [&](double x) {
      return (L * c0 * x * x * x + (3 * L * c1 - c0) * x * x * x * x / 4 - c1 * x * x * x * x * x / 5) /
             (6 * EI);
    };
    return F(b) - F(a);
  }
  double tip_rotation() const {
    const auto F = [&](double x) { return (c0 * x * x * x / 3 + c1 * x * x * x * x / 4) / (2 * EI); };
    return F(b) - F(a);
  }
  double force() const { return c0 * (b - a) + c1 * (b * b - a * a) / 2; }
  double moment() const { return c0 * (b * b - a * a) / 2 + c1 * (b * b * b - a * a * a) / 3; }
};

// w1 at a to w2 at b
Stretch linear(double w1, double w2, double a, double b) {
  const double c1 = (w2 - w1) / (b - a);
  return {w1 - c1 * a, c1, a, b};
}

using Six = std::array<double, 6>;

struct LoadCase {
  const char* name;
  std::string loads;  // the keys of the case, after its name
  Six tip;            // the displacement of B
  Six reaction;       // at A
  // Where no force is expected: the force that would hold the tip's move,
  // 3 EI/L³ u (moments times L), to whose 1E-9 the reaction is zero.
  double held_force = 0;
};

Six bent(const Stretch& s) { return {0, 0, -s.tip_deflection(), 0, s.tip_rotation(), 0}; }
Six carried(const Stretch& s) { return {0, 0, s.force(), 0, -s.moment(), 0}; }

constexpr double P = 1000, W = 10, A_AT = 250, M0 = 50000, T = 3000, RHO = 0.00785, WX = 2;

const std::vector<LoadCase> CASES = {
    {"tip_force",
     "loads = [{ joint = \"B\", F = [0, 0, -1000] }]",
     {0, 0, -P* L* L* L / (3 * EI), 0, P* L* L / (2 * EI), 0},
     {0, 0, P, 0, -P* L, 0}},
    {"uniform", "member_loads = [{ member = \"m\", w = [0, 0, -10] }]", bent(linear(W, W, 0, L)),
     carried(linear(W, W, 0, L))},
    {"partial", "member_loads = [{ member = \"m\", w = [0, 0, -10], from = 100, to = 300 }]",
     bent(linear(W, W, 100, 300)), carried(linear(W, W, 100, 300))},
    {"trapezoid",
     "member_loads = [{ member = \"m\", w = [0, 0, -5], w_end = [0, 0, -15], from = 100, to = 300 }]",
     bent(linear(5, 15, 100, 300)), carried(linear(5, 15, 100, 300))},
    {"local_triangle",
     "member_loads = [{ member = \"m\", w = [0, 0, 0], w_end = [0, 0, -12], local = true }]",
     bent(linear(0, 12, 0, L)), carried(linear(0, 12, 0, L))},
    {"point_force",
     "member_point_loads = [{ member = \"m\", at = 250, F = [0, 0, -1000] }]",
     {0, 0, -P* A_AT* A_AT*(3 * L - A_AT) / (6 * EI), 0, P* A_AT* A_AT / (2 * EI), 0},
     {0, 0, P, 0, -P* A_AT, 0}},
    {"point_couple",
     "member_point_loads = [{ member = \"m\", at = 250, M = [0, 50000, 0] }]",
     {0, 0, -M0* A_AT*(2 * L - A_AT) / (2 * EI), 0, M0* A_AT / EI, 0},
     {0, 0, 0, 0, -M0, 0}},
    {"point_torque",
     "member_point_loads = [{ member = \"m\", at = 250, M = [3000, 0, 0] }]",
     {0, 0, 0, T* A_AT / (G * JT), 0, 0},
     {0, 0, 0, -T, 0, 0}},
    {"self_weight", "gravity = [0, 0, -1]", bent(linear(RHO* A, RHO* A, 0, L)),
     carried(linear(RHO* A, RHO* A, 0, L))},
    {"axial",
     "member_loads = [{ member = \"m\", w = [2, 0, 0] }]",
     {WX * L * L / (2 * E * A), 0, 0, 0, 0, 0},
     {-WX * L, 0, 0, 0, 0, 0}},
    {"settlement",
     "settlements = [{ joint = \"A\", uz = -0.5, ry = 0.001 }]",
     {0, 0, -0.5 - 0.001 * L, 0, 0.001, 0},
     {0, 0, 0, 0, 0, 0},
     3 * EI / (L * L * L) * 0.9},
};

std::string cantilever_model() {
  std::string text = testutil::UNITS_KG_CM + testutil::STEEL + "density = 0.00785\n" + testutil::I20 +
                     "[joints]\nA = [0, 0, 0]\nB = [400, 0, 0]\n" + member("m", "A", "B") +
                     "[supports]\nA = \"fixed\"\n";
  for (const LoadCase& c : CASES)
    text += "[[cases]]\nname = \"" + std::string(c.name) + "\"\n" + c.loads + "\n";
  return text;
}

// Each half (translations or forces, rotations or moments) to 1E-9 of its
// largest expected size, or of `floor` (moments: floor L).
void expect_six(const json& actual, const Six& expected, const std::string& what, double floor = 0) {
  for (int half = 0; half < 2; ++half) {
    double size = half == 0 ? floor : floor * L;
    for (int k = 3 * half; k < 3 * half + 3; ++k) size = std::max(size, std::abs(expected[k]));
    const double tolerance = std::max(1e-9 * size, 1e-12);
    for (int k = 3 * half; k < 3 * half + 3; ++k)
      EXPECT_NEAR(actual[k].get<double>(), expected[k], tolerance) << what << " component " << k;
  }
}

class CantileverSolve : public testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = new SolveRun(solve(cantilever_model())); }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static SolveRun* run_;
};
SolveRun* CantileverSolve::run_ = nullptr;

TEST_F(CantileverSolve, every_load_kind_moves_the_tip_and_loads_the_support_as_the_unit_load_method_says) {
  ASSERT_EQ(run_->child.status, 0) << run_->child.err;
  for (const LoadCase& c : CASES) {
    const json& r = run_->doc["cases"][c.name];
    expect_six(r["joints"]["B"]["u"], c.tip, std::string(c.name) + " tip");
    expect_six(r["reactions"]["A"], c.reaction, std::string(c.name) + " reaction", c.held_force);
    if (c.held_force == 0) {
      EXPECT_LT(r["equilibrium"]["relative"].get<double>(), 1e-10) << c.name;
    }
    EXPECT_TRUE(r["equilibrium"]["holds"].get<bool>()) << c.name;
  }
}

// The moment on the +x' face of the cut at x is that of the loads beyond it:
// My(x) = ∫ q(s) (s - x) ds over s > x (a downward load turns the cut face
// about +Y); the shear Vz(x) = -∫ q(s) ds there.
TEST_F(CantileverSolve, stations_hold_the_moment_and_shear_of_the_loads_beyond_each_cut) {
  const Stretch partial = linear(W, W, 100, 300), trapezoid = linear(5, 15, 100, 300);
  for (const auto& [name, s] : {std::pair{"partial", partial}, std::pair{"trapezoid", trapezoid}}) {
    const json& stations = run_->doc["cases"][name]["members"]["m"]["stations"];
    ASSERT_GE(stations.size(), 11u) << name;
    for (const json& station : stations) {
      const double x = station["x"].get<double>();
      const Stretch beyond{s.c0, s.c1, std::clamp(x, s.a, s.b), s.b};
      const double moment = beyond.moment() - x * beyond.force();  // ∫ q s - x ∫ q
      EXPECT_NEAR(station["My"].get<double>(), moment, 1e-9 * s.moment()) << name << " x = " << x;
      EXPECT_NEAR(station["Vz"].get<double>(), -beyond.force(), 1e-9 * s.force()) << name << " x = " << x;
    }
  }
}

TEST_F(CantileverSolve, a_point_load_has_a_station_on_each_side_with_the_jump_of_its_force) {
  const json& stations = run_->doc["cases"]["point_force"]["members"]["m"]["stations"];
  std::vector<double> shear_at_load;
  for (const json& station : stations)
    if (std::abs(station["x"].get<double>() - A_AT) < 1e-9)
      shear_at_load.push_back(station["Vz"].get<double>());
  // left of the load the whole P is beyond the cut (Vz = -P), right of it none
  ASSERT_EQ(shear_at_load.size(), 2u);
  EXPECT_NEAR(shear_at_load[0], -P, 1e-9 * P);
  EXPECT_NEAR(shear_at_load[1], 0.0, 1e-9 * P);
}

// Under the uniform load the deflection is w x²(6L² - 4Lx + x²)/(24EI); its
// largest distance from the chord through the ends is found here by a dense
// search of that closed form.
TEST_F(CantileverSolve, largest_deflection_from_the_chord_is_where_the_closed_form_puts_it) {
  const auto w = [](double x) { return W * x * x * (6 * L * L - 4 * L * x + x * x) / (24 * EI); };
  double best = 0, at = 0;
  for (int k = 0; k <= 400000; ++k) {
    const double x = L * k / 400000.0, off = w(x) - x / L * w(L);
    if (std::abs(off) > best) best = std::abs(off), at = x;
  }
  const json& chord = run_->doc["cases"]["uniform"]["members"]["m"]["chord_deflection"];
  EXPECT_NEAR(chord["value"].get<double>(), best, 1e-9 * best);
  EXPECT_NEAR(chord["x"].get<double>(), at, 1e-3);
  // the greatest moment is at the support, w L² / 2
  const json& my = run_->doc["cases"]["uniform"]["members"]["m"]["extremes"]["My"];
  EXPECT_NEAR(my["greatest"].get<double>(), W * L * L / 2, 1e-9 * W * L * L);
  EXPECT_EQ(my["greatest_x"].get<double>(), 0.0);
}

}  // namespace
