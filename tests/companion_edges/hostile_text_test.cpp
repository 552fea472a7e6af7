// Hostile text and numbers given to the whole programs: names and values with
// control bytes, invisible characters and bytes that are not UTF-8, a key of
// 50 000 parts, scalings whose results overflow. Each is refused with exit
// status 1 and one line on standard error that shows the text as \xNN and
// names the real cause; nothing is written.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "companion_jobs.h"

namespace companion_edges {
namespace {

using hostile::Edge;
using hostile::EdgeResult;

struct TextCase {
  const char* name;
  const Job* job;
  std::vector<std::pair<std::string, std::string>> files;  // written into the folder
  std::vector<std::string> args;
  std::string err;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

const std::string kMinimalModel =
    "[materials.steel]\nE = 2.1e6\nG = 8.1e5\n[sections.I20]\nA = 33.5\nJt = 6.98\n"
    "Iy = 1840.0\nIz = 115.0\n[joints]\nA = [0, 0, 0]\nB = [0, 0, 300]\n";

// The first line of the rectangle's deck is "231 400" (its counts).
std::string rectangle_deck_after(const std::string& before_counts) {
  return before_counts + example("torsion/rectangle20x40/VORLP1.DAT");
}

class HostileText : public testing::TestWithParam<TextCase> {};

TEST_P(HostileText, is_shown_on_one_line_as_hexadecimal_bytes) {
  const TextCase& c = GetParam();
  const JobFolder folder(*c.job);
  for (const auto& [name, bytes] : c.files) folder.dir().write(name, bytes);
  const Tree before = tree_of(folder.dir().path());
  Edge how;
  how.args = c.args;
  const EdgeResult r = hostile::run_at_edge(c.job->exe, folder.dir().path(), how);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(tree_of(folder.dir().path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HostileText,
    testing::Values(
        // TOML's "\n" in a quoted key is a line end in the name.
        TextCase{"line_end_in_a_joint_name",
                 &kFrameModelDeck,
                 {{"m.toml", "[joints]\n\"a\\nb\" = 5\n"}},
                 {"deck", "m.toml"},
                 "frame-model: m.toml:2: joint \"a\\x0Ab\": must be a list of three numbers\n"},
        // U+202E, RIGHT-TO-LEFT OVERRIDE, is E2 80 AE in UTF-8.
        TextCase{"direction_override_in_a_joint_named_by_a_member",
                 &kFrameModelDeck,
                 {{"m.toml", kMinimalModel + "[[members]]\nfrom = \"A\"\nto = \"\xE2\x80\xAE" +
                                 "B\"\n"
                                 "section = \"I20\"\nmaterial = \"steel\"\n"}},
                 {"deck", "m.toml"},
                 "frame-model: m.toml:14: member \"1\": joint \"\\xE2\\x80\\xAEB\" is not defined\n"},
        TextCase{"line_end_in_a_file_name",
                 &kFrameModelDeck,
                 {},
                 {"deck", "a\nb.toml"},
                 "frame-model: a\\x0Ab.toml: cannot open the model file\n"},
        // A byte-order mark, EF BB BF, before the counts of a deck.
        TextCase{
            "byte_order_mark_before_a_deck",
            &kSectionResults,
            {{"VORLP1.DAT", rectangle_deck_after("\xEF\xBB\xBF")}},
            {},
            "section-results: ./VORLP1.DAT line 1: the counts NNODE NTRI (line 1): a value is not a whole "
            "number (\"\\xEF\\xBB\\xBF231\")\n"},
        // The message once stopped at the NUL byte.
        TextCase{
            "nul_byte_in_a_count",
            &kSectionResults,
            {{"VORLP1.DAT", std::string("1\0 2\n", 5)}},
            {},
            "section-results: ./VORLP1.DAT line 1: the counts NNODE NTRI (line 1): a value is not a whole "
            "number (\"1\\x00\")\n"},
        TextCase{
            "tab_in_a_shape_name",
            &kSectionMesh,
            {},
            {"rec\tt", "40", "10"},
            "section-mesh: unknown shape 'rec\\x09t' (shapes: rect, circle, ellipse, triangle, I, channel, "
            "tee, angle, zed, polygon, geo, msh)\n"},
        // A byte that begins no UTF-8 sequence (C3 without its second byte).
        TextCase{"broken_utf8_in_a_case_name",
                 &kFrameModelResults,
                 {},
                 {"results", "portal.toml", "--case", "w\xC3"},
                 "frame-model: the model has no load case \"w\\xC3\" (its cases: default)\n"},
        // CLI11's own message for a value it cannot convert.
        TextCase{"line_end_in_an_option_value",
                 &kSectionResults,
                 {},
                 {"--twist", "1\n2"},
                 "Could not convert: --twist = 1\\x0A2\nRun with --help for more information.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// 50 000 parts: 100 kB that took the TOML library's recursion past the
// stack (a SIGSEGV), refused before the library reads them.
struct DeepCase {
  const char* name;
  std::string model;
  std::string err;
};
void PrintTo(const DeepCase& c, std::ostream* os) { *os << c.name; }

std::string parts(int n) {
  std::string key = "a";
  for (int k = 1; k < n; ++k) key += ".b";
  return key;
}

class DeepKey : public testing::TestWithParam<DeepCase> {};

TEST_P(DeepKey, is_refused_with_its_line_before_the_library_reads_it) {
  const DeepCase& c = GetParam();
  const JobFolder folder(kFrameModelDeck);
  folder.dir().write("deep.toml", c.model);
  Edge how;
  how.args = {"deck", "deep.toml"};
  const EdgeResult r = hostile::run_at_edge(FRAME_MODEL_EXE, folder.dir().path(), how);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DeepKey,
    testing::Values(
        DeepCase{"dotted_key", "title = \"x\"\n[joints]\n" + parts(50000) + " = [0, 0, 0]\n",
                 "frame-model: deep.toml:3: a key of more than 16 dotted parts; a model's keys have "
                 "at most 16\n"},
        DeepCase{"table_name", "[" + parts(50000) + "]\n",
                 "frame-model: deep.toml:1: a key of more than 16 dotted parts; a model's keys have "
                 "at most 16\n"},
        DeepCase{"nested_inline_tables", "x = " + std::string(50000, '{'),
                 "frame-model: deep.toml:1: lists and tables nested more than 16 deep; a model "
                 "nests them at most 16 deep\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The largest magnitude the message gives, read from its end.
double largest_named(const std::string& err) {
  const std::size_t about = err.rfind("about ");
  return about == std::string::npos ? NAN : std::strtod(err.c_str() + about + 6, nullptr);
}

bool all_numbers(const nlohmann::json& j) {
  if (j.is_object() || j.is_array()) {
    for (const auto& item : j)
      if (!all_numbers(item)) return false;
    return true;
  }
  return !j.is_null();
}

struct ScalingCase {
  const char* option;
  std::string words;  // of the loading in the message
};
void PrintTo(const ScalingCase& c, std::ostream* os) { *os << c.option; }

class OverflowingScaling : public testing::TestWithParam<ScalingCase> {};

// The bound the message names keeps every figure below half the largest
// double: at it the JSON file holds numbers only; at 2.5 times it the
// largest figure passes the largest double and the run is refused.
TEST_P(OverflowingScaling, is_refused_with_the_option_and_the_largest_that_works) {
  const ScalingCase& c = GetParam();
  const JobFolder folder(kSectionResults);
  const Tree before = tree_of(folder.dir().path());
  Edge overflowing;
  overflowing.args = {c.option, "1e308", "--json", "r.json"};
  const EdgeResult r = hostile::run_at_edge(SECTION_RESULTS_EXE, folder.dir().path(), overflowing);
  EXPECT_EQ(r.status, 1);
  const std::string start = std::string("section-results: ") + c.option +
                            " 1e+308: the results would not all be finite numbers; the largest " + c.words +
                            " that keeps them finite is about ";
  EXPECT_EQ(r.err.substr(0, start.size()), start);
  EXPECT_EQ(tree_of(folder.dir().path()), before) << "no JSON file with null in place of numbers";

  const double largest = largest_named(r.err);
  ASSERT_TRUE(largest > 0 && std::isfinite(largest)) << r.err;
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", largest);
  Edge at_bound;
  at_bound.args = {c.option, text, "--json", "r.json"};
  const EdgeResult ok = hostile::run_at_edge(SECTION_RESULTS_EXE, folder.dir().path(), at_bound);
  ASSERT_EQ(ok.status, 0) << ok.err;
  EXPECT_TRUE(all_numbers(nlohmann::json::parse(folder.dir().read("r.json"))));
  std::snprintf(text, sizeof text, "%.6g", 2.5 * largest);
  Edge beyond;
  beyond.args = {c.option, text};
  EXPECT_EQ(hostile::run_at_edge(SECTION_RESULTS_EXE, folder.dir().path(), beyond).status, 1);
}

INSTANTIATE_TEST_SUITE_P(Options, OverflowingScaling,
                         testing::Values(ScalingCase{"--twist", "twist"}, ScalingCase{"--torque", "torque"}),
                         [](const auto& info) { return std::string(info.param.option).substr(2); });

// Each option within its range, their product beyond the largest double:
// 1e200 degrees per metre at 1e200 MPa scales the run's figures by 1e400.
// Options that give a modulus far from the run's are named; no bound is
// offered for two options at once.
TEST(OverflowingScaling, two_options_together_are_refused_by_their_names) {
  const JobFolder folder(kSectionResults);
  Edge both;
  both.args = {"--twist", "1e200", "--G", "1e200", "--json", "r.json"};
  const EdgeResult r = hostile::run_at_edge(SECTION_RESULTS_EXE, folder.dir().path(), both);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(
      r.err,
      "section-results: --twist 1e+200 with --G 1e+200: the results would not all be finite numbers; give "
      "values nearer to the run's (1 degree per metre, G = 80000 MPa)\n");
  EXPECT_FALSE(fs::exists(folder.dir() / "r.json"));
}

class OverflowingMagnification : public testing::TestWithParam<std::string> {};

TEST_P(OverflowingMagnification, leaves_no_shape_and_is_refused) {
  const JobFolder folder(kFrameModelDraw);
  const Tree before = tree_of(folder.dir().path());
  Edge how;
  how.args = {"draw", "portal.toml", "--deformed", GetParam(), "-o", "p.png"};
  const EdgeResult r = hostile::run_at_edge(FRAME_MODEL_EXE, folder.dir().path(), how);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "frame-model: --deformed " + GetParam() +
                ": the displacements magnified so much are not finite numbers on the page; give a smaller "
                "magnification (without --deformed the largest displacement is drawn a tenth of the "
                "frame's size)\n");
  EXPECT_EQ(tree_of(folder.dir().path()), before);
}

INSTANTIATE_TEST_SUITE_P(Magnifications, OverflowingMagnification, testing::Values("inf", "1e+308"),
                         [](const auto& info) { return info.param == "inf" ? std::string("inf") : "1e308"; });

}  // namespace
}  // namespace companion_edges
