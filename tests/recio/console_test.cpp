// Console records: free-format output layout, carriage control, lazy line
// ends and the console character set.
#include <gtest/gtest.h>

#include "recio/console.h"
#include "tests/recio/run_fixture.h"

namespace recio {
namespace {

using Records = std::vector<std::string>;

// Runs that call stop_program end with this text and one more \r\n, which the expectations below
// spell out next to it.
const std::string kStop = "Stop - Program terminated.\r\n";

// The leading blank of each expected record is the carriage-control character, and it is there
// even for an empty list. The first integer is right-justified in 11 columns and an integer after
// another one in 12, so 3 and 5 end at columns 11 and 23. INT32_MIN is exactly 11 characters long
// and still fits.
TEST(ListOutput, strings_and_integers_layout) {
  EXPECT_EQ(list_records({"VVEDITE i and j fo [K]-?"}), Records{" VVEDITE i and j fo [K]-?"});
  EXPECT_EQ(list_records({3, 5}), Records{" " + std::string(10, ' ') + "3" + std::string(11, ' ') + "5"});
  EXPECT_EQ(list_records({-2147483647 - 1}), Records{" -2147483648"});
  EXPECT_EQ(list_records({"N=", 12}), Records{" N=         12"});
  EXPECT_EQ(list_records({"A", "B"}), Records{" AB"});
  EXPECT_EQ(list_records({}), Records{" "});
  // The UTF-8 source text comes back as CP866 bytes, one per letter.
  EXPECT_EQ(list_records({"ДА"}), Records{" \x84\x80"});
}

TEST(ListOutput, integers_wrap_at_79_columns_and_start_again_at_11) {
  // 11 + 5 * 12 = 71 columns fit; a sixth further integer would need 83.
  const Records records = list_records({1, 2, 3, 4, 5, 6, 7, 8});
  ASSERT_EQ(records.size(), 2u);
  // The 1u is the carriage-control blank, which does not count towards the 79 columns.
  EXPECT_EQ(records[0].size(), 1u + 71);
  EXPECT_EQ(records[1], " " + std::string(10, ' ') + "7" + std::string(11, ' ') + "8");
}

TEST(ListOutput, long_string_is_split_at_79_columns) {
  const std::string text(100, 'x');
  const Records records = list_records({"AB", text});
  ASSERT_EQ(records.size(), 2u);
  // The string starts on the record that holds AB and fills it: 2 + 77 = 79 columns, leaving 100 -
  // 77 = 23 characters for the next.
  EXPECT_EQ(records[0], " AB" + std::string(77, 'x'));
  EXPECT_EQ(records[1], " " + std::string(23, 'x'));
}

struct ConsoleCase {
  const char* name;
  std::function<void(Runtime&)> body;
  std::string out;
};

// The test runner shows a case by its name.
void PrintTo(const ConsoleCase& c, std::ostream* os) { *os << c.name; }

class ConsoleBytes : public ::testing::TestWithParam<ConsoleCase> {};

TEST_P(ConsoleBytes, exact_standard_output) {
  InProcessRun run("4\n");
  const ConsoleCase& c = GetParam();
  run.run([&](Runtime& rt) {
    c.body(rt);
    rt.stop_program();
  });
  EXPECT_EQ(run.out(), c.out);
  EXPECT_EQ(run.err(), "");
}

// No items are passed, so formats given here should hold only literals, blanks and breaks; output
// would stop at a data element.
void write(Runtime& rt, const char* format) { rt.write_formatted(CON, Format(format)); }

// The first character of a record is consumed as control: blank starts a new line, 0 leaves an
// empty line first, 1 sends a form feed and + returns to the start of the same line. A line end is
// held back until the next record, a read or the stop needs it, so the first record has no \r\n in
// front and + can emit a bare \r.
INSTANTIATE_TEST_SUITE_P(
    CarriageControl, ConsoleBytes,
    ::testing::Values(ConsoleCase{"first_record_without_preceding_line_end",
                                  [](Runtime& rt) { write(rt, "(1X,'A')"); }, "A\r\n" + kStop + "\r\n"},
                      ConsoleCase{"skip_shows_one_blank_less", [](Runtime& rt) { write(rt, "(10X,'A')"); },
                                  "         A\r\n" + kStop + "\r\n"},
                      ConsoleCase{"zero_asks_for_an_empty_line_first",
                                  [](Runtime& rt) { write(rt, "(1X,'A'/'0B')"); },
                                  "A\r\n\r\nB\r\n" + kStop + "\r\n"},
                      ConsoleCase{"one_starts_a_new_page", [](Runtime& rt) { write(rt, "('1A')"); },
                                  "\fA\r\n" + kStop + "\r\n"},
                      ConsoleCase{"plus_prints_over_the_line",
                                  [](Runtime& rt) { write(rt, "(1X,'AB'/'+C')"); },
                                  "AB\rC\r\n" + kStop + "\r\n"},
                      ConsoleCase{"empty_record_is_an_empty_line",
                                  [](Runtime& rt) { write(rt, "(1X,'A'/)"); }, "A\r\n\r\n" + kStop + "\r\n"},
                      ConsoleCase{"read_ends_the_open_line_once",
                                  [](Runtime& rt) {
                                    std::int32_t n = 0;
                                    rt.write_list({"N-?"});
                                    // The read ends the prompt's line, so the following record
                                    // must not add a second line end.
                                    rt.read_list(CON, Vars{n});
                                    rt.write_list({n});
                                    rt.write_list({"END"});
                                  },
                                  "N-?\r\n          4\r\nEND\r\n" + kStop + "\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConsoleCharset, utf8_console_gets_the_same_text_in_utf8) {
  InProcessRun run("", Charset::utf8);
  run.run([](Runtime& rt) {
    rt.write_list({"ИCXOДHЫE ДAHHЫE"});
    rt.stop_program();
  });
  EXPECT_EQ(run.out(), "ИCXOДHЫE ДAHHЫE\r\n" + kStop + "\r\n");
}

TEST(ConsoleCharset, cp866_console_keeps_latin_look_alikes_latin) {
  InProcessRun run("", Charset::cp866);
  run.run([](Runtime& rt) {
    rt.write_list({"ИCXOДHЫE"});
    rt.stop_program();
  });
  // The pieces are split because a hex escape runs on over following hex digits: \x88 and C in one
  // literal would read as \x88C.
  EXPECT_EQ(run.out(),
            "\x88"
            "CXO"
            "\x84"
            "H"
            "\x9b"
            "E\r\n" +
                kStop + "\r\n");
}

// The open console line is ended on the console; the refusal itself goes to
// standard error between line ends, as a run-time error does.
TEST(ConsoleReject, message_goes_to_standard_error_and_status_is_1) {
  InProcessRun run;
  const int status = run.run([](Runtime& rt) {
    rt.write_list({"PROMPT"});
    // reject ends the run itself with status 1, so no stop text follows PROMPT's line end.
    rt.reject("TOO MANY NODES");
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(run.out(), "PROMPT\r\n");
  EXPECT_EQ(run.err(), "\r\nTOO MANY NODES\r\n");
}

TEST(ConsoleErrors, open_console_line_is_ended_before_the_message) {
  InProcessRun run("1.5\n");
  const int status = run.run([](Runtime& rt) {
    std::int32_t n = 0;
    rt.write_list({"N-?"});
    // Nothing here calls stop_program, so status 1 and the message both come from the failed read.
    rt.read_list(CON, Vars{n});
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(run.out(), "N-?\r\n");
  EXPECT_EQ(run.err(),
            error_message("run-time error F6101: READ(CON)",
                          "invalid integer '1.5' at console line 1, column 1 (a whole number was expected)"));
}

}  // namespace
}  // namespace recio
