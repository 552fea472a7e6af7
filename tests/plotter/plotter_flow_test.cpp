// The plotter's command line and text-mode phases: where the file name comes
// from, the console texts in the console's character set, the refusals and
// the graphics start failure.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../run_child.h"
#include "plotter_files.h"

namespace {

using plotter_test::contains;
using plotter_test::run_plotter;

// Calls the plotter inside the test process on string streams and checks the exit status, the
// console texts and the input left unread, which shows how many keys a run took. The fixture
// supplies one good plot file, and tests add bad names, bad files or options to it. Where the
// graphics start matters, a factory passed to run_plotter replaces the default back end with a
// small fake or records what it is given. The two constants are the texts that a prompt and a
// successful text phase print.
const std::string kAskName = "\n\n\n Введите имя файла исходных данных :";
const std::string kPhases = "\n Ввод исходных данных ...\n Создание матрицы связи ...";

class PlotterFlow : public ::testing::Test {
 protected:
  // Each test gets its own fixture object and so writes its own copy: one value set, no
  // displacements.
  PlotterFlow() { dir_.write("sq.izo", plotter_test::square_plot(1, 0)); }
  // The directory is part of the name because the run shares the working directory of the test
  // process.
  std::string plot() const { return (dir_ / "sq.izo").string(); }
  testutil::ScratchDir dir_;
};

TEST_F(PlotterFlow, one_argument_is_the_file_and_no_name_is_asked) {
  const auto r = run_plotter({"--headless", plot()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kPhases);
}

TEST_F(PlotterFlow, options_may_follow_the_file_name) {
  const auto r = run_plotter({plot(), "--headless"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kPhases);
}

// Two file arguments count as none: "first" and "second" are not tried, and the name comes from
// the console.
TEST_F(PlotterFlow, no_argument_or_two_arguments_ask_for_the_name_on_the_console) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--headless"}, std::vector<std::string>{"--headless", "first", "second"}}) {
    // The name is one blank-delimited word: leading blanks are skipped and the rest of the line is
    // not taken into it.
    const auto r = run_plotter(args, "  " + plot() + " ignored\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, kAskName + kPhases);
  }
}

// The character set comes in through the Console here, so the test does not depend on the locale
// it runs under.
TEST_F(PlotterFlow, console_texts_are_cp866_outside_a_utf8_locale) {
  const auto r = run_plotter({"--headless", plot()}, "", recio::Charset::cp866);
  EXPECT_EQ(r.out, recio::utf8_to_cp866(kPhases));
}

TEST_F(PlotterFlow, file_that_cannot_be_opened_is_named_and_a_key_awaited) {
  // The second name is the scratch directory itself: it exists, but must give the same message as
  // a missing file.
  for (const std::string& name : {(dir_ / "missing.izo").string(), dir_.path().string()}) {
    const auto r = run_plotter({"--headless", name}, "xy");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "\n Невозможно открыть файл : " + name);
    EXPECT_EQ(r.input_left, "y") << "one key read";
  }
}

// Fifty characters pass the length check and fail only at opening; 51 are refused for the length.
// The longer name is typed at the prompt, so the limit holds for that source too.
TEST_F(PlotterFlow, name_of_more_than_fifty_characters_is_refused) {
  const std::string fifty(50, 'a'), longer(51, 'a');
  const auto at_limit = run_plotter({"--headless", fifty});
  EXPECT_EQ(at_limit.out, "\n Невозможно открыть файл : " + fifty);
  const auto over = run_plotter({"--headless"}, longer + "\n");
  EXPECT_EQ(over.status, 1);
  EXPECT_EQ(over.out, kAskName + "\n Имя файла длиннее 50 символов : " + longer);
}

// The scripted "k" answers the key wait after the error, so both characters of standard input stay
// unread.
TEST_F(PlotterFlow, text_mode_key_wait_takes_a_scripted_key_first) {
  const auto r = run_plotter({"--headless", "--keys", "k", (dir_ / "missing").string()}, "xy");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.input_left, "xy");
}

TEST_F(PlotterFlow, bad_plot_file_is_refused_after_the_reading_message) {
  // The head needs four numbers and the file ends after three.
  dir_.write("bad.izo", "5 4 1");
  const auto r = run_plotter({"--headless", (dir_ / "bad.izo").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "\n Ввод исходных данных ...\n Файл данных кончился раньше времени");
}

TEST_F(PlotterFlow, picture_directory_that_cannot_be_made_stops_the_run) {
  // A regular file stands where the parent directory should be, so "file/shots" cannot be created.
  dir_.write("file", "");
  const auto r = run_plotter({"--headless", "--shots", (dir_ / "file" / "shots").string(), plot()});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.err, "cannot write pictures")) << r.err;
}

