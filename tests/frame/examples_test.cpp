// The built program on the shipped examples, in a scratch directory: the
// report must equal the reviewed report of the example byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "recio/cp866.h"
#include "report_texts.h"
#include "tests/run_child.h"

namespace frame {
namespace {

// The stream check is EXPECT rather than ASSERT because ASSERT may only be used in a function
// returning void. A missing file therefore fails the test with its path and yields an empty
// string.
std::string read_file(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  EXPECT_TRUE(f) << p;
  return {std::istreambuf_iterator<char>(f), {}};
}

class Example : public ::testing::TestWithParam<const char*> {};

TEST_P(Example, report_and_console_match_the_reviewed_files) {
  const auto example = std::filesystem::path(EXAMPLES_DIR) / "frame" / GetParam();
  testutil::ScratchDir dir;
  dir.write("VORLP0.DAT", read_file(example / "VORLP0.DAT"));
  // The 5000 trailing x's would remain after the new text if the program opened the report without
  // truncating it, and the byte comparison below would then fail.
  dir.write("VORLP0.RES", "an older report, longer than the new one\r\n" + std::string(5000, 'x'));
  const auto run = testutil::run_child(FRAME_EXE, {}, dir.path(), read_file(example / "answers.txt"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, read_file(example / "console.txt"));
  EXPECT_EQ(dir.read("VORLP0.RES"), read_file(example / "VORLP0.RES"));
  EXPECT_EQ(dir.read("VORLP0.DAT"), read_file(example / "VORLP0.DAT")) << "input left unchanged";
}

// The values are directory names below EXAMPLES_DIR/frame. A new one needs VORLP0.DAT,
// answers.txt, console.txt and VORLP0.RES in its directory.
INSTANTIATE_TEST_SUITE_P(Frame, Example, ::testing::Values("cantilever", "portal"));

TEST(FrameProgram, refused_input_exits_with_status_1_and_keeps_the_report_so_far) {
  testutil::ScratchDir dir;
  dir.write("VORLP0.DAT", "TOO MANY\r\n12 31\r\n");
  const auto run = testutil::run_child(FRAME_EXE, {}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("31"), std::string::npos) << run.err;
  // The count record is echoed before the refusal, so both must close the report. The comparison
  // is in CP866, the encoding of the file.
  const std::string tail = "  12 31\r\n" + recio::utf8_to_cp866("     " + test::TOO_MANY_RODS) + "\r\n";
  const std::string report = dir.read("VORLP0.RES");
  // Stops here on a short report, since the unsigned subtraction below would wrap and substr would
  // throw.
  ASSERT_GE(report.size(), tail.size());
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
}

}  // namespace
}  // namespace frame
