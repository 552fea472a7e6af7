// Plot files the plotter cannot use, run as a real program: one message on
// the console, a key awaited, exit status 1, and no graphics started (no
// picture directory appears).
#include <gtest/gtest.h>

#include "../run_child.h"
#include "plotter_files.h"

namespace {

// Runs the built plotter as a child process in a scratch directory and checks its exit status and
// its console output. A table of plot files it must refuse covers the reading and matrix phases,
// and single tests cover the node with exactly 100 neighbours, the file name, the C locale, and a
// graphics start that fails. Expected texts are written in UTF-8; the runs under LC_ALL=C compare
// against their CP866 form.
const std::vector<std::string> kUtf8 = {"LC_ALL=C.UTF-8"};
const std::string kReading = "\n Ввод исходных данных ...";

// A fan of triangles (1, k, k+1), k = 2..n: node 1 has n higher neighbours.
std::string fan_plot(int n) {
  // The head gives n+1 nodes, n-1 triangles, one value set and no displacements. For n = 100 that
  // is 101 nodes and 99 triangles, with node 1 joined to nodes 2 to 101.
  std::string f = std::to_string(n + 1) + " " + std::to_string(n - 1) + " 1 0\n";
  for (int k = 2; k <= n; ++k) f += "1 " + std::to_string(k) + " " + std::to_string(k + 1) + "\n";
  // X runs from 0 to n and Y takes both 0 and 1, so the fan is not refused for nodes on one line
  // before its neighbours are counted.
  for (int i = 0; i <= n; ++i) f += std::to_string(i) + " ";  // X
  f += "\n0";
  for (int i = 1; i <= n; ++i) f += " 1";  // Y
  f += "\n";
  for (int i = 0; i <= n; ++i) f += "0 ";
  return f + "\n";
}

struct BadCase {
  // Also becomes part of the test's name, so it may hold only letters, digits and underscores, and
  // must differ from case to case.
  const char* name;
  std::string plot;
  std::string output;  // the whole console output after the reading message
};

// The test runner shows a case by its name.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadPlotFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadPlotFile, is_refused_before_graphics_with_exit_status_1) {
  testutil::ScratchDir dir;
  dir.write("bad.izo", GetParam().plot);
  const auto r =
      testutil::run_child(PLOTTER_EXE, {"--headless", "--shots", "shots", "bad.izo"}, dir.path(), "", kUtf8);
  EXPECT_EQ(r.status, 1);
  // Equality on the whole output means that a second message after the first also fails the case.
  EXPECT_EQ(r.out, kReading + GetParam().output);
  EXPECT_FALSE(dir.exists("shots"));
}

