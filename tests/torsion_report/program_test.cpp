// Whole runs of the built `torsion-report` program in a scratch directory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/torsion/job.h"

namespace torsion::testing {
namespace {

using testutil::ScratchDir;

// Several letters here are Latin ones shaped like Cyrillic ones. The searches below compare bytes,
// so retyping the text in pure Cyrillic would make them miss the message.
const std::string kElementCheck = "ПPOBEPЬ MATPИЦУ ИHД. И KOOPД. B ЭЛ.";

// The counts line is spliced in right after the first CR LF of the recorded report. Its layout is
// one blank and two five-column integers, so 5 nodes and 4 triangles give "     5    4". The 31
// records are counted after the insertion and include that line.
TEST(TorsionReportProgram, square_report_is_the_full_report_with_the_counts_line_second) {
  ScratchDir dir;
  dir.write("VORLP1.DAT", example_file("square5", "VORLP1.DAT"));
  const testutil::ChildResult result =
      run_in(TORSION_REPORT_EXE, dir, example_file("square5", "answers.txt"));
  EXPECT_EQ(result.status, 0) << result.err;
  std::string expected = example_file("square5", "expected/VORLP1.RES");
  expected.insert(expected.find("\r\n") + 2, "     5    4\r\n");
  EXPECT_EQ(dir.read("VORLP1.RES"), expected);
  EXPECT_EQ(records(expected).size(), 31u);
  EXPECT_EQ(result.out, example_file("square5", "expected/console.txt"));
  EXPECT_FALSE(dir.exists("VORL1.izo"));
}

// The file is dated a day back, so even a rewrite with identical bytes would show up as a newer
// time.
TEST(TorsionReportProgram, existing_plot_file_keeps_contents_and_time) {
  ScratchDir dir;
  dir.write("VORLP1.DAT", kSquare5);
  dir.write("VORL1.izo", "an older plot file\r\n");
  const auto old_time = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
  std::filesystem::last_write_time(dir / "VORL1.izo", old_time);
  const testutil::ChildResult result = run_in(TORSION_REPORT_EXE, dir, "5 5\n0\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(dir.read("VORL1.izo"), "an older plot file\r\n");
  EXPECT_EQ(std::filesystem::last_write_time(dir / "VORL1.izo"), old_time);
}

// Swapping two corners turns triangle 1 from 1 2 5 into 1 5 2; the fourth number in the replaced
// text is the first corner of triangle 2 and stays 2. The assembly evaluates only pairs with I <=
// J, which for three distinct nodes is 6 of the 9, and each evaluation reports the triangle once,
// hence 6 messages.
TEST(TorsionReportProgram, clockwise_triangle_messages_go_to_the_console_only) {
  std::string input = kSquare5;
  input.replace(input.find("1 2 5 2"), 7, "1 5 2 2");
  ScratchDir dir;
  dir.write("VORLP1.DAT", input);
  const testutil::ChildResult result = run_in(TORSION_REPORT_EXE, dir, "5 5\n0\n");
  EXPECT_EQ(result.status, 0);
  int messages = 0;
  const std::string line = "         " + kElementCheck + "  1\r\n";
  for (std::size_t at = result.out.find(line); at != std::string::npos; at = result.out.find(line, at + 1))
    ++messages;
  EXPECT_EQ(messages, 6);
  const std::vector<std::string> r = records(dir.read("VORLP1.RES"));
  EXPECT_EQ(r.size(), 31u);
  for (const std::string& l : r) EXPECT_EQ(l.find(kElementCheck), std::string::npos);
}

// With JH = 30 and 200 nodes the band needs 31 * 200 - 31 * 30 / 2 = 5735 coefficients. The run
// has to end between the band figures and the coefficient prompt: the figures are the last record
// of the report and the console never shows VVEDITE.
TEST(TorsionReportProgram, band_store_of_five_thousand_refuses_a_wider_mesh) {
  ScratchDir dir;
  dir.write("VORLP1.DAT", wide_band_input());
  const testutil::ChildResult result = run_in(TORSION_REPORT_EXE, dir, "1 100\n0\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("ЧИСЛО ЧЛЕНОВ МАТРИЦЫ 5735 БОЛЬШЕ ДОПУСТИМОГО 5000"), std::string::npos)
      << result.err;
  EXPECT_EQ(result.out.find("VVEDITE"), std::string::npos);
  const std::vector<std::string> r = records(dir.read("VORLP1.RES"));
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r.back(), " JH=   30ЧИCЛO ЧЛEHOB B MATP.= 5735");
}

// The rounding rules of the two builds differ, but on these examples no
// printed digit changes: the report is the full build's recorded report with
// the counts line (1X,21I5) as its second line, NNODE and NTRI by hand from
// the input's first line.
TEST(TorsionReportProgram, examples_within_the_smaller_store_match_the_full_build) {
  struct Case {
    const char* example;
    const char* counts_line;
  };
  // An example added here must fit the store of 5000. For 231 nodes that allows a half-bandwidth
  // of 21 (22 * 231 - 231 = 4851) but not 22 (23 * 231 - 253 = 5060).
  for (const Case& c : {Case{"rectangle20x40", "   231  400"}, Case{"circle", "   169  294"}}) {
    ScratchDir dir;
    dir.write("VORLP1.DAT", example_file(c.example, "VORLP1.DAT"));
    const testutil::ChildResult result =
        run_in(TORSION_REPORT_EXE, dir, example_file(c.example, "answers.txt"));
    EXPECT_EQ(result.status, 0) << c.example;
    std::string expected = example_file(c.example, "expected/VORLP1.RES");
    expected.insert(expected.find("\r\n") + 2, std::string(c.counts_line) + "\r\n");
    EXPECT_EQ(dir.read("VORLP1.RES"), expected) << c.example;
  }
}

}  // namespace
}  // namespace torsion::testing
