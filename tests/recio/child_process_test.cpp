// Whole runs of the child program: console bytes, error layouts, exit
// statuses and the files left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/run_child.h"

namespace {

using testutil::run_child;
using testutil::ScratchDir;
using Files = std::map<std::string, std::string>;

// The last text of every run that stops normally. One more CR LF follows it when the last console
// action was a write, and none after a read or when the console was not used; the cases add it
// themselves.
const std::string kStop = "Stop - Program terminated.\r\n";

// The layout of a run-time error: an empty line, the head with the error number and the statement,
// then the text after a dash. The message of reject has no such second line, so its case spells
// out the bytes.
std::string message(const std::string& head, const std::string& text) {
  return "\r\n" + head + "\r\n- " + text + "\r\n";
}

// One run and all it must leave behind. Only the files named in after are compared, so a further
// file left by the run goes unnoticed, and an empty map checks none. An empty string in the map
// still demands that the file exists. The name becomes part of the test's name, so it must be
// unique in its suite and hold only letters, digits and underscores.
struct ChildCase {
  const char* name;
  const char* scenario;
  std::string input;  // standard input
  Files before;       // files in the directory before the run
  std::string out;    // expected standard output
  std::string err;    // expected standard error
  int status;
  Files after;  // expected contents of files after the run
};

// The test runner shows a case by its name.
void PrintTo(const ChildCase& c, std::ostream* os) { *os << c.name; }

class ChildRun : public ::testing::TestWithParam<ChildCase> {};

// Each case runs in a scratch directory of its own. The child opens its units by bare file names,
// so the files written here before the start are the ones it finds, and no case sees the report of
// another.
TEST_P(ChildRun, gives_exact_streams_status_and_files) {
  const ChildCase& c = GetParam();
  ScratchDir dir;
  for (const auto& [name, bytes] : c.before) dir.write(name, bytes);
  const auto r = run_child(RECIO_CHILD_EXE, {c.scenario}, dir.path(), c.input);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.status, c.status);
  // Zero means that the child ended by itself. Statuses such as 131 look like a shell's 128 +
  // signal number, so this line shows that they are true exit statuses.
  EXPECT_EQ(r.signal, 0);
  for (const auto& [name, bytes] : c.after) {
    // Stops at an absent file, so that a file never created is reported as such and not as a
    // difference in contents.
    ASSERT_TRUE(dir.exists(name)) << name;
    EXPECT_EQ(dir.read(name), bytes) << name;
  }
}

// The answers 3 and 5 as list output, each in 12 columns. The console drops the first character of
// a record as carriage control, so the first number shows only 11. The same rule turns 10X into
// the nine blanks before DONE; the report file keeps that character, hence the blank before LINE.
const std::string kEcho = "          3           5";
const std::string kConsoleEnd = "end of file encountered at the console (still needed: one value)";
// Opening an absent input file creates it and succeeds, so the trouble shows only at the first
// read, as an end of file. The longer text tells this apart from a file that was there but too
// short.
const std::string kCreatedEmpty =
    "end of file encountered: VORLP1.DAT did not exist and was created empty (still needed: one value)";

