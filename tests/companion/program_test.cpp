// The main wrapper: what a run returns is the exit status; a refusal or any
// other failure is "program: message" and status 1; a command line that does
// not parse is CLI11's message and status 1; --help is status 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <iostream>
#include <sstream>
#include <stdexcept>

#include "companion/error.h"
#include "companion/program.h"

namespace companion {
namespace {

struct Outcome {
  int status;
  std::string err;
};

// Runs the wrapper on the words with a `--count N` option, capturing standard
// error (standard output goes to descriptor 1, as the wrapper writes it).
Outcome run_with(std::vector<std::string> words, const std::function<int()>& run) {
  CLI::App app{"test program", "tool"};
  int count = 0;
  app.add_option("--count", count);
  std::vector<char*> argv;
  words.insert(words.begin(), "tool");
  for (std::string& w : words) argv.push_back(w.data());
  std::ostringstream err;
  std::streambuf* const was = std::cerr.rdbuf(err.rdbuf());
  const int status = run_program("tool", app, static_cast<int>(argv.size()), argv.data(), run);
  std::cerr.rdbuf(was);
  return {status, err.str()};
}

TEST(Program, the_exit_status_is_what_the_run_returns_or_1_with_the_reason) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
    std::function<int()> run;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {"done", {}, [] { return 0; }, 0, ""},
      {"not_to_be_trusted", {}, [] { return 2; }, 2, ""},
      {"refused",
       {},
       []() -> int { throw Refusal("model.toml:3: joint \"Z\" is not defined"); },
       1,
       "tool: model.toml:3: joint \"Z\" is not defined\n"},
      {"failed", {}, []() -> int { throw std::runtime_error("out of memory"); }, 1, "tool: out of memory\n"},
      {"refused_with_a_line_end_in_a_name",
       {},
       []() -> int { throw Refusal("model.toml:2: joint \"a\nb\": must be a list of three numbers"); },
       1,
       "tool: model.toml:2: joint \"a\\x0Ab\": must be a list of three numbers\n"},
      {"failed_with_an_escape_sequence",
       {},
       []() -> int { throw std::runtime_error("\x1b[2J"); },
       1,
       "tool: \\x1B[2J\n"},
      {"help", {"--help"}, [] { return 7; }, 0, ""},
  };
  for (const Case& c : cases) {
    const Outcome o = run_with(c.words, c.run);
    EXPECT_EQ(o.status, c.status) << c.name;
    EXPECT_EQ(o.err, c.err) << c.name;
  }
}

TEST(Program, a_command_line_that_does_not_parse_is_not_run) {
  bool ran = false;
  const Outcome o = run_with({"--count", "many"}, [&] {
    ran = true;
    return 0;
  });
  EXPECT_EQ(o.status, 1);
  EXPECT_FALSE(ran);
  EXPECT_NE(o.err.find("--count"), std::string::npos) << o.err;
}

// A word the user typed is shown in CLI11's message as shown text, on the
// message's own line.
TEST(Program, a_value_that_does_not_parse_is_shown_as_printable_text) {
  const Outcome o = run_with({"--count", "1\n2"}, [] { return 0; });
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err.substr(0, o.err.find('\n')), "Could not convert: --count = 1\\x0A2");
}

// Standard output on a full device: what the run printed could not be
// written, and the run fails with the reason.
TEST(Program, standard_output_that_cannot_be_written_is_the_run_s_failure) {
  std::cout.flush();
  const int saved = ::dup(1);
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  ::dup2(full, 1);
  ::close(full);
  const Outcome o = run_with({}, [] {
    std::cout << "the summary\n";
    return 0;
  });
  ::dup2(saved, 1);
  ::close(saved);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "tool: standard output: cannot be written: disk full (No space left on device)\n");
}

}  // namespace
}  // namespace companion
