// frame-model check on hand-written decks: what it finds, in its own words,
// and exit 1 for every fault.
#include <gtest/gtest.h>

#include "tests/run_child.h"

namespace {

// A cantilever along X: NEQ, rod count, the angles, the code line and the
// loads can be replaced one at a time.
struct DeckParts {
  // NEQ, then the number of rods. NEQ also fixes how many values `loads` must hold, so a case that
  // changes it changes `loads` too, unless the count itself is the fault under test.
  std::string counts = "6 1";
  std::string lengths = "250";
  // Degrees, three each for x', y' and z' against X, Y and Z. The fifth is y' against Y and the
  // ninth z' against Z, which is why the triad cases alter those two.
  std::string angles = "0 90 90 90 0 90 90 90 0";
  // Six code numbers for the start of the rod, then six for its end. A 0 gives the component no
  // unknown, so the start is held and the end carries unknowns 1 to 6.
  std::string codes = "0 0 0 0 0 0 1 2 3 4 5 6";
  // One value per unknown, in order: -100 acts on unknown 2, the end's second component.
  std::string loads = "0 -100 0 0 0 0";
};

std::string deck(const DeckParts& p) {
  // The order of the groups is the deck's format: values are told apart by position alone. With
  // one rod, each per-rod group is a single line, so a case with more rods would need more than a
  // new count to be a complete deck.
  return "Cantilever\r\n" + p.counts + "\r\n2.1E6\r\n20\r\n8.1E5\r\n" + p.lengths + "\r\n" + p.angles +
         "\r\n3.5 900 150\r\n" + p.codes + "\r\n" + p.loads + "\r\n";
}

struct CheckCase {
  const char* name;
  DeckParts parts;
  int status;
  std::vector<std::string> lines;  // each must appear in the output
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name instead
// of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const CheckCase& c) { return out << c.name; }

class Check : public testing::TestWithParam<CheckCase> {};

TEST_P(Check, reports_what_the_deck_would_do) {
  const CheckCase& c = GetParam();
  testutil::ScratchDir dir;
  dir.write("VORLP0.DAT", deck(c.parts));
  const testutil::ChildResult run = testutil::run_child(FRAME_MODEL_EXE, {"check", "VORLP0.DAT"}, dir.path());
  EXPECT_EQ(run.status, c.status) << run.out << run.err;
  // The added line break ties the match to the end of an output line, but text may stand before
  // it, and further faults in the output do not fail the test. The exit status is what separates a
  // clean deck from a faulty one.
  for (const std::string& line : c.lines)
    EXPECT_NE(run.out.find(line + "\n"), std::string::npos) << line << "\n" << run.out;
}

// Starts from the sound cantilever, so a case spells out just what differs. The parameter is a
// plain function pointer: a lambda with captures does not convert to it.
DeckParts with(void (*change)(DeckParts&)) {
  DeckParts parts;
  change(parts);
  return parts;
}

// One change can bring several faults: putting 7 in place of 6 at code position 12 is out of range
// and also leaves unknown 6 without a rod. Turning the ninth angle to 180 reverses z' but keeps it
// a unit vector normal to the others, so the 1.5E-07 deviation stays and the handedness alone is
// wrong.
INSTANTIATE_TEST_SUITE_P(
    Decks, Check,
    testing::Values(
        CheckCase{"clean_cantilever",
                  {},
                  0,
                  {"NEQ = 6, NROD = 1", "capacities: 1 of 30 rods, 6 of 100 unknowns: held",
                   // typing 90 gives cosines of 7.5E-08, so x'.y' = 2 x 7.5E-08 = 1.5E-07
                   "rod 1: right-handed orthonormal triad (largest entry of lambda lambda^T - I: 1.5E-07)",
                   "code numbers: all within 0 .. 6", "JH = 5, MM = 21 (band store 21 of 5100)",
                   "unknowns: every one is used by a rod", "loads: every loaded unknown has stiffness",
                   "mechanism: none (the stiffness has full rank 6)", "clean"}},
        // |y'|^2 - 1 = cos^2(10 deg) - 1 = -sin^2(10 deg) = -0.0302
        CheckCase{"axes_not_orthonormal",
                  with([](DeckParts& p) { p.angles = "0 90 90 90 10 90 90 90 0"; }),
                  1,
                  {"fault: rod 1: the nine angles do not give an orthonormal triad (largest entry of lambda "
                   "lambda^T - I: "
                   "3.0E-02)",
                   "1 fault(s) found"}},
        CheckCase{"axes_left_handed",
                  with([](DeckParts& p) { p.angles = "0 90 90 90 0 90 90 90 180"; }),
                  1,
                  {"fault: rod 1: the nine angles give a left-handed triad (z' = -x' x y') (largest entry of "
                   "lambda "
                   "lambda^T - I: 1.5E-07)"}},
        // 1E+20 degrees is 1.7E+18 radians, beyond pi x 2^52 = 1.4E+16
        CheckCase{"angle_beyond_the_solver_cosine",
                  with([](DeckParts& p) { p.angles = "0 90 90 90 0 90 90 90 1E20"; }),
                  1,
                  {"fault: rod 1, angle 9: 1e+20 degrees is beyond the solver's cosine (it stops with a "
                   "run-time error)"}},
        CheckCase{"code_number_above_NEQ",
                  with([](DeckParts& p) { p.codes = "0 0 0 0 0 0 1 2 3 4 5 7"; }),
                  1,
                  {"fault: rod 1, code position 12: code number 7 is outside 0 .. NEQ = 6",
                   "fault: unknown 6: no rod uses it"}},
        CheckCase{"negative_code_number",
                  with([](DeckParts& p) { p.codes = "0 0 0 0 0 -1 1 2 3 4 5 6"; }),
                  1,
                  {"fault: rod 1, code position 6: code number -1 is outside 0 .. NEQ = 6"}},
        CheckCase{
            "unknown_no_rod_uses_with_a_load",
            with([](DeckParts& p) {
              // NEQ grows to 7 while the codes still stop at 6, so no rod gives unknown 7 any
              // stiffness.
              p.counts = "7 1";
              p.loads = "0 -100 0 0 0 0 5";
            }),
            1,
            {"fault: unknown 7: no rod uses it", "fault: unknown 7: carries a load but no stiffness",
             "fault: the structure is a mechanism: unknown 7 is free to move (the stiffness is singular)"}},
        // no code number is 0: the rod floats free
        CheckCase{"mechanism_without_supports",
                  with([](DeckParts& p) {
                    p.counts = "12 1";
                    // The codes of the one rod span 1 to 12, hence JH = 12 - 1 = 11, and the full
                    // triangle takes 12 x 13 / 2 = 78 places.
                    p.codes = "1 2 3 4 5 6 7 8 9 10 11 12";
                    // The load of -100 moves from place 2 to place 8, since the end's second
                    // component is now unknown 8.
                    p.loads = "0 0 0 0 0 0 0 -100 0 0 0 0";
                  }),
                  1,
                  {"JH = 11, MM = 78 (band store 78 of 5100)"}},
        CheckCase{"zero_length",
                  with([](DeckParts& p) { p.lengths = "0"; }),
                  1,
                  {"fault: rod 1: length 0 is not positive"}},
        CheckCase{"more_than_30_rods",
                  with([](DeckParts& p) { p.counts = "6 31"; }),
                  1,
                  {"fault: NROD = 31: the solver takes 1 to 30 rods"}},
        CheckCase{"more_than_100_unknowns",
                  with([](DeckParts& p) { p.counts = "101 1"; }),
                  1,
                  {"fault: NEQ = 101: the solver takes at most 100 unknowns"}},
        CheckCase{"a_single_unknown",
                  with([](DeckParts& p) {
                    p.counts = "1 1";
                    // The codes and the load shrink with NEQ, so the deck stays consistent and the
                    // count is what gets reported.
                    p.codes = "0 0 0 0 0 0 0 1 0 0 0 0";
                    p.loads = "-100";
                  }),
                  1,
                  {"fault: NEQ = 1: the solver needs at least 2 unknowns"}}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// A floating rod has several free motions, so the number of the unknown named is left open: the
// expected text stops before it and has no line break.
TEST(Check, the_mechanism_names_a_free_unknown) {
  testutil::ScratchDir dir;
  dir.write("VORLP0.DAT", deck(with([](DeckParts& p) {
              p.counts = "12 1";
              p.codes = "1 2 3 4 5 6 7 8 9 10 11 12";
              p.loads = "0 0 0 0 0 0 0 -100 0 0 0 0";
            })));
  const testutil::ChildResult run = testutil::run_child(FRAME_MODEL_EXE, {"check", "VORLP0.DAT"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("fault: the structure is a mechanism: unknown "), std::string::npos) << run.out;
}

// Holds the whole file as bytes instead of DeckParts, because these decks break off or fail while
// being read.
struct Unreadable {
  const char* name;
  std::string bytes;
  std::string message;
};

std::ostream& operator<<(std::ostream& out, const Unreadable& c) { return out << c.name; }

class CheckUnreadable : public testing::TestWithParam<Unreadable> {};

TEST_P(CheckUnreadable, exits_1_naming_the_group) {
  testutil::ScratchDir dir;
  dir.write("VORLP0.DAT", GetParam().bytes);
  const testutil::ChildResult run = testutil::run_child(FRAME_MODEL_EXE, {"check", "VORLP0.DAT"}, dir.path());
  EXPECT_EQ(run.status, 1);
  // The whole error output must match, so a second message would fail the test. Read errors come
  // on the error stream, while the faults of a readable deck are looked for in the standard
  // output.
  EXPECT_EQ(run.err, "frame-model: VORLP0.DAT: " + GetParam().message + "\n");
}

// Each deck is sound up to the group its message names. The code number 40000 exceeds 32767, the
// largest signed 16-bit value, and stops the reading, whereas a 7 with NEQ = 6 is read and then
// reported as a fault.
INSTANTIATE_TEST_SUITE_P(
    Decks, CheckUnreadable,
    testing::Values(
        Unreadable{"letters_for_a_modulus", "T\r\n6 1\r\nsteel\r\n",
                   "Young's moduli: a value is not a number"},
        Unreadable{"file_ends_in_the_angles", "T\r\n6 1\r\n1\r\n1\r\n1\r\n1\r\n0 90 90\r\n",
                   "axis angles: the file ends inside it"},
        Unreadable{
            "code_number_beyond_16_bits",
            "T\r\n6 1\r\n1\r\n1\r\n1\r\n1\r\n0 90 90 90 0 90 90 90 0\r\n1 1 1\r\n0 0 0 0 0 0 1 2 3 4 5 "
            "40000\r\n",
            "code numbers of rod 1: a whole number is out of range"},
        Unreadable{"empty_file", "", "the title line is missing"}),
    [](const testing::TestParamInfo<Unreadable>& info) { return std::string(info.param.name); });

}  // namespace
