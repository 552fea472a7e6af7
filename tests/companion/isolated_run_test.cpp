// Work run in a child process with a time limit: its bytes come back, its
// failures come back as exceptions, and a child past the limit is killed and
// reaped, leaving no process behind.
#include "companion/isolated_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

namespace companion {
namespace {

TEST(IsolatedRun, returns_the_bytes_of_the_work_and_leaves_this_process_as_it_was) {
  int touched = 0;
  const std::string bytes = run_isolated(
      [&touched] {
        touched = 1;  // in the child's copy only
        return std::string("a\0b\n", 4);
      },
      60);
  EXPECT_EQ(bytes, std::string("a\0b\n", 4));
  EXPECT_EQ(touched, 0);
  EXPECT_FALSE(inside_isolated_run());
}

TEST(IsolatedRun, an_exception_in_the_child_comes_back_with_its_message) {
  try {
    run_isolated([]() -> std::string { throw std::runtime_error("no triangles"); }, 60);
    ADD_FAILURE() << "no exception";
  } catch (const IsolatedWorkFailed& e) {
    EXPECT_STREQ(e.what(), "no triangles");
  }
  EXPECT_THROW(run_isolated([]() -> std::string { throw std::bad_alloc(); }, 60), std::bad_alloc);
}

TEST(IsolatedRun, a_child_that_ends_without_an_answer_is_a_failure) {
  try {
    run_isolated([]() -> std::string { _exit(3); }, 60);
    ADD_FAILURE() << "no exception";
  } catch (const IsolatedWorkLost& e) {
    EXPECT_STREQ(e.what(), "it ended with status 3");
  }
}

// Work that never ends: the limit passes, the child is killed and reaped.
TEST(IsolatedRun, work_past_the_time_limit_is_stopped_and_no_process_remains) {
  EXPECT_THROW(run_isolated([]() -> std::string {
                 for (;;) pause();
               },
                            0.2),
               TimeLimitExceeded);
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(IsolatedRun, inside_the_child_further_work_runs_directly) {
  const std::string bytes = run_isolated(
      [] {
        const std::string inner = run_isolated([] { return std::string("inner"); }, 0);
        return std::string(inside_isolated_run() ? "inside " : "outside ") + inner;
      },
      60);
  EXPECT_EQ(bytes, "inside inner");
}

TEST(IsolatedRun, no_time_left_runs_nothing) {
  int ran = 0;
  EXPECT_THROW(run_isolated(
                   [&ran] {
                     ran = 1;
                     return std::string();
                   },
                   0),
               TimeLimitExceeded);
  EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace companion
