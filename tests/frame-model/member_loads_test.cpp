// Member loads through the whole road: the deck carries their equivalent
// joint loads, frame solves it, and frame's end forces plus the map file's
// fixed-end forces give the textbook end forces of the span.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/run_child.h"
#include "tests/toml_fixture.h"

namespace {

using testutil::steel_member;

const std::string SPANS = testutil::STEEL + testutil::SECTION_S;

// The twelve end forces that frame prints for rod `rod`: the two lines after
// its heading, six fields (5X,I2,1X,E12.5) of 20 columns each.
std::vector<double> printed_end_forces(const std::string& report, int rod) {
  std::size_t pos = 0;
  for (int k = 0; k < rod; ++k) pos = report.find("[Kg,Kg*CM]", pos) + 1;
  std::vector<double> forces;
  for (int line = 0; line < 2; ++line) {
    pos = report.find("\r\n", pos) + 2;
    const std::string text = report.substr(pos, report.find("\r\n", pos) - pos);
    for (int field = 0; field < 6; ++field) forces.push_back(std::stod(text.substr(20 * field + 8, 12)));
  }
  return forces;
}

struct SpanCase {
  const char* name;
  std::string model;
  int rod;
  // N Vy Vz T My Mz at the start, then at the end, worked out by hand
  std::vector<double> expected;
};

std::ostream& operator<<(std::ostream& out, const SpanCase& c) { return out << c.name; }

class MemberLoad : public testing::TestWithParam<SpanCase> {};

TEST_P(MemberLoad, solver_end_forces_plus_fixed_end_forces_are_the_span_forces) {
  const SpanCase& c = GetParam();
  testutil::ScratchDir dir;
  dir.write("model.toml", SPANS + c.model);
  const testutil::ChildResult deck = testutil::run_child(FRAME_MODEL_EXE, {"deck", "model.toml"}, dir.path());
  ASSERT_EQ(deck.status, 0) << deck.err;
  ASSERT_EQ(testutil::run_child(FRAME_EXE, {}, dir.path(), "1 1\n").status, 0);
  const nlohmann::json map = nlohmann::json::parse(dir.read("frame-model.map.json"));
  const std::vector<double> solver = printed_end_forces(dir.read("VORLP0.RES"), c.rod);
  const std::vector<double> fixed_end = map["members"][c.rod - 1]["fixed_end"];
  for (int k = 0; k < 12; ++k) {
    // five printed digits of the largest force, 450000
    EXPECT_NEAR(solver[k] + fixed_end[k], c.expected[k], 2.0) << "position " << k + 1;
  }
}

// span 600 along X, w = 10 downwards: qz = -10 in member axes (z' = Z)
INSTANTIATE_TEST_SUITE_P(
    Spans, MemberLoad,
    testing::Values(
        // Two equal spans A-B-C, both loaded, B on a pin: by symmetry B does
        // not turn and each span is built in at both ends: the supports push up
        // wL/2 = 3000 at each end, with end moments wL^2/12 = 300000, -300000
        // at the start about y' and +300000 at the end.
        SpanCase{"built_in_both_ends",
                 "[joints]\nA = [0, 0, 0]\nB = [600, 0, 0]\nC = [1200, 0, 0]\n" +
                     steel_member("1", "A", "B", "s") + steel_member("2", "B", "C", "s") +
                     R"([supports]
A = "fixed"
B = "pinned"
C = "fixed"
[[member_loads]]
member = "1"
w = [0, 0, -10]
[[member_loads]]
member = "2"
w = [0, 0, -10]
)",
                 1,
                 {0, 0, 3000, 0, -300000, 0, 0, 0, 3000, 0, 300000, 0}},
        // Built in at A, hinged at B (the member's own hinge, B itself fixed):
        // the propped cantilever, 5wL/8 = 3750 and 3wL/8 = 2250 from the
        // supports, wL^2/8 = 450000 at A, nothing at the hinge.
        SpanCase{"built_in_and_hinged",
                 "[joints]\nA = [0, 0, 0]\nB = [600, 0, 0]\nC = [0, 0, 300]\n" +
                     steel_member("1", "A", "B", "s", "release = \"end\"\n") +
                     steel_member("2", "A", "C", "s") + R"([supports]
A = "fixed"
B = "fixed"
[[member_loads]]
member = "1"
w = [0, 0, -10]
)",
                 1,
                 {0, 0, 3750, 0, -450000, 0, 0, 0, 2250, 0, 0, 0}},
        // A pin-ended bar between two fixed joints (a cantilever column at A
        // keeps the deck's unknowns): a simply supported span, wL/2 = 3000 at
        // each end and no end moments; an axial load of 2 per length along x'
        // is held half by each end: -2 x 600 / 2 = -600.
        SpanCase{"pin_ended",
                 "[joints]\nA = [0, 0, 0]\nB = [600, 0, 0]\nC = [0, 0, 300]\n" +
                     steel_member("1", "A", "B", "s", "release = \"both\"\n") +
                     steel_member("2", "A", "C", "s") + R"([supports]
A = "fixed"
B = "fixed"
[[member_loads]]
member = "1"
w = [2, 0, -10]
)",
                 1,
                 {-600, 0, 3000, 0, 0, 0, -600, 0, 3000, 0, 0, 0}}),
    [](const testing::TestParamInfo<SpanCase>& info) { return std::string(info.param.name); });

}  // namespace
