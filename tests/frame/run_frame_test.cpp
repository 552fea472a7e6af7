/*
 * Runs the whole program in-process on generated input and checks its report, console and exit
 * status together. Most tests start from two_rods(), alter one thing, and pass the frame through
 * input_text and run_job. Report lines are found either by fixed index, while the preceding
 * sections have a known length, or with index_of, which returns -1 for an absent line. A failed
 * solution still ends with status 0 and an error parameter in the report, whereas refused input
 * ends with status 1 and a message on standard error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "frame_fixture.h"
#include "report_texts.h"

namespace frame {
namespace {

using test::Frame;
using test::JobResult;
using test::Rod;

std::string blanks(int n) { return std::string(n, ' '); }

// Rod 1 along X held at its start, rod 2 along Y from the joint (1-6) to a
// free end (7-12): NEQ = 12, JH = 11.
Frame two_rods() {
  Rod r1;
  r1.codes = test::cantilever_codes(1);
  Rod r2;
  r2.degrees = test::ALONG_Y;
  // Codes 1 to 6 repeat those of rod 1's far end, which is what joins the rods.
  for (int k = 0; k < 12; ++k) r2.codes[k] = static_cast<std::int16_t>(k + 1);
  // The load stands at index 8, unknown 9: the free end's displacement along global Z.
  return {12, {r1, r2}, {0, 0, 0, 0, 0, 0, 0, 0, -100, 0, 0, 0}};
}

// The program asks for one coefficient in the course of a run, so even tests that ignore the query
// must supply a pair.
JobResult run(const Frame& f, const std::string& answer = "1 1\n") {
  return test::run_job(test::input_text("TWO RODS", f), answer);
}

std::ptrdiff_t index_of(const std::vector<std::string>& lines, const std::string& line) {
  const auto it = std::find(lines.begin(), lines.end(), line);
  return it == lines.end() ? -1 : it - lines.begin();
}

TEST(RunFrame, report_sections_follow_one_another) {
  const JobResult r = run(two_rods());
  ASSERT_EQ(r.status, 0) << r.errors;
  const auto& L = r.report;
  ASSERT_GE(L.size(), 5u);
  // Eight characters of title and 72 blanks make up the 80 title columns.
  EXPECT_EQ(L[0], blanks(10) + "TWO RODS" + blanks(72));
  EXPECT_EQ(L[1], "");
  EXPECT_EQ(L[2], blanks(20) + test::INPUT_HEADING);
  EXPECT_EQ(L[5], "  12  2");
  // moduli, areas, shear moduli, lengths: one line each; angles one line per
  // rod; section constants of both rods on one line
  EXPECT_EQ(L[6], "    .2100E+07   .2100E+07");
  EXPECT_EQ(L[9], "    .1000E+03   .1000E+03");
  EXPECT_EQ(L[12], "  20.0000 50.0000 80.0000 20.0000 50.0000 80.0000");
  EXPECT_EQ(L[13], blanks(5) + test::INDEX_HEADING);
  EXPECT_EQ(L[14], "   0  0  0  0  0  0  1  2  3  4  5  6");
  EXPECT_EQ(L[15], "   1  2  3  4  5  6  7  8  9 10 11 12");
  EXPECT_EQ(L[16], blanks(40) + test::LOAD_HEADING);
  EXPECT_EQ(L[17], "");
  // twelve loads: ten and two
  EXPECT_EQ(L[19], "    .0000E+00   .0000E+00");
  EXPECT_EQ(L[20], blanks(10) + test::RESULTS_HEADING);
  // MM = (JH+1) NEQ - (JH+1) JH / 2 = 144 - 66 = 78.
  EXPECT_EQ(L[23], "     JH= 11MM=  78");
  EXPECT_EQ(L[24], blanks(40) + test::MATRIX_HEADING);
  // Both rods add to K(1,1): rod 1 gives EA/l = 210000 along its axis and rod 2, lying along Y,
  // gives 12 E Iy / l^3 = 1260. The sum 211260 prints as .2113E+06.
  const auto query = index_of(L, blanks(5) + test::COEFFICIENT + "  1 J=  1 [K]=   .2113E+06");
  ASSERT_EQ(query, 26 + 8);  // 78 coefficients on eight lines
  EXPECT_EQ(L[query + 1], "");
  EXPECT_EQ(L[query + 2], blanks(40) + test::DISPLACEMENT_HEADING);
  EXPECT_EQ(L[query + 4], blanks(5) + test::ERROR_PARAMETER + " 0");
  EXPECT_EQ(L[query + 7], blanks(25) + test::ROD_HEADING + " 1" + test::ROD_HEADING_TAIL);
  EXPECT_EQ(L[query + 10], blanks(25) + test::ROD_HEADING + " 2" + test::ROD_HEADING_TAIL);
  // The last heading stands at query + 10 and is followed by two lines of forces, one for each rod
  // end.
  EXPECT_EQ(L.size(), static_cast<std::size_t>(query + 13));
  EXPECT_EQ(r.report_bytes.substr(r.report_bytes.size() - 2), "\r\n");
}

TEST(RunFrame, console_shows_prompt_echo_and_stop) {
  const JobResult r = run(two_rods(), "7 3\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // The echo keeps the order typed, 7 then 3; the report line prints the pair with the smaller
  // number first.
  EXPECT_EQ(r.console,
            test::QUERY_PROMPT + "\r\n          7           3\r\nStop - Program terminated.\r\n\r\n");
}

struct QueryCase {
  const char* answer;
  std::string line;
};

TEST(RunFrame, query_reports_the_ordered_pair_and_zero_outside_the_band) {
  Frame f = two_rods();
  f.rods[1].codes[11] = 0;  // JH = 10: (1, 12) lies outside the band
  // K(3,7) comes from rod 2 alone and is the small coupling left by cos(90 degrees) = 7.55E-08:
  // about -(2016 + 1260) times that, or -.2473E-03. The pair (1, 12) is 11 apart, beyond JH = 10,
  // and reads as zero. The last answer shows that a comma also separates the numbers.
  const QueryCase cases[] = {
      {"7 3\n", "  3 J=  7 [K]=  -.2473E-03"},
      {"12 1\n", "  1 J= 12 [K]=   .0000E+00"},
      {"2,2\n", "  2 J=  2 [K]=   .2120E+06"},
  };
  for (const auto& c : cases) {
    const JobResult r = test::run_job(test::input_text("Q", f), c.answer);
    EXPECT_EQ(r.status, 0) << c.answer << r.errors;
    EXPECT_NE(index_of(r.report, blanks(5) + test::COEFFICIENT + c.line), -1) << c.answer;
  }
}

TEST(RunFrame, rod_without_code_numbers_warns_on_the_console_and_goes_on) {
  Frame f = two_rods();
  // A default Rod has twelve zero codes, so it is held at both ends and adds no unknowns.
  f.rods.push_back(Rod{});
  const JobResult r = run(f);
  ASSERT_EQ(r.status, 0) << r.errors;
  // rfind with position 0 matches at the start only, so the warning must be the first output and
  // come before the prompt.
  EXPECT_EQ(r.console.rfind(test::NO_CODES_WARNING + "\r\n\r\n" + test::QUERY_PROMPT, 0), 0u) << r.console;
  const std::string zeros = "      1   .00000E+00      2   .00000E+00      3   .00000E+00";
  // The last two records are the forces of the added rod. Its ends do not move, so they are zero.
  EXPECT_EQ(r.report[r.report.size() - 2].substr(0, zeros.size()), zeros);
  EXPECT_EQ(index_of(r.report, blanks(5) + test::INDEX_ERROR), -1);
}

TEST(RunFrame, single_unknown_prints_the_load_as_displacement) {
  Rod r;
  // Index 7 is position 8, the far end's displacement along Y. With one unknown the solver refuses
  // with -1 and leaves the load where the displacements are printed from, so 123 appears as
  // .1230E+03.
  r.codes[7] = 1;
  const JobResult res = test::run_job(test::input_text("ONE", {1, {r}, {123.0f}}), "1 1\n");
  ASSERT_EQ(res.status, 0) << res.errors;
  const auto p = index_of(res.report, blanks(5) + test::ERROR_PARAMETER + "-1");
  ASSERT_NE(p, -1);
  EXPECT_EQ(res.report[p + 1], "    .1230E+03");
  EXPECT_NE(index_of(res.report, "     JH=  1MM=   1"), -1);
}

// At the capacities: 30 rods and 100 unknowns. 17 cantilevers side by side
// number the unknowns (rod 17: 97-100), 13 more copy rod 2; moving code 51 or
// 52 of rod 9 into rod 1 (for its code 6) widens the band to 50 or 51. JH = 50
// is accepted silently and 51 with the warning; MM = (JH+1) NEQ - (JH+1) JH / 2
// = 5100 - 1275 = 3825 and 5200 - 1326 = 3874.
TEST(RunFrame, capacities_at_their_limits_and_the_band_warning_above_50) {
  struct Case {
    int moved_position;  // of rod 9, whose codes are 49..54
    std::string band_line;
    bool warns;
  };
  const Case cases[] = {{8, "     JH= 50MM=3825", false}, {9, "     JH= 51MM=3874", true}};
  for (const Case& c : cases) {
    Frame f;
    f.NEQ = 100;
    f.loads.assign(100, 1.0f);
    for (int L = 1; L <= 30; ++L) {
      Rod r;
      r.codes = test::cantilever_codes(static_cast<std::int16_t>(L <= 17 ? 6 * (L - 1) + 1 : 7));
      // The general rule would number this rod 97 to 102, beyond NEQ = 100, so its last two
      // positions are held.
      if (L == 17) r.codes = {0, 0, 0, 0, 0, 0, 97, 98, 99, 100, 0, 0};
      f.rods.push_back(r);
    }
    // moved_position is an index from 0: 8 selects code 51 and 9 selects 52. Rod 1 then spans 1 to
    // 51 or 1 to 52, giving JH = 50 or 51. Rod 9 receives code 6 and spans 6 to 54, which is 48
    // and does not decide the width.
    std::swap(f.rods[0].codes[11], f.rods[8].codes[c.moved_position]);
    const JobResult r = run(f);
    ASSERT_EQ(r.status, 0) << c.band_line << r.errors;
    EXPECT_EQ(r.report[5], " 100 30");  // (1X,12I3)
    const auto p = index_of(r.report, c.band_line);
    ASSERT_NE(p, -1) << c.band_line;
    // The first check demands the warning directly after the band line, the second that it is
    // absent from the entire report when none is due.
    EXPECT_EQ(r.report[p + 1] == blanks(5) + test::WIDE_BAND, c.warns) << c.band_line;
    EXPECT_EQ(index_of(r.report, blanks(5) + test::WIDE_BAND) != -1, c.warns) << c.band_line;
    EXPECT_NE(index_of(r.report, blanks(5) + test::ERROR_PARAMETER + " 0"), -1) << c.band_line;
  }
}

// Input the tables cannot hold, or that would index outside them: the report
// ends with the given line and the console names the problem.
struct BadInputCase {
  const char* what;
  std::string input;
  std::string last_report_line;
  std::string console_has;
};

// rod and position count from 1, as in the messages. The frame is taken by value, so the caller's
// stays valid for the next case.
std::string with_codes(Frame f, int rod, int position, std::int16_t code) {
  f.rods[rod - 1].codes[position - 1] = code;
  return test::input_text("BAD", f);
}

TEST(RunFrame, bad_input_ends_the_run_with_status_1) {
  Frame f = two_rods();
  Frame zero_length = two_rods();
  zero_length.rods[1].l = 0.0f;
  Frame one_rod = two_rods();
  // The rod count passed to input_text is wrong on purpose, 31 or 0, while one rod is listed. The
  // run must stop at the count and not read on for rods that are not there.
  one_rod.rods.resize(1);
  const BadInputCase cases[] = {
      {"31 rods", test::input_text("BAD", one_rod, 31), blanks(5) + test::TOO_MANY_RODS,
       "ЧИСЛО СТЕРЖНЕЙ 31 ВНЕ ПРЕДЕЛОВ 1..30"},
      {"101 unknowns", test::input_text("BAD", Frame{101, f.rods, {}}), " 101  2",
       "ЧИСЛО НЕИЗВЕСТНЫХ ПЕРЕМЕЩЕНИЙ 101 ВНЕ ПРЕДЕЛОВ 1..100"},
      {"no unknowns", test::input_text("BAD", Frame{0, f.rods, {}}), "   0  2",
       "ЧИСЛО НЕИЗВЕСТНЫХ ПЕРЕМЕЩЕНИЙ 0 ВНЕ ПРЕДЕЛОВ 1..100"},
      {"no rods", test::input_text("BAD", one_rod, 0), "  12  0", "ЧИСЛО СТЕРЖНЕЙ 0 ВНЕ ПРЕДЕЛОВ 1..30"},
      {"zero length", test::input_text("BAD", zero_length), "    .1000E+03   .0000E+00",
       "СТЕРЖЕНЬ 2: ДЛИНА НЕ БОЛЬШЕ НУЛЯ"},
      {"code above NEQ", with_codes(f, 2, 12, 13), blanks(5) + test::INDEX_ERROR,
       "СТЕРЖЕНЬ 2, ПОЗИЦИЯ 12: НОМЕР ПЕРЕМЕЩЕНИЯ 13 ВНЕ ПРЕДЕЛОВ 0..12"},
      {"negative code", with_codes(f, 1, 3, -2), blanks(5) + test::INDEX_ERROR,
       "СТЕРЖЕНЬ 1, ПОЗИЦИЯ 3: НОМЕР ПЕРЕМЕЩЕНИЯ -2 ВНЕ ПРЕДЕЛОВ 0..12"},
  };
  for (const auto& c : cases) {
    const JobResult r = test::run_job(c.input, "1 1\n");
    EXPECT_EQ(r.status, 1) << c.what;
    ASSERT_FALSE(r.report.empty()) << c.what;
    // The last line also shows how far the run got: a bad number of unknowns stops after the
    // counts, and a zero length after the echoed lengths.
    EXPECT_EQ(r.report.back(), c.last_report_line) << c.what;
    EXPECT_NE(r.errors.find(c.console_has), std::string::npos) << c.what << ": " << r.errors;
    // The closing message belongs to a normal end, so a refused run must not print it.
    EXPECT_EQ(r.console.find("Stop - Program terminated."), std::string::npos) << c.what;
  }
}

TEST(RunFrame, query_outside_the_unknowns_ends_the_run_with_status_1) {
  // The pair as ordered, I <= J.
  const std::pair<const char*, const char*> cases[] = {
      {"0 5\n", "ПАРА I=0 J=5 ВНЕ ПРЕДЕЛОВ 1..12"},
      {"13 3\n", "ПАРА I=3 J=13 ВНЕ ПРЕДЕЛОВ 1..12"},
      {"-1 -1\n", "ПАРА I=-1 J=-1 ВНЕ ПРЕДЕЛОВ 1..12"},
  };
  for (const auto& [answer, refusal] : cases) {
    const JobResult r = run(two_rods(), answer);
    EXPECT_EQ(r.status, 1) << answer;
    EXPECT_NE(r.errors.find(refusal), std::string::npos) << r.errors;
    EXPECT_EQ(r.report.back().find(test::COEFFICIENT), std::string::npos);
    // The 78 coefficients leave eight on the last line: one blank and eight fields of 12 columns.
    // No query line may follow.
    EXPECT_EQ(r.report.back().size(), 1u + 8 * 12) << "the report ends with the band store";
  }
}

}  // namespace
}  // namespace frame
