// Plausibility warnings: each shows on a structure made to have the fault,
// and a sound structure shows none.
#include "companion/frame_engine/warnings.h"
#include "tests/frame_engine/fixture.h"

namespace {

using namespace engine_test;

// A steel cantilever in kN and m: E = 2.1e8 kN/m² (2.1e11 Pa), G = 8.1e7,
// A = 5e-3 m², I = 1e-5 m⁴ both ways (Iy = Iz), L = 4, 1 kN at the tip: it bends
// PL³/3EI = 1e-5 · 64/3 / 2.1 ≈ 0.01 m, 1/400 of its length.
fe::Structure steel_cantilever() {
  fe::Structure s = line({0, 4});
  s.units = {"kN", "m"};
  fe::Member& m = s.members[0];
  m.E = 2.1e8, m.G = 8.1e7, m.A = 5e-3, m.Jt = 2e-5, m.Iy = 1e-5, m.Iz = 1e-5;
  s.supports = {fixed(0)};
  only_case(s).joint_loads.push_back({1, {0, 0, -1}, {}});
  return s;
}

struct Plausibility {
  const char* name;
  void (*spoil)(fe::Structure&);
  const char* kind;
  const char* text;  // a part of the warning
};

std::ostream& operator<<(std::ostream& out, const Plausibility& p) { return out << p.name; }

const Plausibility CASES[] = {
    // E in kN/cm² given as if in kN/m²: 2.1e4 kN/m² = 2.1e7 Pa
    {"modulus_in_other_units", [](fe::Structure& s) { s.members[0].E = 2.1e4; }, "modulus",
     "E = 2.1e+04 kN/m² (2.1e+07 Pa) of members \"0-1\" is far outside"},
    {"shear_modulus_in_other_units", [](fe::Structure& s) { s.members[0].G = 8.1e10; }, "modulus",
     "G = 8.1e+10 kN/m²"},
    // a second member hangs from the tip, its far end free and unloaded
    {"forgotten_support",
     [](fe::Structure& s) {
       s.joints.push_back({"loose", {4, 3, 0}});
       s.members.push_back(s.members[0]);
       s.members[1].name = "stub";
       s.members[1].from = 1;
       s.members[1].to = 2;
     },
     "free_end", "joints \"loose\" each end a single member, with no support and no load"},
    // Iz 20 times Iy with roll 0
    {"strong_axis_turned", [](fe::Structure& s) { s.members[0].Iz = 2e-4; }, "strong_axis",
     "members \"0-1\" have Iy and Iz more than 10 times apart and roll 0"},
    // I 1000 times smaller: the tip moves 10 m, 2.5 times the length
    {"large_displacement", [](fe::Structure& s) { s.members[0].Iy = s.members[0].Iz = 1e-8; },
     "large_displacement", "\"default\": joint \"J1\" moves"},
};

class Warned : public testing::TestWithParam<Plausibility> {};

TEST_P(Warned, the_structure_is_solved_and_the_fault_named) {
  fe::Structure s = steel_cantilever();
  GetParam().spoil(s);
  const fe::Solution solution = solved(s);
  bool found = false;
  for (const fe::Warning& w : solution.warnings)
    if (w.kind == GetParam().kind) {
      found = true;
      EXPECT_NE(w.text.find(GetParam().text), std::string::npos) << w.text;
    }
  EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(Faults, Warned, testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Warnings, a_sound_structure_has_none) {
  const fe::Solution solution = solved(steel_cantilever());
  for (const fe::Warning& w : solution.warnings) ADD_FAILURE() << w.kind << ": " << w.text;
}

// Units the table does not know leave the moduli unchecked.
TEST(Warnings, unknown_units_are_not_judged) {
  fe::Structure s = steel_cantilever();
  s.units = {"furlong-force", "furlong"};
  s.members[0].E = 1.0;
  for (const fe::Warning& w : solved(s).warnings) EXPECT_NE(w.kind, "modulus") << w.text;
}

}  // namespace