TEST(PlotterOptions, help_prints_the_usage_and_ends_normally) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, std::vector<std::string>{"some.izo", "--help"}}) {
    const auto help = run_plotter(args);
    EXPECT_EQ(help.status, 0);
    // rfind with position 0 can match only at the start, so this checks that the output begins
    // with the usage line.
    EXPECT_EQ(
        help.out.rfind("Usage: plotter [--headless] [--keys TEXT] [--shots DIR] [--zoom N] [FILE]\n", 0), 0u)
        << help.out;
  }
}

// Covers an unknown option, a missing value, a zoom that is no number, negative or too large, and
// an empty directory name.
TEST(PlotterOptions, malformed_options_are_refused_with_the_usage) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--frobnicate"}, std::vector<std::string>{"--keys"},
        std::vector<std::string>{"--zoom", "x"}, std::vector<std::string>{"--zoom", "-1"},
        std::vector<std::string>{"--zoom", "99"}, std::vector<std::string>{"--shots", ""}}) {
    const auto r = run_plotter(args);
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_TRUE(contains(r.err, "Usage: plotter")) << r.err;
    // No case names a file, so a run that got past the options would print the prompt; empty
    // output shows they are checked first.
    EXPECT_EQ(r.out, "") << "nothing is asked";
  }
}

// A back end whose screen cannot be had.
class NoScreen : public gfx::Backend {
 public:
  bool open(std::string& reason) override {
    reason = "no display";
    return false;
  }
  void present(const gfx::Image&) override {}
  // With a key always ready, a run that wrongly went on after the failed open would not block
  // here.
  bool key_waiting() override { return true; }
  int read_key() override { return 13; }
  void close() override {}
};

TEST_F(PlotterFlow, graphics_start_failure_prints_the_reason_and_awaits_a_key) {
  const auto no_screen = [](const plotter::Options&, std::string) {
    return std::unique_ptr<gfx::Backend>(new NoScreen);
  };
  const auto r = run_plotter({plot()}, "ab", recio::Charset::utf8, no_screen);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kPhases + "\n Ошибка графики : no display");
  // The key is taken from the console, not from the back end that failed to open: "a" is read and
  // "b" is left.
  EXPECT_EQ(r.input_left, "b");
}

// A window that the user closes at the first key wait.
class ClosedAtFirstKey : public gfx::Backend {
 public:
  bool open(std::string&) override { return true; }
  void present(const gfx::Image&) override {}
  // Both key calls throw, so the run meets the closed window whether it polls for a key first or
  // waits for one directly.
  bool key_waiting() override { throw gfx::WindowClosed{}; }
  int read_key() override { throw gfx::WindowClosed{}; }
  void close() override {}
};

TEST_F(PlotterFlow, closing_the_window_ends_the_run_normally_without_an_end_picture) {
  const auto closed = [](const plotter::Options&, std::string) {
    return std::unique_ptr<gfx::Backend>(new ClosedAtFirstKey);
  };
  const std::string shots = (dir_ / "shots").string();
  const auto r = run_plotter({"--shots", shots, plot()}, "", recio::Charset::utf8, closed);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kPhases);
  EXPECT_EQ(r.err, "");
  std::ifstream index(shots + "/index.txt");
  const std::string events((std::istreambuf_iterator<char>(index)), std::istreambuf_iterator<char>());
  // The entry is there although the wait itself threw, so the picture is recorded before the key
  // is awaited.
  EXPECT_EQ(events, "001 key\n") << "the picture of the first key wait, and no end picture";
}

TEST_F(PlotterFlow, build_without_window_says_so_when_no_window_can_be_made) {
  // A null back end stands for a build without a window; there is no object to give a reason, so
  // the run supplies its own text.
  const auto no_window = [](const plotter::Options&, std::string) { return std::unique_ptr<gfx::Backend>(); };
  const auto r = run_plotter({plot()}, "", recio::Charset::utf8, no_window);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.out, "\n Ошибка графики : this build has no window support")) << r.out;
}

// The plotter decodes the escapes itself: the option holds the characters \x41\r and the factory
// receives "A" and a carriage return. This run has no prompt or error in text mode, so no key is
// used up before then.
TEST_F(PlotterFlow, keys_left_by_the_text_mode_reach_the_graphics_screens) {
  std::string keys_seen;
  const auto recording = [&](const plotter::Options& o, std::string keys) {
    keys_seen = keys;
    return plotter::default_backend(o, keys);
  };
  run_plotter({"--headless", "--keys", "\\x41\\r", plot()}, "", recio::Charset::utf8, recording);
  EXPECT_EQ(keys_seen, "A\r");
}

}  // namespace
