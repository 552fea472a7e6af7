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

// A steel portal in the XZ plane, kN and m: columns 3 high, a beam 6 long,
// feet fixed, 10 kN sideways at the left top; an I-section with Iy 16 Iz.
fe::Structure steel_portal(double column_roll) {
  fe::Structure s;
  s.units = {"kN", "m"};
  s.joints = {{"A", {0, 0, 0}}, {"B", {0, 0, 3}}, {"C", {6, 0, 3}}, {"D", {6, 0, 0}}};
  s.members = {member(0, 1, "col1"), member(1, 2, "beam"), member(3, 2, "col2")};
  for (fe::Member& m : s.members) {
    m.E = 2.1e8, m.G = 8.1e7, m.A = 3.35e-3, m.Jt = 7e-8, m.Iy = 1.84e-5, m.Iz = 1.15e-6;
    if (m.name != "beam") m.roll = column_roll;
  }
  s.supports = {fixed(0), fixed(3)};
  only_case(s).joint_loads.push_back({1, {10, 0, 0}, {}});
  return s;
}

std::vector<std::string> kinds_of(const fe::Solution& solution) {
  std::vector<std::string> kinds;
  for (const fe::Warning& w : solution.warnings) kinds.push_back(w.kind + ": " + w.text);
  return kinds;
}

// The beam at roll 0 has its strong axis Iy vertical, as beams do; columns
// turned by 90 bend in the frame's plane about Iy: nothing to say.
TEST(Warnings, a_portal_with_its_strong_axes_in_its_plane_has_none) {
  EXPECT_EQ(kinds_of(solved(steel_portal(90))), std::vector<std::string>{});
}

// Columns left at roll 0 bend in the XZ plane about z', the weak axis.
TEST(Warnings, columns_of_a_plane_frame_left_at_roll_0_are_named) {
  const std::vector<std::string> kinds = kinds_of(solved(steel_portal(0)));
  ASSERT_EQ(kinds.size(), 1u);
  EXPECT_NE(kinds[0].find("strong_axis: members \"col1\", \"col2\" have Iy and Iz"), std::string::npos)
      << kinds[0];
}

// A cantilever whose tip carries nothing but the member's own distributed
// load is free by intent.
TEST(Warnings, a_cantilever_tip_under_a_member_load_is_not_a_free_end) {
  fe::Structure s = steel_cantilever();
  only_case(s).joint_loads.clear();
  fe::DistributedLoad w;
  w.member = 0;
  w.w = {0, 0, -1};
  only_case(s).member_loads.push_back(w);
  for (const fe::Warning& warning : solved(s).warnings) EXPECT_NE(warning.kind, "free_end") << warning.text;
}

// Units the table does not know leave the moduli unchecked.
TEST(Warnings, unknown_units_are_not_judged) {
  fe::Structure s = steel_cantilever();
  s.units = {"furlong-force", "furlong"};
  s.members[0].E = 1.0;
  for (const fe::Warning& w : solved(s).warnings) EXPECT_NE(w.kind, "modulus") << w.text;
}

}  // namespace