// Five nodes, four triangles around node 5 and one value set; the cases append the X, Y and value
// rows, cut short or spoiled.
const std::string kSquareHead = "5 4 1 0\n1 2 5\n2 3 5\n3 4 5\n4 1 5\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPlotFile,
    ::testing::Values(
        BadCase{"ends_early", kSquareHead + "0 10 10 0 5\n0 0 10", "\n Файл данных кончился раньше времени"},
        BadCase{"holds_a_non_number", kSquareHead + "0 10 10 0 5\n0 0 1O 10 5\n1 2 3 4 5",
                "\n Не число в файле данных : 1O"},
        BadCase{"holds_binary_bytes", kSquareHead + "0 10 \xff\xfe\x80\x01",
                "\n Не число в файле данных : ????"},
        BadCase{"has_NN_above_100", "5 4 101 0\n", "\n Число наборов значений вне 1..100 : 101"},
        BadCase{"has_NN_below_1", "5 4 0 0\n", "\n Число наборов значений вне 1..100 : 0"},
        BadCase{"has_fewer_than_two_nodes", "1 1 1 0\n1 1 1\n0\n0\n0\n", "\n Число узлов меньше двух : 1"},
        BadCase{"has_no_element", "3 0 1 0\n0 1 0\n0 0 1\n0 0 0\n", "\n Число элементов меньше одного : 0"},
        BadCase{"names_a_node_outside_1_to_NY", "5 4 1 0\n1 2 5\n2 3 5\n3 4 6\n4 1 5\n",
                "\n Элемент 3 : узел 6 вне 1..5"},
        BadCase{"has_all_nodes_on_one_x", kSquareHead + "5 5 5 5 5\n0 0 10 10 5\n0 0 0 0 1\n",
                "\n Все узлы имеют одно значение X"},
        BadCase{"has_all_nodes_on_one_y", kSquareHead + "0 10 10 0 5\n3 3 3 3 3\n0 0 0 0 1\n",
                "\n Все узлы имеют одно значение Y"},
        BadCase{"has_a_node_with_101_higher_neighbours", fan_plot(101),
                "\n Создание матрицы связи ...\n Узел связан более чем со 100 узлами с "
                "большими номерами : 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BadPlotFile, binary_bytes_are_refused_on_a_cp866_console_too) {
  testutil::ScratchDir dir;
  dir.write("bad.izo", kSquareHead + "\xff\xfe");
  const auto r = testutil::run_child(PLOTTER_EXE, {"--headless", "bad.izo"}, dir.path(), "", {"LC_ALL=C"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out, recio::utf8_to_cp866(kReading + "\n Не число в файле данных : ??"));
}

// The accepted side of the limit: fan_plot(100) gives node 1 exactly 100 higher neighbours, and
// one more is refused in the table above.
TEST(BadPlotFile, node_with_100_higher_neighbours_is_shown) {
  testutil::ScratchDir dir;
  dir.write("fan.izo", fan_plot(100));
  const auto r = testutil::run_child(PLOTTER_EXE, {"--headless", "fan.izo"}, dir.path(), "", kUtf8);
  EXPECT_EQ(r.status, 0);
}

// The 51-character name belongs to no file, yet the message is about its length, so the length is
// checked before the file is opened. Neither output has the reading message.
TEST(BadPlotFile, missing_file_and_long_name_are_refused_with_exit_status_1) {
  testutil::ScratchDir dir;
  const std::string longer(51, 'n');
  const auto missing = testutil::run_child(PLOTTER_EXE, {"--headless", "none.izo"}, dir.path(), "", kUtf8);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "\n Невозможно открыть файл : none.izo");
  const auto too_long = testutil::run_child(PLOTTER_EXE, {"--headless", longer}, dir.path(), "", kUtf8);
  EXPECT_EQ(too_long.status, 1);
  EXPECT_EQ(too_long.out, "\n Имя файла длиннее 50 символов : " + longer);
}

TEST(PlotterProgram, normal_run_ends_with_status_0_and_cp866_texts_in_the_c_locale) {
  testutil::ScratchDir dir;
  dir.write("sq.izo", plotter_test::square_plot(2, 1));
  const auto r = testutil::run_child(PLOTTER_EXE, {"--headless", "--shots", "shots", "sq.izo"}, dir.path(),
                                     "", {"LC_ALL=C"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, recio::utf8_to_cp866(kReading + "\n Создание матрицы связи ..."));
  // The index numbers key waits and pictures in one sequence, so an added, lost or reordered event
  // changes this text.
  EXPECT_EQ(dir.read("shots/index.txt"),
            "001 key\n002 key\n003 line\n004 key\n005 frame\n006 key\n007 end\n");
}

TEST(PlotterProgram, window_mode_without_a_screen_fails_with_the_graphics_message) {
  testutil::ScratchDir dir;
  dir.write("sq.izo", plotter_test::square_plot(1, 0));
  // A video driver that does not exist: the window cannot open (or this
  // build has none); either way the reason follows the message.
  const auto r = testutil::run_child(PLOTTER_EXE, {"sq.izo"}, dir.path(), "",
                                     {"LC_ALL=C.UTF-8", "SDL_VIDEODRIVER=no-such-driver"});
  EXPECT_EQ(r.status, 1);
  const std::string expected = kReading + "\n Создание матрицы связи ...\n Ошибка графики : ";
  // Only the start is compared, because the reason depends on the build and the video driver. If
  // the output is shorter than expected, substr returns what there is and the comparison fails.
  EXPECT_EQ(r.out.substr(0, expected.size()), expected);
  EXPECT_GT(r.out.size(), expected.size()) << "the reason is given";
}

}  // namespace
