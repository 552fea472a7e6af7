// Whole runs of the built `torsion` program in a scratch directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "job.h"

namespace torsion::testing {
namespace {

using testutil::ScratchDir;

struct Job {
  ScratchDir dir;
  testutil::ChildResult result;
  Job(const std::string& input, const std::string& answers) {
    dir.write("VORLP1.DAT", input);
    result = run_in(TORSION_EXE, dir, answers);
  }
  std::vector<std::string> report() const { return records(dir.read("VORLP1.RES")); }
  std::vector<std::string> plot() const { return records(dir.read("VORL1.izo")); }
};

int count_lines_containing(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

const std::string kElementCheck = "ПPOBEPЬ MATPИЦУ ИHД. И KOOPД. B ЭЛ.";

TEST(TorsionProgram, square_example_reproduces_report_plot_file_and_console_byte_for_byte) {
  Job run(example_file("square5", "VORLP1.DAT"), example_file("square5", "answers.txt"));
  EXPECT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_EQ(run.dir.read("VORLP1.RES"), example_file("square5", "expected/VORLP1.RES"));
  EXPECT_EQ(run.dir.read("VORL1.izo"), example_file("square5", "expected/VORL1.izo"));
  EXPECT_EQ(run.result.out, example_file("square5", "expected/console.txt"));
  EXPECT_EQ(run.result.err, "");
  // The figures as the report prints them, by hand. Each triangle (two
  // corners and the centre) has |A| = 25 mm**2 and KE = 1 at the centre,
  // 0.5 at each corner, -0.5 corner-centre, 0 corner-corner: the centre's
  // diagonal is 4 (the query 5 5), a corner's is 1 before x 10000, a
  // corner-centre coupling -1. The load per node and triangle is q =
  // 25 x 2792.52783 / 3 = 23271.065, so the centre row gives 4 PHI5 - 4
  // PHIc = 4q and a corner row 10000 PHIc = PHI5: PHI5 = q / 0.9999 =
  // 23273.39 (.2327E+05) and PHIc = 2.327339 (.2327E+01). In metres a
  // triangle's gradient is 10 mm (PHI5 - PHIc) / (2 x 25 mm**2) = 4.654213E6
  // Pa along one axis; a corner averages two triangles, one per axis:
  // TXY, TXZ = +-2.327106 MPa, TAUMAX = 2.327106 sqrt 2 = 3.291026, the tie
  // going to node 4. TORQ = 4 (2 PHIc + PHI5) 2 (25E-6) / 3 = 1.551870 N*m,
  // TINERT = TORQ 1.8 / 8 / pi 1E-8 = 1.111445E-09 and TMOD = TORQ /
  // TAUMAX 1E-6 = 4.715460E-07.
  const std::vector<std::string> r = run.report();
  ASSERT_EQ(r.size(), 30u);
  EXPECT_EQ(r[14], " JH=    4ЧИCЛO ЧЛEHOB B MATP.=   15");
  EXPECT_EQ(r[15], "     ИСКОМЫЙ КОЭФФИЦИЕНТ  I=  5 J=  5 [K]=   .4000E+01");
  EXPECT_EQ(r[16], "");
  EXPECT_EQ(r[17], "     0");
  EXPECT_EQ(r[20], "    .2327E+01   .2327E+01   .2327E+01   .2327E+01   .2327E+05");
  EXPECT_EQ(r[22], "     MAX. HAПP.=   .3291E+01 B TOЧKE  4");
  EXPECT_EQ(r[28], "          KPУT.MOMEHT= .155187E+01 H*M");
  EXPECT_EQ(r[29], "          MOM.ИHEPЦ.ПPИ KPУЧ= .111145E-08  M**4  MOM.COПP.= .471546E-06 M**3");
  const std::vector<std::string> p = run.plot();
  ASSERT_EQ(p.size(), 11u);
  EXPECT_EQ(p[0], "     5    4    1    1");
  EXPECT_EQ(p[5], "    .0000E+00   .1000E+02   .1000E+02   .0000E+00   .5000E+01");
  for (int copy = 7; copy < 11; ++copy) EXPECT_EQ(p[copy], r[20]);
}

TEST(TorsionProgram, every_example_matches_its_recorded_results) {
  for (const char* example : {"square5", "rectangle20x40", "circle"}) {
    Job run(example_file(example, "VORLP1.DAT"), example_file(example, "answers.txt"));
    EXPECT_EQ(run.result.status, 0) << example;
    EXPECT_EQ(run.dir.read("VORLP1.RES"), example_file(example, "expected/VORLP1.RES")) << example;
    EXPECT_EQ(run.dir.read("VORL1.izo"), example_file(example, "expected/VORL1.izo")) << example;
    EXPECT_EQ(run.result.out, example_file(example, "expected/console.txt")) << example;
  }
}

// An equilateral triangle of circumradius 11 mm with its centre as the one
// inner node: (11, 0), (-5.5, 9.526), (-5.5, -9.526), (0, 0); 9.526 mm is
// 11 sqrt(3)/2 to three decimals and is no binary fraction. The torque and
// the torsion constant sit so close to a rounding boundary of their E12.6
// fields that one unit in the last place of the load constant shows.
//
// Expected digits, by a separate calculation of the same arithmetic
// (exact rational arithmetic for the extended-precision expressions, 64-bit
// sums in the solver, every stored value rounded to 32 bits as the two
// builds store it), for the load constant 0x452E8872 = 2792.52783203125:
//   PHI = 4.22405863, 4.22396564, 4.22396564, 28161.3887 N/m,
//   TORQ = 2.95180488 N*m -> .295180E+01,
//   TINERT = TORQ x 1.8 / 8 / pi x 1E-8 = 2.11407447E-09 m**4 -> .211407E-08,
//   TAUMAX = 2.55979848 at node 3 (nodes 2 and 3 tie), TMOD = 1.15313958E-06.
// With 0x452E8873 (2792.528076171875) the same calculation gives
// TORQ = 2.95180559 -> .295181E+01 and TINERT = 2.11407514E-09 -> .211408E-08.
TEST(TorsionProgram, load_constant_is_the_stated_real_in_the_printed_torque_of_both_builds) {
  const std::string input = "4 3\n11. -5.5 -5.5 0.\n0. 9.526 -9.526 0.\n1 2 4 2 3 4 3 1 4\n3\n1 2 3\n";
  for (const char* exe : {TORSION_EXE, TORSION_REPORT_EXE}) {
    ScratchDir dir;
    dir.write("VORLP1.DAT", input);
    const testutil::ChildResult result = run_in(exe, dir, "1 1\n0\n");
    EXPECT_EQ(result.status, 0) << exe << result.err;
    const std::vector<std::string> r = records(dir.read("VORLP1.RES"));
    ASSERT_GE(r.size(), 3u) << exe;
    EXPECT_EQ(r[r.size() - 2], "          KPУT.MOMEHT= .295180E+01 H*M") << exe;
    EXPECT_EQ(r.back(), "          MOM.ИHEPЦ.ПPИ KPУЧ= .211407E-08  M**4  MOM.COПP.= .115314E-05 M**3")
        << exe;
  }
}

TEST(TorsionProgram, clockwise_triangle_gives_six_messages_on_console_and_report) {
  std::string input = kSquare5;
  input.replace(input.find("1 2 5 2"), 7, "1 5 2 2");
  Job run(input, "5 5\n0\n");
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(count_lines_containing(run.result.out, "         " + kElementCheck + "  1\r\n"), 6);
  const std::vector<std::string> r = run.report();
  ASSERT_EQ(r.size(), 36u);
  for (int n = 15; n < 21; ++n) EXPECT_EQ(r[n], "          " + kElementCheck + "  1");
  EXPECT_EQ(r[28], "     MAX. HAПP.=   .3291E+01 B TOЧKE  4");
  EXPECT_EQ(r[32],
            "    1    -2.327    -2.327      2    -2.327     2.327      3    -2.327     2.327      4    "
            "-2.327    -2.327      5    -2.327      .000");
}

TEST(TorsionProgram, reversed_query_pair_reports_ascending_pair_and_dump_follows_contour_condition) {
  Job run(kSquare5, "5 1\n1\n");
  EXPECT_EQ(run.result.status, 0);
  EXPECT_NE(run.result.out.find("          5           1\r\n"), std::string::npos) << run.result.out;
  const std::vector<std::string> r = run.report();
  ASSERT_EQ(r.size(), 32u);
  EXPECT_EQ(r[15], "     ИСКОМЫЙ КОЭФФИЦИЕНТ  I=  1 J=  5 [K]=  -.1000E+01");
  EXPECT_EQ(r[17],
            "    .1000E+05   .0000E+00   .0000E+00   .0000E+00  -.1000E+01   .1000E+05   .0000E+00   "
            ".0000E+00  -.1000E+01   .1000E+05");
  EXPECT_EQ(r[18], "    .0000E+00  -.1000E+01   .1000E+05  -.1000E+01   .4000E+01");
}

TEST(TorsionProgram, matrix_dump_for_every_nonzero_answer) {
  struct Case {
    const char* answers;
    std::size_t lines;
  };
  for (Case c : {Case{"1 1\n0\n", 30}, {"1 1\n1\n", 32}, {"1 1\n2\n", 32}, {"1 1\n-1\n", 32}}) {
    Job run(kSquare5, c.answers);
    EXPECT_EQ(run.result.status, 0);
    const std::vector<std::string> r = run.report();
    EXPECT_EQ(r.size(), c.lines) << c.answers;
    // The query comes before the contour condition: K(1,1) as assembled.
    EXPECT_EQ(r[15], "     ИСКОМЫЙ КОЭФФИЦИЕНТ  I=  1 J=  1 [K]=   .1000E+01");
  }
}

TEST(TorsionProgram, query_inside_nodes_but_outside_band_reports_zero) {
  Job run(grid_input(10, 10, 4, 4), "1 25\n0\n");
  EXPECT_EQ(run.result.status, 0);
  const std::vector<std::string> r = run.report();
  EXPECT_EQ(r[0], "                    ИCXOДHЫE ДAHHЫE");
  bool found = false;
  for (const std::string& line : r) found |= line == "     ИСКОМЫЙ КОЭФФИЦИЕНТ  I=  1 J= 25 [K]=   .0000E+00";
  EXPECT_TRUE(found);
}

TEST(TorsionProgram, missing_input_file_is_created_empty_and_old_report_kept) {
  ScratchDir dir;
  dir.write("VORLP1.RES", "old report\r\n");
  const testutil::ChildResult result = run_in(TORSION_EXE, dir, "");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("run-time error F6501: READ(VORLP1.DAT)"), std::string::npos) << result.err;
  EXPECT_EQ(dir.read("VORLP1.DAT"), "");
  EXPECT_EQ(dir.read("VORLP1.RES"), "old report\r\n");
}

TEST(TorsionProgram, letter_where_a_number_belongs_names_the_right_file) {
  struct Case {
    std::string input, answers, error;
    std::size_t report_lines;
  };
  std::string bad_triangle = kSquare5;
  bad_triangle.replace(bad_triangle.find("3 4 5"), 1, "x");
  std::string bad_coordinate = kSquare5;
  bad_coordinate.replace(bad_coordinate.find("10. 0. 5."), 3, "1O.");
  for (const Case& c : {Case{bad_triangle, "5 5\n0\n", "F6101: READ(VORLP1.DAT)", 5},
                        Case{bad_coordinate, "5 5\n0\n", "F6103: READ(VORLP1.DAT)", 2},
                        Case{kSquare5, "5 q\n0\n", "F6101: READ(CON)", 15}}) {
    Job run(c.input, c.answers);
    EXPECT_EQ(run.result.status, 1) << c.error;
    EXPECT_NE(run.result.err.find("run-time error " + c.error), std::string::npos) << run.result.err;
    EXPECT_EQ(run.report().size(), c.report_lines) << c.error;
  }
}

TEST(TorsionProgram, zero_area_triangle_reports_then_stops_with_the_floating_point_error) {
  struct Case {
    std::string name, from, to, error;
    int status;
  };
  for (const Case& c :
       {Case{"collinear", "0. 0. 10. 10. 5.", "0. 0. 10. 10. 0.",
             "M6103: MATH\r\n- floating-point error: divide by 0", 131},
        Case{"repeated node", "1 2 5 2", "1 1 5 2", "M6103: MATH\r\n- floating-point error: divide by 0",
             131},
        Case{"coincident", "1 2 5 2", "1 1 1 2", "M6101: MATH\r\n- floating-point error: invalid", 129}}) {
    std::string input = kSquare5;
    input.replace(input.find(c.from), c.from.size(), c.to);
    Job run(input, "5 5\n0\n");
    EXPECT_EQ(run.result.status, c.status) << c.name;
    EXPECT_NE(run.result.err.find("run-time error " + c.error), std::string::npos) << run.result.err;
    EXPECT_NE(run.result.out.find("         " + kElementCheck + "  1\r\n"), std::string::npos) << c.name;
    const std::vector<std::string> r = run.report();
    ASSERT_EQ(r.size(), 16u) << c.name;
    EXPECT_EQ(r.back(), "          " + kElementCheck + "  1");
  }
}

TEST(TorsionProgram, node_in_no_triangle_fails_the_solver_then_stops_invalid) {
  std::string input =
      "6 4\n0. 10. 10. 0. 5. 20.\n0. 0. 10. 10. 5. 20.\n1 2 5 2 3 5 3 4 5 4 1 5\n4\n1 2 3 4\n";
  Job run(input, "5 5\n0\n");
  EXPECT_EQ(run.result.status, 129);
  EXPECT_NE(run.result.err.find("run-time error M6101: MATH"), std::string::npos) << run.result.err;
  const std::vector<std::string> r = run.report();
  ASSERT_EQ(r.size(), 23u);  // two lines of nodes
  EXPECT_EQ(r[18], "    -1");
  EXPECT_EQ(run.plot().size(), 11u);  // the whole plot file was written before the stress phase
}

TEST(TorsionProgram, section_without_stress_writes_its_maximum_then_stops_invalid) {
  std::string input = kSquare5;
  input.replace(input.find("\n4\n1 2 3 4\n"), 11, "\n5\n1 2 3 4 5\n");  // every node held at zero
  Job run(input, "5 5\n0\n");
  EXPECT_EQ(run.result.status, 129);
  EXPECT_NE(run.result.err.find("run-time error M6101: MATH"), std::string::npos) << run.result.err;
  const std::vector<std::string> r = run.report();
  ASSERT_EQ(r.size(), 23u);
  EXPECT_EQ(r.back(), "     MAX. HAПP.=   .0000E+00 B TOЧKE  5");
}

TEST(TorsionProgram, input_beyond_capacities_is_refused_with_the_report_so_far) {
  struct Case {
    std::string name, input, answers, message;
    std::size_t report_lines;
  };
  auto square_with = [](const std::string& from, const std::string& to) {
    std::string s = kSquare5;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  std::string wide = "500 1\n";
  for (int axis = 0; axis < 2; ++axis) {
    for (int n = 0; n < 500; ++n) wide += std::to_string(axis == 0 ? n : n * n % 7) + ". ";
    wide += "\n";
  }
  wide += "1 2 500\n1\n1\n";
  const std::vector<Case> cases = {
      {"too many nodes", square_with("5 4\n", "501 4\n"), "", "ЧИСЛО УЗЛОВ 501", 0},
      {"no nodes", square_with("5 4\n", "0 4\n"), "", "ЧИСЛО УЗЛОВ 0", 0},
      {"too many triangles", square_with("5 4\n", "5 501\n"), "", "ЧИСЛО ТРЕУГОЛЬНИКОВ 501", 0},
      {"negative triangles", square_with("5 4\n", "5 -1\n"), "", "ЧИСЛО ТРЕУГОЛЬНИКОВ -1", 0},
      {"node above NNODE", square_with("3 4 5", "3 6 5"), "", "ТРЕУГОЛЬНИК 3: НОМЕР УЗЛА 6", 5},
      {"node zero", square_with("4 1 5", "4 0 5"), "", "ТРЕУГОЛЬНИК 4: НОМЕР УЗЛА 0", 5},
      {"no contour", square_with("\n4\n1 2 3 4", "\n0\n1 2 3 4"), "", "ЧИСЛО УЗЛОВ КОНТУРА 0", 9},
      {"contour too long", square_with("\n4\n1 2 3 4", "\n501\n1 2 3 4"), "", "ЧИСЛО УЗЛОВ КОНТУРА 501", 9},
      {"contour node out of range", square_with("1 2 3 4\n", "1 2 7 4\n"), "",
       "КОНТУР, ПОЗИЦИЯ 3: НОМЕР УЗЛА 7", 10},
      {"band store full", wide, "", "ЧИСЛО ЧЛЕНОВ МАТРИЦЫ 125250 БОЛЬШЕ ДОПУСТИМОГО 50000", 114},
      {"query below 1", kSquare5, "0 3\n", "ПАРА I=0 J=3 ВНЕ ПРЕДЕЛОВ 1..5", 15},
      {"query above NNODE", kSquare5, "6 2\n", "ПАРА I=2 J=6 ВНЕ ПРЕДЕЛОВ 1..5", 15},
  };
  for (const Case& c : cases) {
    Job run(c.input, c.answers);
    EXPECT_EQ(run.result.status, 1) << c.name;
    EXPECT_NE(run.result.err.find(c.message), std::string::npos) << c.name << "\n" << run.result.err;
    EXPECT_EQ(run.report().size(), c.report_lines) << c.name;
  }
}

// A strip of N nodes, node i at ((i-1)/2, (i-1)%2) mm, meshed by the N-2
// triangles (i, i+1, i+2) counter-clockwise, plus the triangle (1, JH+1, 2)
// that widens the band to JH and `repeats` copies of the first triangle; the
// contour lists nodes 1, 2, ... each `held` times over `contour` entries.
// Node 1 is always held, so the system is regular; the far end stays free.
std::string strip_input(int N, int JH, int repeats, int contour, int held) {
  std::ostringstream s;
  s << N << ' ' << N - 1 + repeats << '\n';
  for (int i = 1; i <= N; ++i) s << (i - 1) / 2 << ". ";
  s << '\n';
  for (int i = 1; i <= N; ++i) s << (i - 1) % 2 << ". ";
  s << '\n';
  for (int i = 1; i + 2 <= N; ++i)
    s << i << ' ' << (i % 2 ? i + 2 : i + 1) << ' ' << (i % 2 ? i + 1 : i + 2) << '\n';
  s << 1 << ' ' << JH + 1 << ' ' << 2 << '\n';
  for (int r = 0; r < repeats; ++r) s << "1 3 2\n";
  s << contour << '\n';
  for (int m = 0; m < contour; ++m) s << m / held + 1 << ' ';
  s << '\n';
  return s.str();
}

// Each capacity is accepted at its limit and refused one past it (for the
// band store: the next size a mesh of at most 500 nodes can have). MM =
// (JH+1) N - (JH+1) JH / 2, by hand: 125 x 462 - 125 x 124 / 2 = 57750 - 7750
// = 50000; 216 x 339 - 216 x 215 / 2 = 73224 - 23220 = 50004; 16 x 320 -
// 16 x 15 / 2 = 5120 - 120 = 5000; 61 x 112 - 61 x 60 / 2 = 6832 - 1830 =
// 5002; and for the strip of 500 nodes with JH = 2: 3 x 500 - 3 = 1497.
TEST(TorsionProgram, capacities_are_accepted_at_their_limit_and_refused_one_past_it) {
  struct Case {
    std::string name, input;
    std::string band_line;       // report line of JH and MM
    std::string full_refusal;    // torsion: empty when accepted
    std::string report_refusal;  // torsion-report
  };
  const Case cases[] = {
      {"500 nodes, 500 triangles, 500 contour entries", strip_input(500, 2, 1, 500, 2),
       " JH=    2ЧИCЛO ЧЛEHOB B MATP.= 1497", "", ""},
      {"store of 50000", strip_input(462, 124, 0, 1, 1), " JH=  124ЧИCЛO ЧЛEHOB B MATP.=50000", "",
       "ЧИСЛО ЧЛЕНОВ МАТРИЦЫ 50000 БОЛЬШЕ ДОПУСТИМОГО 5000"},
      {"store of 50004", strip_input(339, 215, 0, 1, 1), " JH=  215ЧИCЛO ЧЛEHOB B MATP.=50004",
       "ЧИСЛО ЧЛЕНОВ МАТРИЦЫ 50004 БОЛЬШЕ ДОПУСТИМОГО 50000",
       "ЧИСЛО ЧЛЕНОВ МАТРИЦЫ 50004 БОЛЬШЕ ДОПУСТИМОГО 5000"},
      {"store of 5000", strip_input(320, 15, 0, 1, 1), " JH=   15ЧИCЛO ЧЛEHOB B MATP.= 5000", "", ""},
      {"store of 5002", strip_input(112, 60, 0, 1, 1), " JH=   60ЧИCЛO ЧЛEHOB B MATP.= 5002", "",
       "ЧИСЛО ЧЛЕНОВ МАТРИЦЫ 5002 БОЛЬШЕ ДОПУСТИМОГО 5000"},
  };
  for (const Case& c : cases) {
    for (const bool report_only : {false, true}) {
      ScratchDir dir;
      dir.write("VORLP1.DAT", c.input);
      const testutil::ChildResult result =
          run_in(report_only ? TORSION_REPORT_EXE : TORSION_EXE, dir, "1 1\n0\n");
      const std::string& refusal = report_only ? c.report_refusal : c.full_refusal;
      const std::string what = c.name + (report_only ? " (torsion-report)" : " (torsion)");
      const std::vector<std::string> r = records(dir.read("VORLP1.RES"));
      EXPECT_NE(std::find(r.begin(), r.end(), c.band_line), r.end()) << what;
      if (refusal.empty()) {
        EXPECT_EQ(result.status, 0) << what << result.out << result.err;
        EXPECT_NE(result.out.find("Stop - Program terminated."), std::string::npos) << what;
      } else {
        EXPECT_EQ(result.status, 1) << what;
        EXPECT_NE((result.out + result.err).find(refusal), std::string::npos) << what << result.out;
      }
    }
  }
}

TEST(TorsionProgram, wide_band_mesh_fits_the_band_store) {
  Job run(wide_band_input(), "1 100\n0\n");
  EXPECT_EQ(run.result.status, 0) << run.result.out;
  const std::vector<std::string> r = run.report();
  bool found = false;
  for (const std::string& line : r) found |= line == " JH=   30ЧИCЛO ЧЛEHOB B MATP.= 5735";
  EXPECT_TRUE(found);
}

// The torsion constant of a square section, J = 0.1406 a^4, approached from
// below as the mesh is refined.
TEST(TorsionProgram, torsion_constant_of_a_square_converges) {
  double previous = 0;
  for (int cells : {4, 8, 15}) {
    Job run(grid_input(10, 10, cells, cells), "1 1\n0\n");
    ASSERT_EQ(run.result.status, 0);
    const std::string last = run.report().back();
    const std::string key = "KPУЧ=";
    const double J = std::stod(last.substr(last.find(key) + key.size(), 12));
    const double ratio = J / 1.0E-8;  // a^4 for a = 10 mm
    EXPECT_GT(ratio, previous) << cells;
    EXPECT_LT(ratio, 0.1406) << cells;
    previous = ratio;
  }
  EXPECT_NEAR(previous, 0.1406, 0.004);
}

}  // namespace
}  // namespace torsion::testing
