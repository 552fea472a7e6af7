// Every model that frame-model deck refuses: exit 1, one message that names
// the item, and the folder left exactly as it was (an earlier deck kept, no
// map file, no temporary file).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/run_child.h"
#include "tests/toml_fixture.h"

namespace {

// Line 1 is empty, so that the members start on line 13.
const std::string MATERIALS = "\n" + testutil::STEEL + testutil::I20;

std::string member(const std::string& name, const std::string& from, const std::string& to,
                   const std::string& extra = "") {
  // The section name is fixed to I20, so the text before it must define I20. Cases that need
  // another section or material write the `[[members]]` table out by hand.
  return testutil::steel_member(name, from, to, "I20", extra + "\n");
}

// A chain of `count` members along X from joint J0, J0 fixed.
std::string chain(int count) {
  // `count` members give `count` free joints and so 6 x `count` unknowns. 16 members would give 96
  // and still fit the limit of 100; 17 give 102, the shortest chain that exceeds it. chain(31)
  // exceeds both limits, and its case expects the message about members.
  std::string text = MATERIALS + "[joints]\n";
  // One joint more than there are members: chain(2) writes J0 at x = 0, J1 at 100 and J2 at 200,
  // joined by m1 and m2.
  for (int j = 0; j <= count; ++j)
    text += "J" + std::to_string(j) + " = [" + std::to_string(100 * j) + ", 0, 0]\n";
  // Members count from 1 so that member m ends at joint m: m1 runs from J0 to J1, and the last one
  // ends at the last joint written above.
  for (int m = 1; m <= count; ++m)
    text += member("m" + std::to_string(m), "J" + std::to_string(m - 1), "J" + std::to_string(m));
  // The supports come last because a table header closes the table before it; a joint line after
  // this would be read as a support.
  return text + "[supports]\nJ0 = \"fixed\"\n";
}

const std::string COLUMN_JOINTS = "[joints]\nA = [0, 0, 0]\nB = [0, 0, 300]\n";
// Left open in the same way: `B = [...]` or `Q = "pinned"` appended directly after it becomes one
// more support. It therefore has to follow the members, and further `[[loads]]` or `[[cases]]`
// tables come after it.
const std::string FIXED_A = "[supports]\nA = \"fixed\"\n";

// One refused model and the text expected for it. The text is looked for anywhere in stderr, so a
// case may include the `model.toml:LINE: ` part to pin the line, or leave it out when only the
// wording matters.
struct Refusal {
  const char* name;
  std::string model;
  std::string message;  // what stderr holds after "frame-model: model.toml:LINE: " or "frame-model: "
};

// GoogleTest prints a parameter through this operator when a test fails; without it the struct
// would appear as a dump of its bytes. It has to stay in the namespace of Refusal to be found by
// argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Refusal& refusal) { return out << refusal.name; }

// Empty because each test builds its own scratch folder; the class only ties the parameter type to
// the suite name.
class DeckRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(DeckRefusal, exits_1_with_the_message_and_writes_nothing) {
  const Refusal& refusal = GetParam();
  testutil::ScratchDir dir;
  dir.write("model.toml", refusal.model);
  // Planted so that a run which opens the deck for writing before it has finished checking the
  // model is caught: the bytes compared below would then differ.
  dir.write("VORLP0.DAT", "an earlier deck\r\n");
  const testutil::ChildResult run = testutil::run_child(FRAME_MODEL_EXE, {"deck", "model.toml"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(refusal.message), std::string::npos) << run.err;
  // rfind with start position 0 can match only at index 0, so this is a test for a prefix: the
  // program's name must open stderr, not merely occur in it.
  EXPECT_EQ(run.err.rfind("frame-model: ", 0), 0u) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(dir.read("VORLP0.DAT"), "an earlier deck\r\n");
  // A set, because directory_iterator gives entries in no specified order. Comparing the complete
  // set of names catches any extra file, whatever its name, where a check for particular names
  // would miss a temporary file called something else.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"VORLP0.DAT", "model.toml"}));
}

INSTANTIATE_TEST_SUITE_P(
    Models, DeckRefusal,
    testing::Values(
        Refusal{"member_to_undefined_joint", MATERIALS + COLUMN_JOINTS + member("col1", "A", "Z") + FIXED_A,
                "model.toml:16: member \"col1\": joint \"Z\" is not defined"},
        Refusal{"undefined_section",
                MATERIALS + COLUMN_JOINTS +
                    "[[members]]\nfrom = \"A\"\nto = \"B\"\nsection = \"I30\"\nmaterial = \"steel\"\n" +
                    FIXED_A,
                "member \"1\": section \"I30\" is not defined"},
        Refusal{"undefined_material",
                MATERIALS + COLUMN_JOINTS +
                    "[[members]]\nfrom = \"A\"\nto = \"B\"\nsection = \"I20\"\nmaterial = \"wood\"\n" +
                    FIXED_A,
                "member \"1\": material \"wood\" is not defined"},
        Refusal{"zero_length_member",
                MATERIALS + COLUMN_JOINTS + member("col1", "A", "B") + member("stub", "B", "B") + FIXED_A,
                "model.toml:20: member \"stub\": zero length (joints \"B\" and \"B\" are at the same place)"},
        Refusal{"two_joints_at_one_place",
                MATERIALS + "[joints]\nA = [0, 0, 0]\nB = [0, 0, 300]\nC = [0, 0, 300.0]\n" +
                    member("col1", "A", "B") + member("col2", "A", "C") + FIXED_A,
                "model.toml:13: joint \"C\" is at the same place as joint \"B\" (line 12)"},
        Refusal{"joint_no_member_reaches",
                MATERIALS + COLUMN_JOINTS + "C = [5, 5, 5]\n" + member("col1", "A", "B") + FIXED_A,
                "model.toml:13: joint \"C\": no member reaches it"},
        Refusal{"towards_on_the_member_line",
                MATERIALS + COLUMN_JOINTS + member("col1", "A", "B", "towards = [0, 0, 900]") + FIXED_A,
                "model.toml:13: member \"col1\": the point of \"towards\" lies on the member's line, so it "
                "cannot orient "
                "y'"},
        Refusal{"more_than_30_members", chain(31),
                "the model has 31 members; the frame solver takes at most 30"},
        // 17 members, 17 free joints of 6 unknowns
        Refusal{"more_than_100_unknowns", chain(17),
                "the model has 102 unknowns; the frame solver takes at most 100"},
        Refusal{"fewer_than_2_unknowns",
                MATERIALS + COLUMN_JOINTS + member("col1", "A", "B") + FIXED_A +
                    "B = [\"ux\", \"uy\", \"uz\", \"rx\", \"ry\"]\n",
                "the model has 1 unknown(s); the frame solver needs at least 2"},
        // A-B a cantilever; B-C a pin-ended bar along X; C held in uz only:
        // C can move along Y with nothing to stop it.
        Refusal{"mechanism_names_joint_and_component",
                MATERIALS + "[joints]\nA = [0, 0, 0]\nB = [100, 0, 0]\nC = [200, 0, 0]\n" +
                    member("ab", "A", "B") + member("bc", "B", "C", "release = \"both\"") + FIXED_A +
                    "C = [\"uz\"]\n",
                "the model is a mechanism: joint \"C\" uy (unknown 8) is free to move"},
        Refusal{"moment_where_every_member_is_hinged",
                MATERIALS + "[joints]\nA = [0, 0, 0]\nB = [100, 0, 0]\nC = [200, 0, 0]\n" +
                    member("ab", "A", "B") + member("bc", "B", "C", "release = \"both\"") + FIXED_A +
                    "C = [\"uy\", \"uz\"]\n[[loads]]\njoint = \"C\"\nM = [0, 5, 0]\n",
                "case \"default\": joint \"C\": a moment ry where every member is hinged: nothing holds it"},
        Refusal{"unknown_key",
                MATERIALS + COLUMN_JOINTS + member("col1", "A", "B", "sectoin = \"I20\"") + FIXED_A,
                "member \"col1\": unknown key \"sectoin\""},
        Refusal{
            "roll_and_towards",
            MATERIALS + COLUMN_JOINTS + member("col1", "A", "B", "roll = 10\ntowards = [1, 0, 0]") + FIXED_A,
            "member \"col1\": give either roll or towards, not both"},
        Refusal{"unknown_release",
                MATERIALS + COLUMN_JOINTS + member("col1", "A", "B", "release = \"middle\"") + FIXED_A,
                "member \"col1\": release \"middle\" is not one of \"start\", \"end\", \"both\""},
        Refusal{"duplicate_member_name",
                MATERIALS + COLUMN_JOINTS + member("col1", "A", "B") + member("col1", "B", "A") + FIXED_A,
                "member \"col1\": the name is used by an earlier member"},
        Refusal{"load_on_undefined_joint",
                MATERIALS + COLUMN_JOINTS + member("col1", "A", "B") + FIXED_A +
                    "[[loads]]\njoint = \"Q\"\nF = [1, 0, 0]\n",
                "load 1: joint \"Q\" is not defined"},
        Refusal{"member_load_on_undefined_member",
                MATERIALS + COLUMN_JOINTS + member("col1", "A", "B") + FIXED_A +
                    "[[member_loads]]\nmember = \"beam\"\nw = [0, 0, -1]\n",
                "member load 1: member \"beam\" is not defined"},
        Refusal{"support_of_undefined_joint",
                MATERIALS + COLUMN_JOINTS + member("col1", "A", "B") + FIXED_A + "Q = \"pinned\"\n",
                "support \"Q\": joint \"Q\" is not defined"},
        Refusal{"unknown_component",
                MATERIALS + COLUMN_JOINTS + member("col1", "A", "B") + FIXED_A + "B = [\"uw\"]\n",
                "support \"B\": component \"uw\" is not one of ux uy uz rx ry rz"},
        Refusal{"modulus_not_positive", "[materials.steel]\nE = -2.1e6\nG = 8.1e5\n",
                "material \"steel\": E must be positive"},
        // Values the deck's single precision cannot hold: beyond its largest
        // magnitude (about 3.4E38), and so small that they would round to 0
        // (below its least subnormal, about 1.4E-45). B's ux is unknown 1.
        Refusal{"modulus_beyond_single_precision",
                "[materials.steel]\nE = 1e39\nG = 8.1e5\n" + testutil::I20 + COLUMN_JOINTS +
                    member("col1", "A", "B") + FIXED_A,
                "material \"steel\": E: 1e+39 is outside the single precision of the deck"},
        Refusal{"load_below_single_precision",
                MATERIALS + COLUMN_JOINTS + member("col1", "A", "B") + FIXED_A +
                    "[[loads]]\njoint = \"B\"\nF = [1e-50, 0, 0]\n",
                "case \"default\": load on unknown 1: 1e-50 is outside the single precision of the deck"},
        Refusal{"section_constant_below_single_precision",
                testutil::STEEL + testutil::section("I20", "33.5", "1e-50", "1840.0", "115.0") +
                    COLUMN_JOINTS + member("col1", "A", "B") + FIXED_A,
                "section \"I20\": 1e-50 is outside the single precision of the deck"},
        Refusal{"title_beyond_80_columns", "title = \"" + std::string(81, 'x') + "\"\n",
                "title: 81 characters, the deck's title line holds 80"},
        Refusal{"title_outside_the_code_page", "title = \"Rahmen \u00fcber 3 Felder\"\n",
                "title: holds a character that the deck's code page (CP866) cannot represent"},
        Refusal{"toml_syntax_error", "title = \"Portal\"\n[joints\nA = [0, 0, 0]\n", "model.toml:2: "},
        Refusal{"value_of_the_wrong_kind", MATERIALS + "[joints]\nA = [0, 0]\n",
                "joint \"A\": must be a list of three numbers"},
        Refusal{"loads_beside_cases",
                MATERIALS + COLUMN_JOINTS + member("col1", "A", "B") + FIXED_A +
                    "[[loads]]\njoint = \"B\"\nF = [1, 0, 0]\n[[cases]]\nname = \"wind\"\n",
                "[[loads]]: with [[cases]] every load belongs to a case"},
        Refusal{"cases_sharing_a_folder",
                MATERIALS + COLUMN_JOINTS + member("col1", "A", "B") + FIXED_A +
                    "[[cases]]\nname = \"wind x\"\n[[cases]]\nname = \"wind/x\"\n",
                "cases \"wind x\" and \"wind/x\" would share the folder wind_x"},
        Refusal{"case_name_without_a_folder",
                MATERIALS + COLUMN_JOINTS + member("col1", "A", "B") + FIXED_A +
                    "[[cases]]\nname = \"..\"\n[[cases]]\nname = \"snow\"\n",
                "case \"..\": the name gives no usable folder name"},
        Refusal{"empty_model", "", "model.toml: the model: [joints] is missing"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Compares the whole of stderr, not a part of it, so a second message would fail the test. No line
// number is expected, since there is no text to point into.
TEST(DeckRefusalFiles, a_model_file_that_does_not_exist_is_named) {
  testutil::ScratchDir dir;
  const testutil::ChildResult run =
      testutil::run_child(FRAME_MODEL_EXE, {"deck", "nothing.toml"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "frame-model: nothing.toml: cannot open the model file\n");
  EXPECT_FALSE(dir.exists("VORLP0.DAT"));
}

// A regular file stands where the parent folder would have to be, so making `blocker/out` fails
// whatever the user's permissions are. The end of the message is the system's own text for that
// error.
TEST(DeckRefusalFiles, an_output_folder_that_cannot_be_made_is_named) {
  testutil::ScratchDir dir;
  // The model must be a valid one here; otherwise the run could end with exit 1 for a reason in
  // the model and never show the folder's message.
  dir.write("model.toml", MATERIALS + COLUMN_JOINTS + member("col1", "A", "B") + FIXED_A);
  dir.write("blocker", "a file where the folder should go");
  const testutil::ChildResult run =
      testutil::run_child(FRAME_MODEL_EXE, {"deck", "model.toml", "-o", "blocker/out"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "frame-model: cannot make the folder blocker/out: Not a directory\n");
  EXPECT_EQ(dir.read("blocker"), "a file where the folder should go");
}

// The counterpart of DeckRefusal: the same starting folder with an earlier deck, but a model that
// is accepted.
TEST(DeckFiles, a_model_that_passes_replaces_the_earlier_deck_and_leaves_no_temporary_file) {
  testutil::ScratchDir dir;
  dir.write("model.toml", MATERIALS + COLUMN_JOINTS + member("col1", "A", "B") + FIXED_A);
  dir.write("VORLP0.DAT", "an earlier deck\r\n");
  const testutil::ChildResult run = testutil::run_child(FRAME_MODEL_EXE, {"deck", "model.toml"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  // Two joints have 12 components and the fixed A holds six of them, which leaves NEQ 6. The match
  // at position 0 also proves that the earlier deck's text is gone from the start of the file.
  EXPECT_EQ(dir.read("VORLP0.DAT").rfind("\r\n6 1\r\n", 0), 0u);  // empty title, NEQ 6, one rod
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.insert(entry.path().filename());
  // Compared with a refused model, exactly one name is added: the map file.
  EXPECT_EQ(names, (std::set<std::string>{"VORLP0.DAT", "frame-model.map.json", "model.toml"}));
}

TEST(DeckFiles, the_title_goes_to_the_deck_in_the_code_page_of_the_solver) {
  testutil::ScratchDir dir;
  // The title has to precede MATERIALS: a key written after a table header would belong to that
  // table instead of to the top level.
  dir.write("model.toml",
            "title = \"Рама 1\"\n" + MATERIALS + COLUMN_JOINTS + member("col1", "A", "B") + FIXED_A);
  // ASSERT stops here if no deck was made, as the comparison below would only add noise. That
  // comparison takes 8 bytes: four letters of one byte each, the space, the digit and the line
  // end. In UTF-8 the letters alone would fill eight.
  ASSERT_EQ(testutil::run_child(FRAME_MODEL_EXE, {"deck", "model.toml"}, dir.path()).status, 0);
  // CP866: Р 0x90, а 0xA0, м 0xAC
  EXPECT_EQ(dir.read("VORLP0.DAT").substr(0, 8), "\x90\xA0\xAC\xA0 1\r\n");
}

// Two slender cantilever arms 2000 long joined by a stocky link 50 long: the
// link's transverse stiffness 12 E I / l^3 = 12 x 2.1E6 x 50 / 50^3 = 1.0E+04
// against an arm's 12 x 2.1E6 x 0.1 / 2000^3 = 3.2E-04 (and less for the far
// arm) leaves the link's sideways motion held about 1E-09 as stiffly: frame's
// single-precision solver gives up on it (error parameter -1).
TEST(DeckFiles, a_nearly_singular_model_is_written_with_a_warning) {
  testutil::ScratchDir dir;
  dir.write("model.toml",
            testutil::STEEL + testutil::section("link", "500.0", "50.0", "50.0", "50.0") +
                testutil::section("arm", "1.0", "0.01", "0.01", "0.1") +
                "[joints]\nA = [0, 0, 0]\nB = [2000, 0, 0]\nC = [2050, 0, 0]\nD = [4050, 0, 0]\n" +
                testutil::steel_member("1", "A", "B", "arm") + testutil::steel_member("2", "B", "C", "link") +
                testutil::steel_member("3", "C", "D", "arm") + "[supports]\nA = \"fixed\"\n");
  // Only A is supported, so B has unknowns 1 to 6 and C 7 to 12, which makes C's uy number 8 in
  // both messages below. Exit 0 separates this model from a true mechanism, which is refused with
  // exit 1.
  const testutil::ChildResult run = testutil::run_child(FRAME_MODEL_EXE, {"deck", "model.toml"}, dir.path());
  EXPECT_EQ(run.status, 0);
  // The expected text stops before the figure that follows "is held", so the test does not depend
  // on how that stiffness ratio is computed or printed.
  EXPECT_NE(run.err.find(
                "frame-model: warning: the model is nearly a mechanism: joint \"C\" uy (unknown 8) is held "),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(dir.exists("VORLP0.DAT"));
  // The same weakness must also be found by `check` when it is given the deck. Its warning is
  // looked for in stdout, whereas `deck` reports on stderr, and it is matched by the unknown's
  // number alone, without a joint name.
  const testutil::ChildResult check =
      testutil::run_child(FRAME_MODEL_EXE, {"check", "VORLP0.DAT"}, dir.path());
  EXPECT_NE(check.out.find("warning: unknown 8 is held only "), std::string::npos) << check.out;
}

}  // namespace
