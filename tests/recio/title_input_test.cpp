// Formatted input of A fields: the (20A4) title line.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "recio/format.h"
#include "tests/recio/run_fixture.h"

namespace recio {
namespace {

// Reads character records through A formats into cells of four bytes and compares the text they
// hold, both from a record given directly and through a Runtime. read_title fills 20 cells by
// read_formatted and cells_text joins them into 80 characters, so padding and cutting show in a
// plain string comparison. A formatted read uses up its whole record, and a list read after it
// goes on with the next line.
std::string cells_text(const std::array<Cell, 20>& cells) {
  std::string s;
  for (const Cell& c : cells) s.append(c.bytes, 4);
  return s;
}

std::string read_title(const std::string& record) {
  std::array<Cell, 20> cells{};
  read_formatted(record, Format("(20A4)"), cells);
  return cells_text(cells);
}

TEST(TitleInput, short_long_empty_and_cr_ended_records) {
  // 80 is 20 fields of 4: a longer record is cut, a shorter one filled with blanks. A CR ends the
  // record, so "CD" is dropped, while a tab and bytes above 7Fh are kept.
  const std::string eighty(80, 'x');
  const struct {
    std::string record;
    std::string title;
  } cases[] = {
      {"RAMA 1", "RAMA 1" + std::string(74, ' ')},
      {eighty + "TAIL", eighty},
      {"", std::string(80, ' ')},
      {"AB\rCD", "AB" + std::string(78, ' ')},
      {"A\tB\x80\xAF", "A\tB\x80\xAF" + std::string(75, ' ')},
      {"ABCDE   ", "ABCDE" + std::string(75, ' ')},
  };
  for (const auto& c : cases) EXPECT_EQ(read_title(c.record), c.title) << c.record;
}

TEST(TitleInput, wide_field_keeps_its_last_four_characters) {
  std::array<Cell, 2> cells{};
  // A6 takes "abcdef", of which a cell can hold four; A2 takes "GH" and is filled up with blanks;
  // "IJ" stays unread.
  read_formatted("abcdefGHIJ", Format("(A6,A2)"), cells);
  EXPECT_EQ(std::string(cells[0].bytes, 4), "cdef");
  EXPECT_EQ(std::string(cells[1].bytes, 4), "GH  ");
}

TEST(TitleInput, title_line_then_free_format_numbers_from_the_next_line) {
  InProcessRun run;
  run.dir().write("VORLP0.DAT", "SPATIAL FRAME 1 2 3\r\n4 5\r\n");
  std::array<Cell, 20> title{};
  std::int32_t a = 0, b = 0;
  const int status = run.run([&](Runtime& rt) {
    rt.open_unit(5, "VORLP0.DAT");
    rt.open_unit(3, "VORLP0.RES");
    rt.read_formatted(5, Format("(20A4)"), title);
    // The digits 1 2 3 in the title must not be taken as values.
    rt.read_list(5, Vars{a, b});
    rt.write_formatted(3, Format("(1X,20A4)"), Items().add(std::span<const Cell>(title)));
    rt.stop_program();
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(run.dir().read("VORLP0.RES"), " SPATIAL FRAME 1 2 3" + std::string(61, ' ') + "\r\n");
}

TEST(TitleInput, empty_file_is_F6501) {
  InProcessRun run;
  std::array<Cell, 20> title{};
  const int status = run.run([&](Runtime& rt) {
    rt.open_unit(5, "VORLP0.DAT");
    rt.read_formatted(5, Format("(20A4)"), title, "the title line");
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(run.err(),
            error_message("run-time error F6501: READ(VORLP0.DAT)",
                          "end of file encountered: VORLP0.DAT did not exist and was created empty "
                          "(still needed: the title line)"));
}

TEST(TitleInput, non_character_fields_are_programming_errors) {
  std::array<Cell, 1> cells{};
  EXPECT_THROW(read_formatted("12", Format("(I2)"), cells), std::logic_error);
  std::array<Cell, 3> more{};
  // Two fields for three cells: the format is not started over for the third.
  EXPECT_THROW(read_formatted("12", Format("(2A4)"), more), std::logic_error);
}

}  // namespace
}  // namespace recio
