// Hostile plot files for the plotter: a name that is a directory or an empty
// device, NUL bytes inside a number, words of ten megabytes and numbers of
// 400 digits. Each is refused in text mode with its one-line message and
// exit status 1; blanks of any length only separate numbers.
#include <filesystem>
#include <string>

#include "hostile_fixture.h"

namespace hostile {
namespace {

using testutil::ScratchDir;

const std::string kReading = "\n Ввод исходных данных ...";
const std::string kLinking = "\n Создание матрицы связи ...";
constexpr std::size_t kTenMegabytes = 10u << 20;

std::string square_plot() {
  return read_file(std::filesystem::path(EXAMPLES_DIR) / "torsion/square5/expected/VORL1.izo");
}

// The square's plot file with its first count "5" replaced.
std::string with_first_count(const std::string& count) { return count + square_plot().substr(6); }

testutil::ChildResult run_plotter(const ScratchDir& dir, const std::string& name) {
  return testutil::run_child(PLOTTER_EXE, {"--headless", name}, dir.path(), "", {"LC_ALL=C.UTF-8"});
}

struct PlotCase {
  const char* name;
  std::string plot;
  std::string output;  // the console output after the reading message
};

// The test runner shows a case by its name.
void PrintTo(const PlotCase& c, std::ostream* os) { *os << c.name; }

class HostilePlotFile : public ::testing::TestWithParam<PlotCase> {};

TEST_P(HostilePlotFile, is_refused_in_text_mode_with_its_message) {
  ScratchDir dir;
  dir.write("p.izo", GetParam().plot);
  const auto r = run_plotter(dir, "p.izo");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kReading + GetParam().output);
}

// A word is kept up to 64 characters for the message and marked as cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostilePlotFile,
    ::testing::Values(PlotCase{"nul_inside_a_count", with_first_count(std::string("5\0", 2)),
                               "\n Не целое число в файле данных : 5?"},
                      PlotCase{"count_of_ten_megabytes", with_first_count(std::string(kTenMegabytes, '5')),
                               "\n Не целое число в файле данных : " + std::string(64, '5') + "..."},
                      PlotCase{"count_of_400_digits", with_first_count(std::string(400, '9')),
                               "\n Не целое число в файле данных : " + std::string(64, '9') + "..."},
                      PlotCase{"count_beyond_16_bits", with_first_count("2147483648"),
                               "\n Целое число вне -32768..32767 в файле данных : 2147483648"},
                      PlotCase{"real_of_400_digits",
                               [] {
                                 std::string p = square_plot();
                                 return p.replace(p.find(".1000E+02"), 9, std::string(400, '1') + ".");
                               }(),
                               "\n Не число в файле данных : " + std::string(64, '1') + "..."},
                      PlotCase{"real_beyond_the_32_bit_range",
                               [] {
                                 std::string p = square_plot();
                                 return p.replace(p.find(".1000E+02"), 9, "1E39");
                               }(),
                               "\n Число вне диапазона в файле данных : 1E39"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostilePlotName, a_directory_cannot_be_opened) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "p.izo");
  const auto r = run_plotter(dir, "p.izo");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "\n Невозможно открыть файл : p.izo");
}

TEST(HostilePlotName, an_empty_device_ends_before_the_header) {
  ScratchDir dir;
  std::filesystem::create_symlink("/dev/null", dir / "p.izo");
  const auto r = run_plotter(dir, "p.izo");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kReading + "\n Файл данных кончился раньше времени");
}

TEST(HostilePlotFileBlanks, ten_megabytes_of_blanks_before_the_header_only_separate) {
  ScratchDir dir;
  dir.write("p.izo", std::string(kTenMegabytes, ' ') + square_plot());
  const auto r = run_plotter(dir, "p.izo");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, kReading + kLinking);
}

}  // namespace
}  // namespace hostile