// The two integers of dialogue are read by one statement, which passes over line ends and empty
// lines until both are found, so both inputs give the same output. A line with Ctrl-Z (byte 1A)
// must end the input just as an empty standard input does. In the last case the child writes a
// record before it asks for the number; that record must be in the report although the run ends in
// an error.
INSTANTIATE_TEST_SUITE_P(
    Console, ChildRun,
    ::testing::Values(
        ChildCase{"dialogue_ends_lines_lazily_and_adds_empty_line_after_stop",
                  "dialogue",
                  "3 5\n",
                  {},
                  "VVEDITE i and j fo [K]-?\r\n" + kEcho + "\r\n         DONE\r\n" + kStop + "\r\n",
                  "",
                  0,
                  {}},
        ChildCase{"answer_on_later_line_after_empty_lines",
                  "dialogue",
                  "\n\n3\n\n5\n",
                  {},
                  "VVEDITE i and j fo [K]-?\r\n" + kEcho + "\r\n         DONE\r\n" + kStop + "\r\n",
                  "",
                  0,
                  {}},
        ChildCase{"no_empty_line_after_stop_when_last_action_was_a_read",
                  "stop-after-read",
                  "0\r\n",
                  {},
                  "ACG-?  no-0/yes-1\r\n" + kStop,
                  "",
                  0,
                  {}},
        ChildCase{"stop_without_console_output", "stop-at-once", "", {}, kStop, "", 0, {}},
        ChildCase{"end_of_console_input_is_F6501_on_CON",
                  "stop-after-read",
                  "",
                  {},
                  "ACG-?  no-0/yes-1\r\n",
                  message("run-time error F6501: READ(CON)", kConsoleEnd),
                  1,
                  {}},
        ChildCase{"ctrl_z_line_ends_console_input",
                  "stop-after-read",
                  "\x1a\n",
                  {},
                  "ACG-?  no-0/yes-1\r\n",
                  message("run-time error F6501: READ(CON)", kConsoleEnd),
                  1,
                  {}},
        ChildCase{"letter_for_integer_is_F6101_and_keeps_report_lines",
                  "answer-on-console",
                  "x\n",
                  {{"VORLP1.DAT", ""}},
                  "VVEDITE i-?\r\n",
                  message("run-time error F6101: READ(CON)",
                          "invalid integer 'x' at console line 1, column 1 (a whole number was expected)"),
                  1,
                  {{"VORLP1.RES", " LINE  1\r\n"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Opening the report does not empty it: old contents survive a run that fails before its first
// record, while the first record written cuts 5002 old bytes down to the new text. In that case 1X
// gives one blank and F8.3 sets 1.5 in eight columns, so four blanks stand before 1.500. In the
// last case the format has a single I3 for two items, so it starts again for the second one, on a
// new record.
INSTANTIATE_TEST_SUITE_P(
    Files, ChildRun,
    ::testing::Values(
        ChildCase{"missing_input_is_created_empty_and_stops_with_F6501",
                  "copy-input",
                  "",
                  {},
                  "",
                  message("run-time error F6501: READ(VORLP1.DAT)", kCreatedEmpty),
                  1,
                  {{"VORLP1.DAT", ""}, {"VORLP1.RES", ""}}},
        ChildCase{"existing_report_untouched_until_its_first_record",
                  "copy-input",
                  "",
                  {{"VORLP1.RES", "old\r\nreport\r\n"}},
                  "",
                  message("run-time error F6501: READ(VORLP1.DAT)", kCreatedEmpty),
                  1,
                  {{"VORLP1.RES", "old\r\nreport\r\n"}}},
        ChildCase{"first_record_cuts_a_longer_old_report",
                  "copy-input",
                  "",
                  {{"VORLP1.DAT", "2\r\n1.5 -2\r\n"}, {"VORLP1.RES", std::string(5000, 'x') + "\r\n"}},
                  kStop,
                  "",
                  0,
                  {{"VORLP1.RES", " LINE  2\r\n    1.500  -2.000\r\n"}, {"VORLP1.DAT", "2\r\n1.5 -2\r\n"}}},
        ChildCase{"last_line_without_line_end_and_trailing_ctrl_z",
                  "copy-input",
                  "",
                  {{"VORLP1.DAT", "1\n7\x1a\x1a"}},
                  kStop,
                  "",
                  0,
                  {{"VORLP1.RES", " LINE  1\r\n    7.000\r\n"}}},
        // the count 3, then three reals of which two are there
        ChildCase{
            "short_input_is_F6501",
            "copy-input",
            "",
            {{"VORLP1.DAT", "3\n1 2\n"}},
            "",
            message(
                "run-time error F6501: READ(VORLP1.DAT)",
                "end of file encountered after line 2 (still needed: value 3 of 3 of the read statement)"),
            1,
            {}},
        ChildCase{"bad_real_in_file_is_F6103",
                  "copy-input",
                  "",
                  {{"VORLP1.DAT", "1\n1.2.3\n"}},
                  "",
                  message("run-time error F6103: READ(VORLP1.DAT)",
                          "invalid real '1.2.3' at line 2, column 1 (a number was expected)"),
                  1,
                  {}},
        ChildCase{"records_of_two_items",
                  "write-report",
                  "",
                  {},
                  kStop,
                  "",
                  0,
                  {{"VORLP1.RES", " LINE  1\r\n LINE  2\r\n"}}}),

    [](const auto& info) { return std::string(info.param.name); });

// The M610x faults exit with 128 plus the last digit of their number: M6103 gives 131, M6104 gives
// 132 and M6101 gives 129. The square root error and reject exit with 1. Division is tried in
// three types because on x86-64 long double is computed by the x87 unit, which has its own
// exception mask, while float and double use SSE. Where a record was written before the fault, it
// must still reach the file. The bytes of the reject case are its Cyrillic text in CP866.
INSTANTIATE_TEST_SUITE_P(
    Faults, ChildRun,
    ::testing::Values(ChildCase{"double_divide_by_zero_is_M6103_and_keeps_earlier_records",
                                "divide-double",
                                "",
                                {},
                                "",
                                message("run-time error M6103: MATH", "floating-point error: divide by 0"),
                                131,
                                {{"VORLP1.RES", " LINE  1\r\n"}}},
                      ChildCase{"float_divide_by_zero_is_M6103",
                                "divide-float",
                                "",
                                {},
                                "",
                                message("run-time error M6103: MATH", "floating-point error: divide by 0"),
                                131,
                                {{"VORLP1.RES", " LINE  1\r\n"}}},
                      ChildCase{"long_double_divide_by_zero_is_M6103",
                                "divide-long-double",
                                "",
                                {},
                                "",
                                message("run-time error M6103: MATH", "floating-point error: divide by 0"),
                                131,
                                {{"VORLP1.RES", " LINE  1\r\n"}}},
                      ChildCase{"float_overflow_is_M6104",
                                "overflow",
                                "",
                                {},
                                "",
                                message("run-time error M6104: MATH", "floating-point error: overflow"),
                                132,
                                {{"VORLP1.RES", " LINE  1\r\n"}}},
                      ChildCase{"zero_over_zero_is_M6101",
                                "invalid",
                                "",
                                {},
                                "",
                                message("run-time error M6101: MATH", "floating-point error: invalid"),
                                129,
                                {}},
                      ChildCase{"sqrt_of_negative_is_M6201",
                                "sqrt-negative",
                                "",
                                {},
                                "",
                                message("run-time error M6201: MATH", "sqrt: DOMAIN error"),
                                1,
                                {{"VORLP1.RES", " LINE  1\r\n"}}},
                      ChildCase{
                          "reject_writes_its_message_to_standard_error_and_exits_1",
                          "reject",
                          "",
                          {},
                          "",
                          "\r\n\x97\x88\x91\x8b\x8e \x93\x87\x8b\x8e\x82 \x81\x8e\x8b\x9c\x98\x85 300\r\n",
                          1,
                          {{"VORLP1.RES", " LINE  1\r\n"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The child lowers its own descriptor limit so that the input and the report can be opened and the
// third unit, VORL1.izo, is refused.
TEST(ChildOpen, too_many_open_files_is_F6417) {
  ScratchDir dir;
  const auto r = run_child(RECIO_CHILD_EXE, {"too-many-files"}, dir.path());
  EXPECT_EQ(r.err,
            message("run-time error F6417: OPEN(VORL1.izo)", "too many open files (Too many open files)"));
  EXPECT_EQ(r.status, 1);
  // The report was opened before the refusal, so it exists, but no record had been written to it.
  EXPECT_EQ(dir.read("VORLP1.RES"), "");
}

// The child ignores the signal for the size limit, so the write fails with an error code, and that
// code's text stands in the brackets. The limit of 25005 bytes is no multiple of the record
// length, so a write cut at the limit ends inside a record, and that piece must not stay in the
// file.
TEST(ChildWrite, refused_write_leaves_only_whole_records) {
  ScratchDir dir;
  const auto r = run_child(RECIO_CHILD_EXE, {"file-size-limit"}, dir.path());
  EXPECT_EQ(r.err, message("run-time error F6422: WRITE(VORLP1.RES)", "disk full (File too large)"));
  EXPECT_EQ(r.status, 1);
  const std::string report = dir.read("VORLP1.RES");
  // Ten bytes: one blank, LINE, three columns for the number and CR LF. I3 fixes the width, so the
  // length holds for all 5000 records, which would come to 50000 bytes.
  const std::size_t record = std::string(" LINE  1\r\n").size();
  EXPECT_EQ(report.size() % record, 0u);
  // Needed beside the remainder check, which an empty report would pass too, as 0 % 10 is 0.
  EXPECT_GT(report.size(), 16000u);  // the records of the first full buffer
  EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
}

// The scenario waits in an endless loop, so only the runner's limit of one second ends it. A
// killed child has no exit status, which the runner reports as -1.
TEST(ChildRunner, hanging_program_is_killed_at_the_timeout) {
  ScratchDir dir;
  const auto r = run_child(RECIO_CHILD_EXE, {"hang"}, dir.path(), "", {"LC_ALL=C"}, std::chrono::seconds(1));
  EXPECT_EQ(r.signal, SIGKILL);
  EXPECT_EQ(r.status, -1);
}

// The two runs differ only in LC_ALL. A Cyrillic letter is one byte in CP866 and two in UTF-8,
// while the digits, the line ends and the stop line are ASCII and so the same in both. The last
// console action is a write, hence the empty line at the end.
TEST(ChildConsoleCharset, utf8_locale_gets_utf8_console_text_and_c_locale_cp866) {
  ScratchDir dir;
  const std::string text = "\x88\x92\x8e\x83:  7\r\n";  // ИТОГ in CP866
  EXPECT_EQ(run_child(RECIO_CHILD_EXE, {"console-text"}, dir.path(), "", {"LC_ALL=C"}).out,
            text + kStop + "\r\n");
  EXPECT_EQ(run_child(RECIO_CHILD_EXE, {"console-text"}, dir.path(), "", {"LC_ALL=C.UTF-8"}).out,
            "ИТОГ:  7\r\n" + kStop + "\r\n");
}

// The directory bears the report's name, and a directory cannot be opened for writing. The error
// must therefore name OPEN, before any record is written.
TEST(ChildOpen, directory_in_place_of_report_is_F6414) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "VORLP1.RES");
  const auto r = run_child(RECIO_CHILD_EXE, {"write-report"}, dir.path());
  EXPECT_EQ(r.err, message("run-time error F6414: OPEN(VORLP1.RES)", "access denied (Is a directory)"));
  EXPECT_EQ(r.status, 1);
}

TEST(ChildWrite, full_disk_is_F6422_on_the_report) {
  ScratchDir dir;
  // On Linux /dev/full can be opened like a file but refuses every write with "no space left".
  // Through the link the report opens normally, and the error comes from WRITE.
  std::filesystem::create_symlink("/dev/full", dir / "VORLP1.RES");
  const auto r = run_child(RECIO_CHILD_EXE, {"write-report"}, dir.path());
  // No stop line may appear: a run whose records did not reach the file must not announce a normal
  // end, even if the refusal comes only when the buffered records are written out at the stop.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, message("run-time error F6422: WRITE(VORLP1.RES)", "disk full (No space left on device)"));
  EXPECT_EQ(r.status, 1);
}

}  // namespace
