// Run-time errors of read statements and of files, in-process: the exact
// message, the exit status, and the records kept.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <vector>

#include "tests/recio/run_fixture.h"

namespace recio {
namespace {

// Runs small programs, written as lambdas over a Runtime, through InProcessRun and checks the exit
// status, the error text and the files left behind. A test puts its input into the run's directory
// or passes it as typed text; the lambda opens units, reads and writes, and a failing statement
// ends the run with status 1 before the statements after it. Expected errors are built by
// error_message from a heading (code, statement, file) and a description. kLine, shared by the
// tests that write records, gives 11 bytes a record: a blank, "N=", six columns and CR LF.
const Format kLine("(1X,'N=',I6)");

struct ReadErrorCase {
  const char* name;
  std::string input;  // the whole input file
  // The F code alone; the test puts "run-time error " before it and the statement with its file
  // after it.
  const char* head;   // the first line, as before
  std::string text;   // the description after "- "
  bool first_read;    // the first statement went through: its record is in the report
};

// The program reads N (a 32-bit integer), writes it, then N, K, X (32-bit,
// 16-bit, real). Lines and columns count from 1; a column counts bytes, a
// tab as one.
const ReadErrorCase kReadErrors[] = {
    {"letter on the first line", "x\n", "F6101",
     "invalid integer 'x' at line 1, column 1 (a whole number was expected)", false},
    // two blanks, a tab and a blank before the value: column 5
    {"real for an integer", "  \t 12.0\n", "F6101",
     "invalid integer '12.0' at line 1, column 5 (a whole number was expected)", false},
    // "1 2 " is four bytes: the real starts in column 5 of line 2
    {"letter for a digit after a line end", "5\n1 2 l0.5\n", "F6103",
     "invalid real 'l0.5' at line 2, column 5 (a number was expected)", true},
    {"same in a CR LF file", "5\r\n1 2 l0.5\r\n", "F6103",
     "invalid real 'l0.5' at line 2, column 5 (a number was expected)", true},
    {"values spread over lines", "5\n1\n\n  2 1.5e\n", "F6103",
     "invalid real '1.5e' at line 4, column 5 (a number was expected)", true},
    // "1 1 2*" is six bytes: the copied value starts in column 7
    {"value split by a repeat count", "5\n1 1 2*l0.5\n", "F6103",
     "invalid real 'l0.5' at line 2, column 7 (a number was expected)", true},
    {"repeated value for an integer", "5\n2*x\n", "F6101",
     "invalid integer 'x' at line 2, column 3 (a whole number was expected)", true},
    {"NUL byte inside a real",
     std::string("5\n1 2 1\0"
                 "5\n",
                 10),
     "F6103", "invalid real '1\\x005' at line 2, column 5 (a number was expected)", true},
    {"32-bit overflow", "5\n2147483648\n", "F6100",
     "integer overflow '2147483648' at line 2, column 1 (a whole number from -2147483647 to 2147483647 was "
     "expected)",
     true},
    {"16-bit overflow", "5\n1 40000\n", "F6100",
     "integer overflow '40000' at line 2, column 3 (a whole number from -32768 to 32767 was expected)", true},
    {"real out of range on a last line without LF", "5\n1 2 1E39", "F6104",
     "real value out of range '1E39' at line 2, column 5 (the largest magnitude is about 3.4E38)", true},
    {"zero repeat count", "5\n0*1\n", "F6502",
     "zero repetition factor '0*1' at line 2, column 1 (a repeat count is 1 or more)", true},
    {"second star", "5\n2*1*1\n", "F6503",
     "multiple repeat field '2*1*1' at line 2, column 1 (a value has one repeat count)", true},
    {"quoted value", "5\n'1'\n", "F6504",
     "invalid number in input ''1'' at line 2, column 1 (a number was expected)", true},
    {"parenthesised pair", "5\n1 (2,3)\n", "F6504",
     "invalid number in input '(2' at line 2, column 3 (a number was expected)", true},
    // 50 letters: the first 32 shown, then "..."
    {"long value shortened", "5\n1 2 " + std::string(50, 'x') + "\n", "F6103",
     "invalid real '" + std::string(32, 'x') + "...' at line 2, column 5 (a number was expected)", true},
    // one digit more than the 65536 a value may have
    {"value beyond the length bound", "5\n" + std::string(65537, '7') + "\n", "F6101",
     "invalid integer '" + std::string(32, '7') +
         "...' at line 2, column 1 (a value has at most 65536 characters)",
     true},
    {"end of file inside a statement", "5\n1 2", "F6501",
     "end of file encountered after line 2 (still needed: the values N, K, X, value 3 of 3)", true},
    {"end of file after empty lines", "5\n1 2\n\n\n", "F6501",
     "end of file encountered after line 4 (still needed: the values N, K, X, value 3 of 3)", true},
    {"existing empty file", "", "F6501",
     "end of file encountered in the empty file (still needed: the count N)", false},
    {"file of NUL bytes only, ignored at the end", std::string(100, '\0'), "F6501",
     "end of file encountered in the empty file (still needed: the count N)", false},
};

// Holds no state: the test body makes its own InProcessRun for a case, so no file or unit carries
// over to the next.
class ReadErrors : public ::testing::TestWithParam<ReadErrorCase> {};

// The report keeps the record written after the first statement.
TEST_P(ReadErrors, name_the_place_and_the_value_and_keep_the_report) {
  const ReadErrorCase& c = GetParam();
  InProcessRun run;
  // Written even when the input is empty, so the file exists before OPEN; a missing file gets a
  // different message, saying that it was created empty.
  run.dir().write("VORLP0.DAT", c.input);
  const int status = run.run([](Runtime& rt) {
    rt.open_unit(5, "VORLP0.DAT");
    rt.open_unit(3, "VORLP0.RES");
    // The variable types choose the limits under test: 40000 fits N but not the 16-bit K, and 1E39
    // is beyond the 32-bit X.
    std::int32_t n = 0;
    std::int16_t k = 0;
    float x = 0;
    // The last argument is the text shown as "still needed" when the file ends during this
    // statement.
    rt.read_list(5, Vars{n}, "the count N");
    rt.write_formatted(3, kLine, Items{n});
    rt.read_list(5, Vars{n, k, x}, "the values N, K, X");
    // Not reached in these cases: one of the two reads fails first, hence the status 1 below.
    rt.stop_program();
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(run.err(), error_message(std::string("run-time error ") + c.head + ": READ(VORLP0.DAT)", c.text));
  // For N = 5 the I6 field is five blanks and the digit. When the first read fails, nothing has
  // been written and the report is empty.
  EXPECT_EQ(run.dir().read("VORLP0.RES"), c.first_read ? " N=     5\r\n" : "");
  EXPECT_EQ(run.out(), "");
}

// googletest accepts only letters, digits and underscores in a parameter name and wants the names
// distinct; "32-bit overflow" becomes 32_bit_overflow. The cast is needed because isalnum is
// undefined for a negative char.
INSTANTIATE_TEST_SUITE_P(Cases, ReadErrors, ::testing::ValuesIn(kReadErrors), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

// The value is shown in the console's character set: the CP866 letter 86h
// (Ж) as such on a CP866 console, as its UTF-8 bytes on a UTF-8 one.
TEST(ReadErrorText, letters_of_the_file_in_the_console_character_set) {
  // The same input byte is expected as one byte on the first console and as two on the second, Ж
  // being D0h 96h in UTF-8.
  const std::pair<Charset, std::string> consoles[] = {{Charset::cp866, "1\x86"}, {Charset::utf8, "1Ж"}};
  for (const auto& [charset, shown] : consoles) {
    InProcessRun run("", charset);
    run.dir().write("VORLP0.DAT", "1\x86\r\n");
    EXPECT_EQ(run.run([](Runtime& rt) {
      rt.open_unit(5, "VORLP0.DAT");
      float x = 0;
      rt.read_list(5, Vars{x});
    }),
              1);
    EXPECT_EQ(run.err(),
              error_message("run-time error F6103: READ(VORLP0.DAT)",
                            "invalid real '" + shown + "' at line 1, column 1 (a number was expected)"));
  }
}

struct ConsoleErrorCase {
  const char* name;
  // The whole console input of the run: once it is used up, a read meets the end of file.
  const char* typed;
  const char* text;
};

// At the console the lines count from the first line typed in the run.
TEST(ConsoleReadErrors, name_the_console_line_and_column) {
  const ConsoleErrorCase cases[] = {
      {"letter after blanks", "  x\n",
       "invalid integer 'x' at console line 1, column 3 (a whole number was expected)"},
      {"on the second line typed", "\n  x\n",
       "invalid integer 'x' at console line 2, column 3 (a whole number was expected)"},
      // the first statement takes 1 and skips the rest of its line
      {"after the first statement's line", "1 9 9\n2 y\n",
       "invalid integer 'y' at console line 2, column 3 (a whole number was expected)"},
      {"end of the typed lines", "1\n3\n",
       "end of file encountered at the console (still needed: I and J, value 2 of 2)"},
      {"Ctrl-Z line", "1\n\x1a\n",
       "end of file encountered at the console (still needed: I and J, value 1 of 2)"},
  };
  for (const auto& c : cases) {
    InProcessRun run(c.typed);
    const int status = run.run([](Runtime& rt) {
      std::int32_t a = 0, b = 0;
      rt.read_list(CON, Vars{a});
      // With "1\n3\n" this read puts 3 into a and finds the end while looking for b, hence value 2
      // of 2. A Ctrl-Z line is the end already for a, hence value 1 of 2.
      rt.read_list(CON, Vars{a, b}, "I and J");
      rt.stop_program();
    });
    EXPECT_EQ(status, 1) << c.name;
    // The code follows from the first letter of the text: 'e' for "end of file" gives F6501, and
    // the other texts begin with "invalid integer", F6101. A new case with another code needs more
    // than this test of one letter.
    EXPECT_EQ(run.err(), error_message("run-time error " + std::string(c.text[0] == 'e' ? "F6501" : "F6101") +
                                           ": READ(CON)",
                                       c.text))
        << c.name;
  }
}

TEST(OpenErrors, invalid_names_are_F6412) {
  const std::pair<std::string, std::string> cases[] = {
      {std::string(300, 'A'), "invalid file name (File name too long)"},  // beyond NAME_MAX, 255
      {std::string(), "invalid file name"},                               // no name: no system call made
  };
  for (const auto& c : cases) {
    const std::string& name = c.first;
    InProcessRun run;
    const int status = run.run([&](Runtime& rt) { rt.open_unit(3, name); });
    EXPECT_EQ(status, 1);
    // The name stands in the heading as given: all 300 letters, unlike a long value in a read
    // error, and OPEN() for the empty name.
    EXPECT_EQ(run.err(), error_message("run-time error F6412: OPEN(" + name + ")", c.second));
  }
}

TEST(OpenErrors, missing_directory_is_F6414) {
  InProcessRun run;
  // OPEN creates a missing file but not a missing directory, so the system's own reason follows
  // the description in parentheses.
  const int status = run.run([](Runtime& rt) { rt.open_unit(3, "NO-SUCH-DIR/VORLP0.RES"); });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(run.err(), error_message("run-time error F6414: OPEN(NO-SUCH-DIR/VORLP0.RES)",
                                     "access denied (No such file or directory)"));
}

// Makes a file writable by nobody: permissions for an ordinary user, the
// immutable attribute for root. Undone when the guard goes away.
class ReadOnlyFile {
 public:
  // Whether the protection took hold is kept in ok_, so a caller has to ask ok() before relying on
  // it. The body uses path_ because path has been moved from.
  explicit ReadOnlyFile(std::filesystem::path path) : path_(std::move(path)) {
    // Root may write to a file whatever its mode bits say, so chmod would have no effect on the
    // test there.
    if (geteuid() != 0) {
      ok_ = chmod(path_.c_str(), 0444) == 0;
      return;
    }
    root_ = true;
    // chattr fails where the file system or the rights of the process do not allow the attribute;
    // its message is dropped and ok_ stays false.
    ok_ = std::system(("chattr +i '" + path_.string() + "' 2>/dev/null").c_str()) == 0;
  }
  // Even root cannot delete an immutable file, so the attribute must go before the directory is
  // removed. After chmod nothing needs undoing for that: deleting a file depends on the rights of
  // its directory, not on the file's mode.
  ~ReadOnlyFile() {
    if (ok_ && root_) [[maybe_unused]]
      const int rc = std::system(("chattr -i '" + path_.string() + "'").c_str());
  }
  bool ok() const { return ok_; }

 private:
  std::filesystem::path path_;
  bool ok_ = false;
  bool root_ = false;
};

TEST(FileUnits, read_only_file_is_read_and_a_write_to_it_is_F6421) {
  InProcessRun run;
  run.dir().write("VORLP0.DAT", "7\n");
  // Made after the file is written, which it would prevent, and declared after run, so that it is
  // destroyed first.
  ReadOnlyFile guard(run.dir() / "VORLP0.DAT");
  if (!guard.ok()) GTEST_SKIP() << "cannot make a read-only file here";
  const int status = run.run([](Runtime& rt) {
    // Opening succeeds without write access; the refusal comes only with the write statement.
    rt.open_unit(5, "VORLP0.DAT");
    std::int32_t n = 0;
    rt.read_list(5, Vars{n});
    rt.write_formatted(5, kLine, Items{n});
    rt.stop_program();
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(run.err(), error_message("run-time error F6421: WRITE(VORLP0.DAT)",
                                     "write refused (the file could only be opened for reading)"));
  EXPECT_EQ(run.dir().read("VORLP0.DAT"), "7\n");
}

// Reading the process's own memory from offset 0 fails with an I/O error.
TEST(FileUnits, read_refused_by_the_system_is_F6500) {
  InProcessRun run;
  std::filesystem::create_symlink("/proc/self/mem", run.dir() / "VORLP1.DAT");
  if (access("/proc/self/mem", R_OK) != 0) GTEST_SKIP() << "no /proc/self/mem";
  const int status = run.run([](Runtime& rt) {
    rt.open_unit(5, "VORLP1.DAT");
    std::int32_t n = 0;
    rt.read_list(5, Vars{n});
    rt.stop_program();
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(run.err(), error_message("run-time error F6500: READ(VORLP1.DAT)",
                                     "file read error at line 1, column 1 (Input/output error)"));
}

TEST(FileUnits, input_file_only_read_keeps_contents_and_time) {
  InProcessRun run;
  run.dir().write("VORLP1.DAT", "1 2\n");
  const auto path = run.dir() / "VORLP1.DAT";
  // Taken after the test's own write and before OPEN. A file rewritten with the same bytes would
  // pass the comparison of contents; only its time could show it.
  const auto before = std::filesystem::last_write_time(path);
  const int status = run.run([](Runtime& rt) {
    rt.open_unit(5, "VORLP1.DAT");
    std::int32_t a = 0, b = 0;
    rt.read_list(5, Vars{a, b});
    rt.stop_program();
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(run.dir().read("VORLP1.DAT"), "1 2\n");
  EXPECT_EQ(std::filesystem::last_write_time(path), before);
}

// The file is read in chunks: lines crossing chunk boundaries, and a Ctrl-Z
// at the very end, must read as in a small file.
TEST(FileUnits, long_input_file_is_read_across_chunks) {
  InProcessRun run;
  std::string text;
  // Both separators are two bytes long, so the text has 138894 digits and 60000 separator bytes.
  // Every seventh number ends a line; 30000 is not one of them, so the Ctrl-Z follows two blanks
  // on an unfinished line.
  for (int i = 1; i <= 30000; ++i) text += std::to_string(i) + (i % 7 == 0 ? "\r\n" : "  ");
  run.dir().write("VORLP1.DAT", text + "\x1a");
  std::vector<std::int32_t> values(30000);
  const int status = run.run([&](Runtime& rt) {
    rt.open_unit(5, "VORLP1.DAT");
    // The length of the span sets how many values are read, so this one statement runs over 4286
    // lines.
    rt.read_list(5, Vars().add(std::span<std::int32_t>(values)));
    rt.stop_program();
  });
  EXPECT_EQ(status, 0);
  for (int i = 0; i < 30000; ++i) ASSERT_EQ(values[i], i + 1) << i;
}

TEST(FileUnits, long_report_beyond_the_buffer_is_complete_and_ends_with_crlf) {
  InProcessRun run;
  const int status = run.run([](Runtime& rt) {
    rt.open_unit(1, "VORLP1.RES");
    for (std::int32_t i = 1; i <= 5000; ++i) rt.write_formatted(1, kLine, Items{i});
    rt.stop_program();
  });
  EXPECT_EQ(status, 0);
  const std::string report = run.dir().read("VORLP1.RES");
  // 5000 records of 11 bytes make 55000; a Ctrl-Z or anything else added at the end would show
  // here.
  EXPECT_EQ(report.size(), 5000u * 11);
  EXPECT_EQ(report.substr(0, 11), " N=     1\r\n");
  EXPECT_EQ(report.substr(report.size() - 11), " N=  5000\r\n");
}

TEST(FileUnits, error_after_records_keeps_them_and_adds_nothing) {
  InProcessRun run;
  // Longer than the 11 bytes to come, so a tail of the old text would show if it were not cut off.
  run.dir().write("VORLP1.RES", "old contents that are longer than the new report\r\n");
  const int status = run.run([](Runtime& rt) {
    // The test has not written this file: OPEN creates it empty, and the read below meets the end
    // of file.
    rt.open_unit(5, "VORLP1.DAT");
    rt.open_unit(1, "VORLP1.RES");
    rt.write_formatted(1, kLine, Items{std::int32_t{1}});
    std::int32_t n = 0;
    rt.read_list(5, Vars{n});
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(run.dir().read("VORLP1.RES"), " N=     1\r\n");
}

TEST(FileUnits, reopening_a_unit_number_connects_the_new_file) {
  InProcessRun run;
  const int status = run.run([](Runtime& rt) {
    rt.open_unit(1, "A.RES");
    rt.write_formatted(1, kLine, Items{std::int32_t{1}});
    // OPEN on a number in use must leave the former file complete: record 1 stays in A.RES, and
    // record 2 goes to B.RES alone.
    rt.open_unit(1, "B.RES");
    rt.write_formatted(1, kLine, Items{std::int32_t{2}});
    rt.stop_program();
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(run.dir().read("A.RES"), " N=     1\r\n");
  EXPECT_EQ(run.dir().read("B.RES"), " N=     2\r\n");
}

TEST(FileUnits, statements_on_unconnected_units_are_programming_errors) {
  InProcessRun run;
  // Unit 9 was never opened. A mistake in the program itself leaves run() as an exception instead
  // of becoming status 1 and a message.
  EXPECT_THROW(run.run([](Runtime& rt) { rt.write_formatted(9, kLine, Items{std::int32_t{1}}); }),
               std::logic_error);
  // CON is ready for reading without an OPEN, and connecting a file to it is refused.
  EXPECT_THROW(run.run([](Runtime& rt) { rt.open_unit(CON, "X"); }), std::logic_error);
}

}  // namespace
}  // namespace recio
