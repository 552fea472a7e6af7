// The report and the map file read back: values taken by their columns, and
// the faults of files that are not what they claim, with their messages.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "frame-model/results/result_map.h"
#include "frame-model/results/solved_report.h"

namespace frame_model {
namespace {

std::string file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SolvedReport, reads_the_portal_example_by_its_columns) {
  // examples/frame/portal/VORLP0.RES: "  12  3", " JH= 11MM=  78", error
  // parameter 0, the first displacement ".1078E+01", the twelfth ".8697E-08",
  // rod 3's first pair "1   .31874E+04" and its last "12  -.56143E+05".
  const SolvedReport r = read_solved_report(file(std::string(EXAMPLES_DIR) + "/frame/portal/VORLP0.RES"));
  EXPECT_EQ(r.NEQ, 12);
  EXPECT_EQ(r.NROD, 3);
  EXPECT_EQ(r.JH, 11);
  EXPECT_EQ(r.MM, 78);
  EXPECT_EQ(r.IER, 0);
  ASSERT_EQ(r.PVEC.size(), 12u);
  EXPECT_DOUBLE_EQ(r.PVEC[0], 1.078);
  EXPECT_DOUBLE_EQ(r.PVEC[11], 0.8697e-08);
  ASSERT_EQ(r.FLOC.size(), 3u);
  EXPECT_DOUBLE_EQ(r.FLOC[2][0], 3187.4);
  EXPECT_DOUBLE_EQ(r.FLOC[2][11], -56143.0);
  // Title, empty, heading, two empty, counts, E, A, G, l, three of angles,
  // sections, index heading, three of codes, load heading, empty, two of loads.
  EXPECT_EQ(r.echo.size(), 22u);
  EXPECT_EQ(r.matrix.size(), 8u) << "78 coefficients, ten to a line";
}

struct BadReport {
  const char* name;
  std::size_t keep_lines;  // of the portal report
  std::string message;
};
std::ostream& operator<<(std::ostream& out, const BadReport& b) { return out << b.name; }

class CutReport : public testing::TestWithParam<BadReport> {};

TEST_P(CutReport, names_the_line_where_it_ends) {
  const std::string whole = file(std::string(EXAMPLES_DIR) + "/frame/portal/VORLP0.RES");
  std::size_t at = 0;
  for (std::size_t n = 0; n < GetParam().keep_lines; ++n) at = whole.find("\r\n", at) + 2;
  try {
    read_solved_report(whole.substr(0, at));
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// Line numbers of the portal report: 1 title, 3 input heading, 6 counts,
// 21-22 loads, 23 results heading, 26 JH line, 27 matrix heading, 29-36
// matrix, 37 query, 39 displacement heading, 41 error parameter, 42-43
// displacements, 44-52 the rods' blocks.
INSTANTIATE_TEST_SUITE_P(
    Portal, CutReport,
    testing::Values(
        BadReport{"empty", 0, "report line 3: the report ends before the heading of the input echo"},
        BadReport{"in_the_load_vector", 21,
                  "report line 22: the report ends before the end of the load vector"},
        BadReport{"before_the_results", 22,
                  "report line 23: the report ends before the heading of the results"},
        BadReport{"in_the_displacements", 42, "report line 43: the report ends before a displacement"},
        BadReport{"in_the_last_rod", 51, "report line 52: the report ends before the end forces of rod 3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SolvedReport, refuses_a_torsion_report) {
  EXPECT_THROW(read_solved_report(file(std::string(EXAMPLES_DIR) + "/torsion/example/VORLP1.RES")),
               std::runtime_error);
}

// A map of two joints and one member; each case breaks one thing.
const std::string GOOD_MAP =
    R"({"format": "frame-model map", "version": 1, "model": "m.toml", "case": "default",
 "deck_sha256": "0000000000000000000000000000000000000000000000000000000000000000",
 "title": "t", "units": {"force": "kg", "length": "cm"}, "neq": 6, "jh": 5, "mm": 21,
 "joints": [{"name": "A", "xyz": [0, 0, 0], "dof": [0, 0, 0, 0, 0, 0]},
            {"name": "B", "xyz": [100, 0, 0], "dof": [1, 2, 3, 4, 5, 6]}],
 "members": [{"name": "bar", "rod": 1, "from": "A", "to": "B", "length": 100,
              "axes": [[1, 0, 0], [0, 1, 0], [0, 0, 1]], "codes": [0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6],
              "release": "none", "fixed_end": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]}],
 "joint_loads": [{"joint": "B", "F": [0, 0, -1], "M": [0, 0, 0]}]})";

struct BadMap {
  const char* name;
  std::string from, to;  // one replacement in GOOD_MAP
  std::string message;
};
std::ostream& operator<<(std::ostream& out, const BadMap& b) { return out << b.name; }

class MapFault : public testing::TestWithParam<BadMap> {};

TEST_P(MapFault, is_refused_with_the_item_named) {
  std::string text = GOOD_MAP;
  const BadMap& b = GetParam();
  ASSERT_NE(text.find(b.from), std::string::npos) << b.from;
  text.replace(text.find(b.from), b.from.size(), b.to);
  try {
    parse_result_map(text, "map.json");
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "map.json: " + b.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Maps, MapFault,
    testing::Values(
        BadMap{"not_json", "{\"format\"", "{{\"format\"", "not a JSON object"},
        BadMap{"other_format", "frame-model map", "frame-model deck", "not a frame-model map file"},
        BadMap{"later_version", "\"version\": 1", "\"version\": 2", "map version is not 1"},
        BadMap{"without_the_deck_identity", "\"deck_sha256\"", "\"deck_hash\"",
               "the map has no \"deck_sha256\""},
        BadMap{"unknown_joint", "\"to\": \"B\"", "\"to\": \"Z\"",
               "member \"bar\": joint \"Z\" is not in the map's joints"},
        BadMap{"unknown_above_neq", "[1, 2, 3, 4, 5, 6]}", "[1, 2, 3, 4, 5, 7]}",
               "joint \"B\" dof[5] = 7 is outside 0..6"},
        BadMap{"rod_outside_the_members", "\"rod\": 1", "\"rod\": 2",
               "member \"bar\" rod = 2 is outside 1..1"},
        BadMap{"short_axes", "[[1, 0, 0], [0, 1, 0], [0, 0, 1]]", "[[1, 0, 0], [0, 1, 0]]",
               "member \"bar\": \"axes\" must hold three rows"},
        BadMap{"odd_release", "\"none\"", "\"hinged\"",
               "member \"bar\": release \"hinged\" is not none, start, end or both"},
        BadMap{"joint_twice", "\"name\": \"B\"", "\"name\": \"A\"", "joint \"A\" is listed twice"},
        BadMap{"load_nowhere", "\"joint\": \"B\"", "\"joint\": \"Q\"",
               "the load on joint \"Q\": joint \"Q\" is not in the map's joints"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultMap, reads_a_good_map_with_members_in_rod_order) {
  const ResultMap map = parse_result_map(GOOD_MAP, "map.json");
  EXPECT_EQ(map.NEQ, 6);
  ASSERT_EQ(map.members.size(), 1u);
  EXPECT_EQ(map.members[0].from, 0);
  EXPECT_EQ(map.members[0].to, 1);
  EXPECT_EQ(map.members[0].codes[11], 6);
  EXPECT_EQ(map.joint_loads[0].F[2], -1.0);
}

}  // namespace
}  // namespace frame_model
