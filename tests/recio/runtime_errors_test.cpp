// Run-time errors of read statements and of files, in-process: the exact
// message, the exit status, and the records kept.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "tests/recio/run_fixture.h"

namespace recio {
namespace {

const Format kLine("(1X,'N=',I6)");

struct ReadErrorCase {
  const char* input;
  const char* head;
  const char* text;
};

// The input file holds one good line, then the case's line; the report keeps
// the record written for the good line.
TEST(ReadErrors, each_bad_value_stops_with_its_message_and_keeps_the_report) {
  const ReadErrorCase cases[] = {
      {"x", "F6101: READ(VORLP0.DAT)", "invalid integer"},
      {"12.0", "F6101: READ(VORLP0.DAT)", "invalid integer"},
      {"2147483648", "F6100: READ(VORLP0.DAT)", "integer overflow"},
      {"1 40000", "F6100: READ(VORLP0.DAT)", "integer overflow"},
      {"1 2 1.5e", "F6103: READ(VORLP0.DAT)", "invalid real"},
      {"1 2 1E39", "F6104: READ(VORLP0.DAT)", "real value out of range"},
      {"0*1", "F6502: READ(VORLP0.DAT)", "zero repetition factor"},
      {"2*1*1", "F6503: READ(VORLP0.DAT)", "multiple repeat field"},
      {"'1'", "F6504: READ(VORLP0.DAT)", "invalid number in input"},
      {"1 (2,3)", "F6504: READ(VORLP0.DAT)", "invalid number in input"},
      {"1 2", "F6501: READ(VORLP0.DAT)", "end of file encountered"},
  };
  for (const auto& c : cases) {
    InProcessRun run;
    run.dir().write("VORLP0.DAT", std::string("5\n") + c.input + "\n");
    const int status = run.run([](Runtime& rt) {
      rt.open_unit(5, "VORLP0.DAT");
      rt.open_unit(3, "VORLP0.RES");
      std::int32_t n = 0;
      std::int16_t k = 0;
      float x = 0;
      rt.read_list(5, Vars{n});
      rt.write_formatted(3, kLine, Items{n});
      rt.read_list(5, Vars{n, k, x});
      rt.stop_program();
    });
    EXPECT_EQ(status, 1) << c.input;
    EXPECT_EQ(run.err(), error_message(std::string("run-time error ") + c.head, c.text)) << c.input;
    EXPECT_EQ(run.dir().read("VORLP0.RES"), " N=     5\r\n") << c.input;
    EXPECT_EQ(run.out(), "") << c.input;
  }
}

TEST(OpenErrors, invalid_names_are_F6412) {
  const std::pair<std::string, std::string> cases[] = {
      {std::string(300, 'A'), "invalid file name (File name too long)"},  // beyond NAME_MAX, 255
      {std::string(), "invalid file name"},                                // no name: no system call made
  };
  for (const auto& [name, description] : cases) {
    InProcessRun run;
    const int status = run.run([&](Runtime& rt) { rt.open_unit(3, name); });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(run.err(), error_message("run-time error F6412: OPEN(" + name + ")", description));
  }
}

TEST(OpenErrors, missing_directory_is_F6414) {
  InProcessRun run;
  const int status = run.run([](Runtime& rt) { rt.open_unit(3, "NO-SUCH-DIR/VORLP0.RES"); });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(run.err(), error_message("run-time error F6414: OPEN(NO-SUCH-DIR/VORLP0.RES)", "access denied (No such file or directory)"));
}

// Makes a file writable by nobody: permissions for an ordinary user, the
// immutable attribute for root. Undone when the guard goes away.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(std::filesystem::path path) : path_(std::move(path)) {
    if (geteuid() != 0) {
      ok_ = chmod(path_.c_str(), 0444) == 0;
      return;
    }
    root_ = true;
    ok_ = std::system(("chattr +i '" + path_.string() + "' 2>/dev/null").c_str()) == 0;
  }
  ~ReadOnlyFile() {
    if (ok_ && root_) [[maybe_unused]] const int rc = std::system(("chattr -i '" + path_.string() + "'").c_str());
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
  ReadOnlyFile guard(run.dir() / "VORLP0.DAT");
  if (!guard.ok()) GTEST_SKIP() << "cannot make a read-only file here";
  const int status = run.run([](Runtime& rt) {
    rt.open_unit(5, "VORLP0.DAT");
    std::int32_t n = 0;
    rt.read_list(5, Vars{n});
    rt.write_formatted(5, kLine, Items{n});
    rt.stop_program();
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(run.err(), error_message("run-time error F6421: WRITE(VORLP0.DAT)", "write refused (the file could only be opened for reading)"));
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
  EXPECT_EQ(run.err(), error_message("run-time error F6500: READ(VORLP1.DAT)", "file read error"));
}

TEST(FileUnits, input_file_only_read_keeps_contents_and_time) {
  InProcessRun run;
  run.dir().write("VORLP1.DAT", "1 2\n");
  const auto path = run.dir() / "VORLP1.DAT";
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
  for (int i = 1; i <= 30000; ++i) text += std::to_string(i) + (i % 7 == 0 ? "\r\n" : "  ");
  run.dir().write("VORLP1.DAT", text + "\x1a");
  std::vector<std::int32_t> values(30000);
  const int status = run.run([&](Runtime& rt) {
    rt.open_unit(5, "VORLP1.DAT");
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
  EXPECT_EQ(report.size(), 5000u * 11);
  EXPECT_EQ(report.substr(0, 11), " N=     1\r\n");
  EXPECT_EQ(report.substr(report.size() - 11), " N=  5000\r\n");
}

TEST(FileUnits, error_after_records_keeps_them_and_adds_nothing) {
  InProcessRun run;
  run.dir().write("VORLP1.RES", "old contents that are longer than the new report\r\n");
  const int status = run.run([](Runtime& rt) {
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
  EXPECT_THROW(run.run([](Runtime& rt) { rt.write_formatted(9, kLine, Items{std::int32_t{1}}); }), std::logic_error);
  EXPECT_THROW(run.run([](Runtime& rt) { rt.open_unit(CON, "X"); }), std::logic_error);
}

}  // namespace
}  // namespace recio
