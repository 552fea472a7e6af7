/*
 * Pins the column layout of the report by formatting items directly, without running the program.
 * Each test hands a format and its items to lines(), which returns the records converted from
 * CP866 to UTF-8, so that they compare with the shared texts. An empty string in the result stands
 * for an empty record that the format itself produces. Widths are checked by size() just where the
 * text is ASCII, since a Cyrillic letter takes two bytes in UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/report_formats.h"
#include "recio/cp866.h"
#include "recio/format.h"
#include "report_texts.h"

namespace frame {
namespace {

using recio::Items;

const ReportFormats& fmt = report_formats();

std::vector<std::string> lines(const recio::Format& format, const Items& items = {}) {
  std::vector<std::string> out;
  for (const auto& r : recio::format_records(format, items)) out.push_back(recio::cp866_to_utf8(r));
  return out;
}

std::string blanks(int n) { return std::string(n, ' '); }

struct LayoutCase {
  const char* what;
  // A reference, not a copy: the cases bind to members of fmt, which lives as long as the process.
  const recio::Format& format;
  Items items;
  std::vector<std::string> expected;
};

TEST(ReportLayout, fixed_lines_of_the_report) {
  // Several rows fill their fields completely, so neighbours touch. After one blank, the codes 0,
  // -5, 100 and 999 in three columns each give "   0 -5100999"; one column more or less would
  // shift the rest of the line.
  const LayoutCase cases[] = {
      {"JH and MM touch", fmt.band_size, {5, 39}, {"     JH=  5MM=  39"}},
      {"widest band", fmt.band_size, {51, 3874}, {"     JH= 51MM=3874"}},
      {"solver failed", fmt.error_parameter, {-1}, {blanks(5) + test::ERROR_PARAMETER + "-1"}},
      {"solver succeeded", fmt.error_parameter, {0}, {blanks(5) + test::ERROR_PARAMETER + " 0"}},
      {"rod 3", fmt.rod_heading, {3}, {blanks(25) + test::ROD_HEADING + " 3" + test::ROD_HEADING_TAIL}},
      {"rod 12", fmt.rod_heading, {12}, {blanks(25) + test::ROD_HEADING + "12" + test::ROD_HEADING_TAIL}},
      {"query answer and empty line",
       fmt.coefficient,
       {3, 7, 1.5f},
       {blanks(5) + test::COEFFICIENT + "  3 J=  7 [K]=   .1500E+01", ""}},
      {"results heading and two empty lines",
       fmt.results_heading,
       {},
       {blanks(10) + test::RESULTS_HEADING, "", ""}},
      {"counts", fmt.integers, {12, 2}, {"  12  2"}},
      {"code numbers",
       fmt.integers,
       {std::int16_t{0}, std::int16_t{-5}, std::int16_t{100}, std::int16_t{999}},
       {"   0 -5100999"}},
  };
  for (const auto& c : cases) EXPECT_EQ(lines(c.format, c.items), c.expected) << c.what;
}

TEST(ReportLayout, rod_forces_put_one_end_on_each_line) {
  Items pairs;
  // Value 2 is negative to show that the sign takes a column of the padding and moves nothing
  // else.
  for (std::int32_t i = 1; i <= 12; ++i) pairs.add(i).add(i == 2 ? -100.0f : 0.0f);
  const auto out = lines(fmt.rod_forces, pairs);
  ASSERT_EQ(out.size(), 2u);
  // Six pairs of 20 columns, 7 for the number and 13 for the value. The last pair of a line
  // therefore starts at offset 100.
  EXPECT_EQ(out[0].size(), 120u);
  EXPECT_EQ(out[0].substr(0, 40), "      1   .00000E+00      2  -.10000E+03");
  EXPECT_EQ(out[1].substr(0, 20), "      7   .00000E+00");
  EXPECT_EQ(out[1].substr(100), "     12   .00000E+00");
}

TEST(ReportLayout, title_keeps_its_80_columns_after_ten_blanks) {
  // Twenty cells of four characters make the 80 columns. RAMA fills the first, which leaves 76
  // blanks that must not be trimmed.
  std::vector<recio::Cell> title(20, recio::Cell{{' ', ' ', ' ', ' '}});
  title[0] = recio::Cell{{'R', 'A', 'M', 'A'}};
  Items items;
  items.add(std::span<const recio::Cell>(title));
  const auto out = lines(fmt.title_out, items);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], blanks(10) + "RAMA" + blanks(76));
  EXPECT_EQ(out[1], "");
}

TEST(ReportLayout, reals_ten_to_a_line_and_fixed_nine_to_a_line) {
  Items reals;
  // Twelve values at ten to a line leave two for the second record.
  for (int i = 0; i < 12; ++i) reals.add(2.1e6f);
  const auto r = lines(fmt.reals, reals);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1], "    .2100E+07   .2100E+07");
  Items angles;
  // Nine angles fill the first record. The tenth, 1000.0000, needs nine characters in a field of
  // eight, so asterisks are printed in its place.
  for (float a : {0.0f, 90.0f, 90.0f, 90.0f, 0.0f, 90.0f, 90.0f, 90.0f, 0.0f, 1000.0f}) angles.add(a);
  const auto a = lines(fmt.fixed, angles);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0], "    .0000 90.0000 90.0000 90.0000   .0000 90.0000 90.0000 90.0000   .0000");
  EXPECT_EQ(a[1], " ********");
}

}  // namespace
}  // namespace frame
