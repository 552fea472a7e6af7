// Work run in a child process with a time limit: its bytes come back, its
// failures come back as exceptions, and a child past the limit is killed and
// reaped, leaving no process behind.
#include "companion/isolated_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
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

// A parent killed while its child works: the child is killed with it. A
// helper process adopts the orphans of its descendants, so it can wait for
// the child once the parent is gone; it exits 0 when the child was ended by
// SIGKILL, 1 when the child still runs after a minute (then killed).
int child_left_behind_by_a_killed_parent() {
  if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) return 2;
  int fds[2];
  if (::pipe(fds) != 0) return 2;
  const pid_t parent = ::fork();
  if (parent == 0) {
    run_isolated(
        [&]() -> std::string {
          const pid_t me = ::getpid();
          if (::write(fds[1], &me, sizeof me) != sizeof me) _exit(4);
          for (;;) pause();
        },
        600);
    _exit(0);
  }
  pid_t child = 0;
  if (::read(fds[0], &child, sizeof child) != sizeof child) return 2;
  ::kill(parent, SIGKILL);
  ::waitpid(parent, nullptr, 0);
  int status = 0;
  for (int tries = 0; tries < 600; ++tries) {
    if (::waitpid(child, &status, WNOHANG) == child) return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 0 : 3;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return 1;
}

TEST(IsolatedRun, a_killed_parent_leaves_no_child_running) {
  const pid_t helper = ::fork();
  if (helper == 0) _exit(child_left_behind_by_a_killed_parent());
  int status = 0;
  ASSERT_EQ(::waitpid(helper, &status, 0), helper);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the child outlived its parent";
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
