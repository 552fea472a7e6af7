// The plot file reader: the order of the numbers, the displacement flag, and
// the refusal of files the plotter cannot use.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "plotter/model.h"
#include "plotter/readplot.h"

namespace {

using plotter::Model;

// The text goes through a string stream, so a case needs no file on disk. The result, the model
// and the message all go back to the caller, which decides whether a refusal is right.
bool read(const std::string& text, Model& m, std::string& message) {
  std::istringstream in(text);
  return plotter::read_plot_file(in, m, message);
}

// For texts that must be accepted. A refusal is recorded with the reader's message but does not
// stop the test, so the model returned may then be only partly filled.
Model read_ok(const std::string& text) {
  Model m;
  std::string message;
  EXPECT_TRUE(read(text, m, message)) << message;
  return m;
}

// Two triangles on the unit square, KOD = 7, two value sets, an exponent
// form, and a fifth number after the last value set that is not read.
const char* const kTwoSets =
    "4 2 2 7\n"
    "1 2 3  1 3 4\n"
    "0 1 1 0\n"
    "0 0 1 1\n"
    "0.1 0.2 0.3 0.4\n"
    "-1 -2 -3 -4\n"
    "0.1234E+02 2 3 4\n"
    "5 6 7 8e-1\n"
    "junk\n";

// Splits the text at white space and ends each word with CR LF, so the reader also meets carriage
// returns. The unread word after the last value set stays in as the last line.
std::string one_number_per_line(std::string text) {
  std::string out;
  std::istringstream in(text);
  for (std::string word; in >> word;) out += word + "\r\n";
  return out;
}

TEST(ReadPlotFile, reads_header_elements_coordinates_displacements_and_sets) {
  const Model m = read_ok(kTwoSets);
  EXPECT_EQ(m.NY, 4);
  EXPECT_EQ(m.NK, 2);
  EXPECT_EQ(m.NN, 2);
  EXPECT_EQ(m.KOD, 7);
  // IT takes the corner (0 to 2) first and the element, counted from 1, second: the triple 1 3 4
  // of element 2 is spread over three arrays.
  EXPECT_EQ(m.IT[0][2], 1);
  EXPECT_EQ(m.IT[1][2], 3);
  EXPECT_EQ(m.IT[2][2], 4);
  // Nodes count from 1, so each vector opens with an unused 0 and has NY + 1 = 5 entries.
  EXPECT_EQ(m.X, (std::vector<float>{0, 0, 1, 1, 0}));
  EXPECT_EQ(m.Y, (std::vector<float>{0, 0, 0, 1, 1}));
  EXPECT_EQ(m.Xd, (std::vector<float>{0, 0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(m.Yd, (std::vector<float>{0, -1, -2, -3, -4}));
  // An ASSERT, because the next lines index T[0] and T[1] and would read past the end if a set
  // were absent.
  ASSERT_EQ(m.T.size(), 2u);
  EXPECT_EQ(m.T[0], (std::vector<float>{0, 12.34f, 2, 3, 4}));
  EXPECT_EQ(m.T[1], (std::vector<float>{0, 5, 6, 7, 0.8f}));
  // NY entries, not NY + 1: a link is stored at its lower end, so the highest index in use is NY -
  // 1 = 3.
  EXPECT_EQ(m.Nlin.size(), 4u);
}

TEST(ReadPlotFile, line_structure_does_not_matter) {
  const Model lines = read_ok(kTwoSets);
  std::string flat = kTwoSets;
  for (char& c : flat)
    if (c == '\n') c = ' ';
  // The two extremes: the whole file on one line, and one word per line. Both must give exactly
  // the floats of the normal layout.
  for (const std::string& text : {flat, one_number_per_line(kTwoSets)}) {
    const Model m = read_ok(text);
    EXPECT_EQ(m.X, lines.X);
    EXPECT_EQ(m.Y, lines.Y);
    EXPECT_EQ(m.Xd, lines.Xd);
    EXPECT_EQ(m.Yd, lines.Yd);
    EXPECT_EQ(m.T, lines.T);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(m.IT[k], lines.IT[k]);
  }
}

// The count 3 has far more digits than a 16-bit number can need, so the range must be judged by
// value and not by word length. The form -.5E+1 has no digit before the point and is -5.
TEST(ReadPlotFile, leading_zeros_and_signs_are_numbers) {
  const Model m = read_ok("+0000000000000000000003 1 1 0  1 2 3  0 +1 0  0 0 -.5E+1  5 6 7");
  EXPECT_EQ(m.NY, 3);
  EXPECT_EQ(m.X[2], 1.0f);
  EXPECT_EQ(m.Y[3], -5.0f);
}

// With KOD = 0 the numbers 5 6 7 after Y are the first value set, not displacements. Xd and Yd
// still get their NY + 1 = 4 entries, all zero.
TEST(ReadPlotFile, kod_zero_has_the_value_sets_right_after_y) {
  const Model m = read_ok("3 1 1 0  1 2 3  0 1 0  0 0 1  5 6 7");
  EXPECT_EQ(m.T[0], (std::vector<float>{0, 5, 6, 7}));
  EXPECT_EQ(m.Xd, (std::vector<float>{0, 0, 0, 0}));
  EXPECT_EQ(m.Yd, (std::vector<float>{0, 0, 0, 0}));
}

// One text that must be refused. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores and must be unique in the suite.
struct BadFile {
  const char* name;
  const char* text;
  const char* message;  // expected to appear in the message
};

// The test runner shows a case by its name.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class ReadPlotFileRefuses : public ::testing::TestWithParam<BadFile> {};

TEST_P(ReadPlotFileRefuses, with_its_message) {
  Model m;
  std::string message;
  EXPECT_FALSE(read(GetParam().text, m, message));
  EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
  // The message opens with a line feed and a blank. The search below starts at position 1 to pass
  // over that line feed; a second one would break the message into two lines.
  EXPECT_EQ(message.substr(0, 2), "\n ");
  EXPECT_EQ(message.find('\n', 1), std::string::npos) << "one line";
}

// Many texts stop right after the fault, which also fixes when it is noticed: node_above_NY has no
// coordinates, so a reader that checked the nodes only at the end would report the end of the file
// instead. In ends_before_displacements KOD is 1, so 5 6 7 is taken as the X displacements and the
// Y row is absent. 1e39 is a valid number but exceeds the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadPlotFileRefuses,
    ::testing::Values(
        BadFile{"empty", "", "кончился"}, BadFile{"ends_in_header", "3 1 1", "кончился"},
        BadFile{"ends_in_value_set", "3 1 1 0  1 2 3  0 1 0  0 0 1  5 6", "кончился"},
        BadFile{"ends_before_displacements", "3 1 1 1  1 2 3  0 1 0  0 0 1  5 6 7", "кончился"},
        BadFile{"letter_in_header", "3 x 1 0", "Не целое число в файле данных : x"},
        BadFile{"real_where_integer", "3 1.0 1 0", "Не целое число в файле данных : 1.0"},
        BadFile{"integer_beyond_16_bits", "40000 1 1 0", "вне -32768..32767"},
        BadFile{"negative_beyond_16_bits", "3 -32769 1 0", "вне -32768..32767"},
        BadFile{"letter_in_coordinate", "3 1 1 0  1 2 3  0 1 x", "Не число в файле данных : x"},
        BadFile{"comma_decimal", "3 1 1 0  1 2 3  0 1 0,5", "Не число в файле данных : 0,5"},
        BadFile{"binary_bytes", "3 1 1 0  1 2 3  0 \x01\xff\xfe", "Не число в файле данных : ???"},
        BadFile{"not_a_number_word", "3 1 1 0  1 2 3  0 1 nan", "Не число в файле данных : nan"},
        BadFile{"real_beyond_range", "3 1 1 0  1 2 3  0 1 1e39", "вне диапазона"},
        BadFile{"no_value_set", "3 1 0 0", "Число наборов значений вне 1..100 : 0"},
        BadFile{"too_many_value_sets", "3 1 101 0", "Число наборов значений вне 1..100 : 101"},
        BadFile{"one_node", "1 1 1 0", "Число узлов меньше двух : 1"},
        BadFile{"no_element", "3 0 1 0", "Число элементов меньше одного : 0"},
        BadFile{"node_above_NY", "3 1 1 0  1 2 4", "Элемент 1 : узел 4 вне 1..3"},
        BadFile{"node_zero", "3 2 1 0  1 2 3  1 0 2", "Элемент 2 : узел 0 вне 1..3"},
        BadFile{"all_x_equal", "3 1 1 0  1 2 3  2 2 2  0 1 2  5 6 7", "одно значение X"},
        BadFile{"all_y_equal", "3 1 1 0  1 2 3  0 1 2  4 4 4  5 6 7", "одно значение Y"}),
    [](const auto& info) { return std::string(info.param.name); });

// The word is 100000 sevens in the place of the first X, far beyond the float range. The message
// may quote only its start, followed by dots; the bound of 150 counts bytes, and a Cyrillic letter
// takes two in UTF-8.
TEST(ReadPlotFile, long_word_is_cut_in_the_message) {
  Model m;
  std::string message;
  EXPECT_FALSE(read("3 1 1 0  1 2 3  " + std::string(100000, '7') + " 1 2", m, message));
  EXPECT_NE(message.find("7..."), std::string::npos) << message;
  EXPECT_LT(message.size(), 150u);
}

}  // namespace
