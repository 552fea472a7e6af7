// What the engine refuses, and the message that names the fault.
#include "companion/frame_engine/structure_error.h"
#include "tests/frame_engine/fixture.h"

namespace {

using namespace engine_test;

struct Refusal {
  const char* name;
  void (*spoil)(fe::Structure&);
  const char* message;  // a part of the message
};

std::ostream& operator<<(std::ostream& out, const Refusal& r) { return out << r.name; }

// A beam J0–J1–J2 along X, built in at J0, loaded at J2.
fe::Structure beam() {
  fe::Structure s = line({0, 4, 8});
  s.supports = {fixed(0)};
  only_case(s).joint_loads.push_back({2, {0, -1, 0}, {}});
  return s;
}

const Refusal REFUSALS[] = {
    {"no_support", [](fe::Structure& s) { s.supports.clear(); }, "the structure is a mechanism: joint \"J"},
    {"unconnected_joint",
     [](fe::Structure& s) {
       s.joints.push_back({"lost", {3, 3, 3}});
     },
     "nothing holds joint \"lost\" ux (no member, spring or support acts on it)"},
    // hinges on both sides of J1 and a roller at J2 (its twist held, which the
    // hinged member no longer holds): J1 drops freely
    {"collinear_hinges",
     [](fe::Structure& s) {
       s.supports = {holding(0, {true, true, true, true, false, false}),
                     holding(2, {false, true, true, true, false, false})};
       s.members[0].release = fe::Release::end;
       s.members[1].release = fe::Release::start;
     },
     "the structure is a mechanism: joint \"J1\" u"},
    {"moment_on_a_hinged_joint",
     [](fe::Structure& s) {
       s.members[0].release = fe::Release::end;
       s.members[1].release = fe::Release::start;
       s.supports.push_back(fixed(2));
       only_case(s).joint_loads.push_back({1, {}, {0, 0, 5}});
     },
     "joint \"J1\" rz: a moment where every member is hinged: nothing holds it"},
    {"zero_length", [](fe::Structure& s) { s.joints[1].xyz = s.joints[0].xyz; },
     "member \"0-1\": its flexible part has no length"},
    {"towards_on_the_line",
     [](fe::Structure& s) {
       s.members[1].towards = fe::Vec3{20, 0, 0};
     },
     "member \"1-2\": the point of \"towards\" lies on the member's line"},
    {"negative_area", [](fe::Structure& s) { s.members[1].A = -1; },
     "member \"1-2\": A must be a positive number"},
    {"load_beyond_the_member",
     [](fe::Structure& s) {
       only_case(s).point_loads.push_back({1, 4.5, {0, 1, 0}, {}, false});
     },
     "case \"default\": a point load on member \"1-2\": at = 4.500000 is outside the member (length "
     "4.000000)"},
    {"stretch_backwards",
     [](fe::Structure& s) {
       fe::DistributedLoad w;
       w.member = 0;
       w.from = 3;
       w.to = 1;
       only_case(s).member_loads.push_back(w);
     },
     "\"to\" must lie beyond \"from\""},
    {"settlement_of_a_free_joint",
     [](fe::Structure& s) {
       only_case(s).settlements.push_back({2, fe::uy, 0.1});
     },
     "a settlement of joint \"J2\" uy, which no support fixes"},
    {"combination_of_no_case",
     [](fe::Structure& s) {
       s.combinations.push_back({"ULS", {{3, 1.0}}});
     },
     "combination \"ULS\": a case that is not defined"},
    {"two_supports_of_one_joint", [](fe::Structure& s) { s.supports.push_back(pinned(0)); },
     "support \"J0\": the joint has a support already"},
    {"negative_spring",
     [](fe::Structure& s) {
       s.supports.push_back({2, {}, {0, -5, 0, 0, 0, 0}});
     },
     "support \"J2\": the spring uy must not be negative"},
    {"torque_on_a_pin_ended_bar",
     [](fe::Structure& s) {
       s.members[1].release = fe::Release::both;
       s.supports.push_back(fixed(2));
       only_case(s).point_loads.push_back({1, 2, {}, {1, 0, 0}, true});
     },
     "a moment about x' on a member hinged at both ends: nothing holds it"},
};

class Refused : public testing::TestWithParam<Refusal> {};

TEST_P(Refused, with_a_message_naming_the_fault) {
  for (fe::SolverKind kind : {fe::SolverKind::simplicial_ldlt, fe::SolverKind::cholmod_supernodal}) {
    fe::Structure s = beam();
    GetParam().spoil(s);
    fe::SolveOptions options;
    options.solver = kind;
    try {
      fe::solve(s, options);
      ADD_FAILURE() << "solved";
    } catch (const fe::StructureError& e) {
      EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, Refused, testing::ValuesIn(REFUSALS),
                         [](const auto& info) { return std::string(info.param.name); });

// J1 between two hinges held only by a spring 1e-10 of the beam's stiffness:
// held, but so weakly that the engine warns and names it.
TEST(NearlyMechanism, a_very_weak_spring_is_warned_about) {
  fe::Structure s = beam();
  s.supports = {holding(0, {true, true, true, true, false, false}),
                holding(2, {true, true, true, true, false, false})};
  s.members[0].release = fe::Release::end;
  s.members[1].release = fe::Release::start;
  fe::Support spring{1, {}, {}};
  spring.spring[fe::uy] = 1e-10 * 12 * E * I / 64;
  spring.spring[fe::uz] = 1.0;
  s.supports.push_back(spring);
  const fe::Solution solution = fe::solve(s);
  ASSERT_FALSE(solution.warnings.empty());
  bool found = false;
  for (const fe::Warning& w : solution.warnings)
    if (w.kind == "nearly_mechanism") {
      found = true;
      EXPECT_NE(w.text.find("joint \"J1\" uy is held very weakly"), std::string::npos) << w.text;
    }
  EXPECT_TRUE(found);
}

}  // namespace
