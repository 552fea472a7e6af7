// Reading the torsion report by its fixed columns: complete reports of both
// builds, with and without the optional lines, and reports cut short or
// altered, each refused with the line and what is missing.
#include <gtest/gtest.h>

#include "companion/error.h"
#include "section-results/torsion_report.h"
#include "tests/section_results/run_fixture.h"

namespace section_results {
namespace {

using testing::kSquare5;
using testing::SolvedRun;

std::vector<std::string> report_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\r\n";
  return bytes;
}

std::string square5_report() {
  return testing::file_text(testing::example_dir("square5") / "expected" / "VORLP1.RES");
}

std::string error_of(const std::string& bytes) {
  try {
    read_torsion_report(bytes, "VORLP1.RES");
  } catch (const companion::Refusal& e) {
    return e.what();
  }
  return "(read without error)";
}

// The 10 mm square of four triangles around its centre: the values the
// solver prints for it, worked out by hand (the stress function at the centre
// is the load 4 x 50 x 2792.528 / 3 over the diagonal 4 of the free node,
// the corners held at 2.327 by the contour factor; the element stresses
// +-2.327 MPa, their resultant 3.291 MPa at every corner).
TEST(ReportReading, square_report_gives_the_printed_values) {
  const TorsionReport r = read_torsion_report(square5_report(), "VORLP1.RES");
  EXPECT_FALSE(r.has_counts_line);
  EXPECT_EQ(r.NNODE, 5);
  EXPECT_EQ(r.NTRI, 4);
  EXPECT_EQ(r.NCONT, 4);
  EXPECT_EQ(r.JH, 4);
  EXPECT_EQ(r.MM, 15);
  EXPECT_EQ(r.IER, 0);
  EXPECT_TRUE(r.checked_triangles.empty());
  EXPECT_EQ(r.PHI, (std::vector<double>{2.327, 2.327, 2.327, 2.327, 23270}));
  EXPECT_EQ(r.TXY, (std::vector<double>{2.327, 2.327, -2.327, -2.327, 0}));
  EXPECT_EQ(r.TXZ, (std::vector<double>{-2.327, 2.327, 2.327, -2.327, 0}));
  EXPECT_DOUBLE_EQ(r.TAUMAX, 3.291);
  EXPECT_EQ(r.IMAX, 4);
  EXPECT_DOUBLE_EQ(r.TORQ, 1.55187);
  EXPECT_DOUBLE_EQ(r.TINERT, 1.11145e-9);
  EXPECT_DOUBLE_EQ(r.TMOD, 4.71546e-7);
}

// The report-only build adds the counts line; a clockwise triangle adds six
// element check messages; answering 1 adds the band store dump (15
// coefficients: two lines). None of them changes the values read.
TEST(ReportReading, optional_lines_of_both_builds_are_read_around) {
  const TorsionReport plain = read_torsion_report(square5_report(), "VORLP1.RES");

  const SolvedRun report_only(kSquare5, "5 5\n0\n", TORSION_REPORT_EXE);
  const TorsionReport counts = read_torsion_report(report_only.report(), "VORLP1.RES");
  EXPECT_TRUE(counts.has_counts_line);
  EXPECT_EQ(counts.PHI, plain.PHI);
  EXPECT_EQ(counts.TORQ, plain.TORQ);

  std::string clockwise = kSquare5;
  clockwise.replace(clockwise.find("1 2 5"), 5, "1 5 2");
  const SolvedRun checked(clockwise, "5 5\n1\n");
  const TorsionReport r = read_torsion_report(checked.report(), "VORLP1.RES");
  EXPECT_EQ(r.checked_triangles, std::vector<int>(6, 1));
  EXPECT_EQ(r.PHI, plain.PHI);
  EXPECT_EQ(r.TORQ, plain.TORQ);
  EXPECT_EQ(r.TXY[0], -plain.TXY[0]);  // the clockwise triangle enters with the wrong sign
}

struct CutCase {
  const char* name;
  std::size_t lines_kept;
  const char* message;
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class ReportCutShort : public ::testing::TestWithParam<CutCase> {};

TEST_P(ReportCutShort, is_refused_naming_what_is_missing) {
  std::vector<std::string> lines = report_lines(square5_report());
  lines.resize(GetParam().lines_kept);
  EXPECT_NE(error_of(joined(lines)).find(GetParam().message), std::string::npos) << error_of(joined(lines));
}

// Lines of the square's report: 4 node table, 15 band figures, 16-17 the
// queried coefficient, 18 IER, 21 the stress function, 23 the maximum, 27 the
// stress table, 29-30 the torque and the section constants.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportCutShort,
    ::testing::Values(
        CutCase{"empty", 0, "is empty"},
        CutCase{"in_the_input_echo", 3,
                "ends before the end of the node table: the run stopped while it read the deck"},
        CutCase{"before_the_solution", 17,
                "ends before the solver indicator: the run stopped before the stress function"},
        CutCase{"before_the_stresses", 21,
                "ends before the separator after the stress function: the run stopped before the stresses"},
        CutCase{"in_the_stress_table", 26, "ends before the end of the shear stress table"},
        CutCase{"before_the_constants", 29, "ends before the torsion constant and the section modulus"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AlteredCase {
  const char* name;
  std::size_t line;  // from 1; 0 appends a line
  const char* text;  // UTF-8
  const char* message;
};
void PrintTo(const AlteredCase& c, std::ostream* os) { *os << c.name; }

class ReportAltered : public ::testing::TestWithParam<AlteredCase> {};

TEST_P(ReportAltered, is_refused_at_the_line) {
  std::vector<std::string> lines = report_lines(square5_report());
  const std::string text = recio::utf8_to_cp866(GetParam().text);
  if (GetParam().line == 0)
    lines.push_back(text);
  else
    lines[GetParam().line - 1] = text;
  EXPECT_NE(error_of(joined(lines)).find(GetParam().message), std::string::npos) << error_of(joined(lines));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportAltered,
    ::testing::Values(
        AlteredCase{"node_numbers_out_of_order", 4, "    1      .000      .000      3    10.000      .000",
                    "line 4: node 3 out of order"},
        AlteredCase{"maximum_with_another_text", 23, "     MAX. HAПP.=   .3291E+01 B TOЧKA  4",
                    "line 23: expected the maximum shear stress"},
        AlteredCase{"maximum_at_no_node", 23, "     MAX. HAПP.=   .3291E+01 B TOЧKE  9",
                    "line 23: the node of the maximum stress is not a node"},
        AlteredCase{"letters_for_the_indicator", 18, "   abc", "line 18: no solver indicator in columns 2-6"},
        AlteredCase{"a_short_stress_function", 21, "    .2327E+01   .2327E+01",
                    "line 21: expected the stress function"},
        AlteredCase{"torque_without_its_unit", 29, "          KPУT.MOMEHT= .155187E+01",
                    "line 29: expected the torque"},
        AlteredCase{"text_after_the_end", 0, "x", "line 31: text after the section constants"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace section_results
