// Read statements over the lines of a unit: separators, nulls, repeats,
// slash, line skipping and the end of the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "recio/listin.h"

namespace recio {
namespace {

using namespace std::string_literals;

// Reads two statements of three reals each from the text; unreached
// variables keep the marker -1.
struct TwoStatements {
  ReadStatus first;
  ReadStatus second;
  std::vector<float> a{-1, -1, -1};
  std::vector<float> b{-1, -1, -1};
};

// The same bytes handed out one at a time, as a slow pipe would: every line
// end, CR and run of NUL bytes then falls across a boundary of the reader's
// window.
class ByteAtATime : public LineSource {
 public:
  explicit ByteAtATime(std::string bytes) : bytes_(std::move(bytes)) {}
  std::ptrdiff_t read(char* buffer, std::size_t size) override {
    if (pos_ == bytes_.size() || size == 0) return 0;
    *buffer = bytes_[pos_++];
    return 1;
  }

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

TwoStatements read_two(LineSource& lines) {
  ListReader reader(lines);
  TwoStatements r;
  r.first = reader.read(Vars().add(std::span<float>(r.a)));
  r.second = reader.read(Vars().add(std::span<float>(r.b)));
  return r;
}

struct ReaderCase {
  const char* name;
  std::string text;
  std::vector<float> a;
  std::vector<float> b;
  ReadStatus second = ReadStatus::ok;
};

// The test runner shows a case by its name.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class ReaderStatements : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderStatements, fill_variables_and_keep_position) {
  const ReaderCase& c = GetParam();
  MemoryLines whole(c.text);
  ByteAtATime trickle(c.text);
  for (LineSource* source : {static_cast<LineSource*>(&whole), static_cast<LineSource*>(&trickle)}) {
    const TwoStatements r = read_two(*source);
    EXPECT_EQ(r.first, ReadStatus::ok);
    EXPECT_EQ(r.a, c.a);
    EXPECT_EQ(r.second, c.second);
    EXPECT_EQ(r.b, c.b);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ReaderStatements,
    ::testing::Values(
        ReaderCase{"blanks_tabs_and_commas", "1 \t2 , 3\n4,5,6\n", {1, 2, 3}, {4, 5, 6}},
        ReaderCase{"rest_of_line_is_never_read", "1 2 3 4 5\n6 7 8 9\n", {1, 2, 3}, {6, 7, 8}},
        ReaderCase{"values_spread_over_lines", "1\n\n2\n   \n3\n4\n5 6\n", {1, 2, 3}, {4, 5, 6}},
        ReaderCase{"double_comma_gives_null", "5,,7\n1,2,3\n", {5, -1, 7}, {1, 2, 3}},
        ReaderCase{"leading_comma_gives_null", ",2,3\n, ,,\n", {-1, 2, 3}, {-1, -1, -1}},
        ReaderCase{"comma_with_blanks_is_one_separator", "1 , 2 ,3\n1,2 3\n", {1, 2, 3}, {1, 2, 3}},
        ReaderCase{"repeat_count_fills_several", "3*0.5\n2*1.5 2\n", {0.5f, 0.5f, 0.5f}, {1.5f, 1.5f, 2}},
        ReaderCase{"repeat_of_nulls", "2* 9\n1 2*\n", {-1, -1, 9}, {1, -1, -1}},
        ReaderCase{"leftover_copies_are_lost", "5*2\n7 8 9\n", {2, 2, 2}, {7, 8, 9}},
        ReaderCase{"slash_ends_statement_and_line", "1 / 2 3\n4 5 6\n", {1, -1, -1}, {4, 5, 6}},
        ReaderCase{"slash_ends_a_value", "1,2/3\n4/\n", {1, 2, -1}, {4, -1, -1}},
        ReaderCase{"carriage_return_ends_line_data", "1 2 3\r9 9\n4 5\r\n6\r\n", {1, 2, 3}, {4, 5, 6}},
        ReaderCase{"last_line_without_line_end", "1 2 3\n4 5 6", {1, 2, 3}, {4, 5, 6}},
        ReaderCase{"trailing_ctrl_z_and_nul_ignored", "1 2 3\n4 5 6\n\x1a\0\x1a"s, {1, 2, 3}, {4, 5, 6}},
        ReaderCase{"end_of_file_inside_second_statement",
                   "1 2 3\n4 5\n",
                   {1, 2, 3},
                   {4, 5, -1},
                   ReadStatus::end_of_file},
        ReaderCase{"ctrl_z_inside_text_is_not_ignored",
                   "1 2 3\n\x1a 4 5 6\n",
                   {1, 2, 3},
                   {-1, -1, -1},
                   ReadStatus::invalid_real},
        ReaderCase{"nul_bytes_before_a_further_line_are_data",
                   "1 2 3\n\0\0\n4 5 6"s,
                   {1, 2, 3},
                   {-1, -1, -1},
                   ReadStatus::invalid_real},
        // up to 64 KiB of padding is looked ahead over; a longer run is one
        // value of more than the 65536 characters a value may have
        ReaderCase{"padding_within_the_lookahead_is_ignored",
                   "1 2 3\n4 5\n" + std::string(60000, '\0'),
                   {1, 2, 3},
                   {4, 5, -1},
                   ReadStatus::end_of_file},
        ReaderCase{"padding_beyond_the_lookahead_is_a_value",
                   "1 2 3\n" + std::string(70000, '\0'),
                   {1, 2, 3},
                   {-1, -1, -1},
                   ReadStatus::invalid_real},
        ReaderCase{
            "skipped_rest_of_line_holds_padding_and_cr", "1 2 3 \0\x1a\r\0\n4 5 6\n"s, {1, 2, 3}, {4, 5, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReaderTypes, integers_and_reals_in_one_statement) {
  MemoryLines lines("12 -7 12\n12.0\n");
  ListReader reader(lines);
  std::int32_t n = 0;
  std::int16_t k = 0;
  float x = 0;
  EXPECT_EQ(reader.read(Vars{n, k, x}), ReadStatus::ok);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(k, -7);
  EXPECT_EQ(x, 12.0f);
  EXPECT_EQ(reader.read(Vars{n}), ReadStatus::invalid_integer);
}

TEST(ReaderErrors, each_error_is_reported_by_the_statement) {
  const std::pair<const char*, ReadStatus> cases[] = {
      {"1 0*3\n", ReadStatus::zero_repeat},   {"2*3*4\n", ReadStatus::second_star},
      {"'AB' 1\n", ReadStatus::quoted_value}, {"(1,2)\n", ReadStatus::quoted_value},
      {"1 x\n", ReadStatus::invalid_integer}, {"1 70000\n", ReadStatus::integer_overflow},
      {"", ReadStatus::end_of_file},          {"\n\n\x1a", ReadStatus::end_of_file},
  };
  for (const auto& [text, status] : cases) {
    MemoryLines lines(text);
    ListReader reader(lines);
    std::int32_t a = 0;
    std::int16_t b = 0;
    EXPECT_EQ(reader.read(Vars{a, b}), status) << text;
  }
}

// Random text of the characters that matter to the reader: every statement
// that succeeds consumes at least one line, so reading always comes to an end.
TEST(ReaderProgress, every_statement_consumes_a_line_on_random_text) {
  const std::string alphabet = "0123456789 ,/*.-+#EDe'(\t\r\n\x1a";
  std::mt19937 gen(7);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), length(0, 60);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (std::size_t n = length(gen); n > 0; --n) text += alphabet[pick(gen)];
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    MemoryLines source(text);
    ListReader reader(source);
    std::int32_t i = 0;
    std::int16_t k = 0;
    float x = 0;
    int statements = 0;
    while (reader.read(Vars{i, k, x}) == ReadStatus::ok) ASSERT_LE(++statements, lines) << text;
  }
}

TEST(ReaderRecords, formatted_record_after_a_list_read_takes_the_next_line) {
  MemoryLines lines("1 2 3\nTITLE\n");
  ListReader reader(lines);
  std::int32_t a = 0;
  ASSERT_EQ(reader.read(Vars{a}), ReadStatus::ok);
  std::string record;
  bool refused = true;
  ASSERT_TRUE(reader.read_record(record, refused));
  EXPECT_FALSE(refused);
  EXPECT_EQ(record, "TITLE");
  EXPECT_FALSE(reader.read_record(record, refused));
}

// A record keeps its first kMaxValueLength bytes; the rest of its line is
// skipped, and the next statement reads the line after it.
TEST(ReaderRecords, record_longer_than_the_bound_keeps_its_start) {
  MemoryLines lines(std::string(kMaxValueLength, 'T') + "XYZ\r\n7\n");
  ListReader reader(lines);
  std::string record;
  bool refused = true;
  ASSERT_TRUE(reader.read_record(record, refused));
  EXPECT_EQ(record, std::string(kMaxValueLength, 'T'));
  std::int32_t a = 0;
  ASSERT_EQ(reader.read(Vars{a}), ReadStatus::ok);
  EXPECT_EQ(a, 7);
}

// The place of a fault counts lines and columns from 1, through chunk
// boundaries and CR LF line ends alike.
TEST(ReaderFaults, place_and_text_of_the_value_at_fault) {
  const std::string text = "1 2\r\n\r\n   3 4 x5\r\n";
  MemoryLines whole(text);
  ByteAtATime trickle(text);
  for (LineSource* source : {static_cast<LineSource*>(&whole), static_cast<LineSource*>(&trickle)}) {
    ListReader reader(*source);
    std::int32_t a = 0;
    ASSERT_EQ(reader.read(Vars{a}), ReadStatus::ok);
    std::int32_t v[3] = {};
    ASSERT_EQ(reader.read(Vars{v[0], v[1], v[2]}), ReadStatus::invalid_integer);
    EXPECT_EQ(reader.fault().line, 3);
    EXPECT_EQ(reader.fault().column, 8);  // "   3 4 " is seven bytes
    EXPECT_EQ(reader.fault().text, "x5");
    EXPECT_EQ(reader.fault().needed, 2u);
    EXPECT_EQ(reader.fault().count, 3u);
  }
}

// The console reads through a window of a few kilobytes: a line longer than
// that, a value across the window's edge and the column of a fault far
// along a line come out as they do from a file.
TEST(ReaderConsole, lines_longer_than_the_window_read_as_from_a_file) {
  // 4093 blanks put the value 123456 across byte 4096 of the line.
  const std::string text = std::string(4093, ' ') + "123456 " + std::string(9000, ' ') + "-7\n8 9\n" +
                           std::string(5000, ' ') + "x\n";
  MemoryLines lines(text);
  ListReader reader(lines, true);
  std::int32_t a = 0, b = 0, c = 0, d = 0, e = 0;
  ASSERT_EQ(reader.read(Vars{a, b}), ReadStatus::ok);
  EXPECT_EQ(a, 123456);
  EXPECT_EQ(b, -7);
  ASSERT_EQ(reader.read(Vars{c, d}), ReadStatus::ok);
  EXPECT_EQ(c, 8);
  EXPECT_EQ(d, 9);
  ASSERT_EQ(reader.read(Vars{e}), ReadStatus::invalid_integer);
  EXPECT_EQ(reader.fault().line, 3);
  EXPECT_EQ(reader.fault().column, 5001);  // after 5000 blanks
  EXPECT_EQ(reader.fault().text, "x");
}

}  // namespace
}  // namespace recio
