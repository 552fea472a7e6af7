// The main wrapper: what a run returns is the exit status; a refusal or any
// other failure is "program: message" and status 1; a command line that does
// not parse is CLI11's message and status 1; --help is status 0.
#include <gtest/gtest.h>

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

// Runs the wrapper on the words with a `--count N` option, capturing standard error.
Outcome run_with(std::vector<std::string> words, const std::function<int()>& run) {
  CLI::App app{"test program", "tool"};
  int count = 0;
  app.add_option("--count", count);
  std::vector<char*> argv;
  words.insert(words.begin(), "tool");
  for (std::string& w : words) argv.push_back(w.data());
  std::ostringstream err;
  std::streambuf* const was = std::cerr.rdbuf(err.rdbuf());
  std::ostringstream out;
  std::streambuf* const out_was = std::cout.rdbuf(out.rdbuf());
  const int status = run_program("tool", app, static_cast<int>(argv.size()), argv.data(), run);
  std::cerr.rdbuf(was);
  std::cout.rdbuf(out_was);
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

}  // namespace
}  // namespace companion
