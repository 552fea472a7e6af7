// The fixed-column report reader: fields by their columns, numbers read whole
// or refused with the report's name, the line and the columns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "companion/error.h"
#include "companion/io/report_lines.h"

namespace companion {
namespace {

// Columns:         1234567890123456789012345
const char* const kReport =
    " JH=   12 MM=  150\r\n"
    "     -.1234E+01  ********\r\n"
    "\r\n"
    "   7)   1   2   3\n";

// Gives the refusal's message, or "read" when nothing was refused, so a read that wrongly succeeds
// shows up as a mismatch against the expected message.
std::string refusal(const std::function<void()>& read) {
  try {
    read();
  } catch (const Refusal& e) {
    return e.what();
  }
  return "read";
}

TEST(ReportLines, splits_records_at_cr_lf_and_lf_alike) {
  const ReportLines lines(kReport, "R.RES");
  // The blank third record counts, and the final line end does not open a fifth.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines.line(0), " JH=   12 MM=  150");
  EXPECT_EQ(lines.line(2), "");
  EXPECT_EQ(lines.line(3), "   7)   1   2   3");
}

struct FieldCase {
  // The line counts from 0, as an index into the records; the first column counts from 1, as in
  // the ruler above the report.
  std::size_t line, first, width;
  const char* text;  // blanks around it trimmed
};

TEST(ReportLines, a_field_is_its_columns_without_the_blanks_around_it) {
  const ReportLines lines(kReport, "R.RES");
  // Columns 2-5 of the last record hold "  7)" and give "7)"; column 40 lies past the 18
  // characters of the first record and gives an empty field.
  for (const FieldCase c :
       {FieldCase{0, 2, 3, "JH="}, FieldCase{0, 5, 5, "12"}, FieldCase{1, 1, 15, "-.1234E+01"},
        FieldCase{3, 2, 4, "7)"}, FieldCase{0, 40, 5, ""}})
    EXPECT_EQ(report_field(lines.line(c.line), c.first, c.width), c.text) << c.line << ":" << c.first;
}

TEST(ReportLines, numbers_read_from_their_columns) {
  const ReportLines lines(kReport, "R.RES");
  EXPECT_EQ(lines.integer(0, 5, 5, "JH"), 12);
  EXPECT_EQ(lines.integer(0, 14, 5, "MM"), 150);
  // Compared exactly: -.1234E+01 has to give the same double as the literal -1.234.
  EXPECT_EQ(lines.real(1, 1, 15, "PHI"), -1.234);
  // The last argument admits asterisks, which read as NaN; without it the same columns are
  // refused, as a case below shows.
  EXPECT_TRUE(std::isnan(lines.real(1, 16, 10, "TXY", true)));  // a field of asterisks
  // Columns 14-17 are three blanks and the 3; the 2 stands in column 13, just outside.
  EXPECT_EQ(lines.integer(3, 14, 4, "node"), 3);
}

struct BadField {
  const char* name;
  std::function<void(const ReportLines&)> read;
  const char* message;
};

TEST(ReportLines, a_field_that_does_not_read_whole_is_named_by_line_and_columns) {
  const ReportLines lines(kReport, "R.RES");
  const BadField cases[] = {
      {"text_for_an_integer", [](const ReportLines& l) { l.integer(0, 1, 4, "JH"); },
       "R.RES line 1: no JH in columns 1-4"},
      {"a_real_for_an_integer", [](const ReportLines& l) { l.integer(1, 1, 15, "node"); },
       "R.RES line 2: no node in columns 1-15"},
      {"asterisks_where_none_are_allowed", [](const ReportLines& l) { l.real(1, 16, 10, "TXY"); },
       "R.RES line 2: no TXY in columns 16-25"},
      {"an_empty_field", [](const ReportLines& l) { l.integer(2, 1, 5, "IER"); },
       "R.RES line 3: no IER in columns 1-5"},
      {"beyond_the_last_line", [](const ReportLines& l) { l.at(4, "the torque"); },
       "R.RES line 5: the report ends before the torque"},
  };
  for (const BadField& c : cases) EXPECT_EQ(refusal([&] { c.read(lines); }), c.message) << c.name;
}

}  // namespace
}  // namespace companion
