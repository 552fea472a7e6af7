#include "companion/isolated_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define COMPANION_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COMPANION_LEAK_CHECK 1
#endif
#endif
#if defined(COMPANION_LEAK_CHECK)
#include <sanitizer/lsan_interface.h>
#endif

namespace companion {
namespace {

bool g_inside = false;  // set in the child only, which is single-threaded when made

// The answer's first byte says what follows: the bytes of the work, the
// message of its exception, or nothing for std::bad_alloc.
constexpr char kAnswer = 'A', kFailure = 'F', kOutOfMemory = 'M';

// Exit status of a child whose leak check found a leak: the sanitizer's own.
constexpr int kLeakStatus = 23;

bool write_all(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + sent, bytes.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// Builds with the leak checker check the child before it ends, since it ends
// without the exit handlers that would.
bool leaks_found() {
#if defined(COMPANION_LEAK_CHECK)
  return __lsan_do_recoverable_leak_check() != 0;
#else
  return false;
#endif
}

// The child ends with its parent: a parent killed while it waits leaves no
// mesher running on. A parent gone before the child asked for that is seen
// by the child's new parent id.
void end_with_parent(pid_t parent) {
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) _exit(1);
}

// Nothing the work's libraries print reaches the program's own output.
void quiet_output() {
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null < 0) return;
  ::dup2(null, STDIN_FILENO);
  ::dup2(null, STDOUT_FILENO);
  ::close(null);
}

[[noreturn]] void be_the_child(int out, pid_t parent, const std::function<std::string()>& work) {
  end_with_parent(parent);
  quiet_output();
  g_inside = true;
  std::string answer;
  try {
    answer = kAnswer + work();
  } catch (const std::bad_alloc&) {
    answer = kOutOfMemory;
  } catch (const std::exception& e) {
    answer = kFailure + std::string(e.what());
  } catch (...) {
    answer = kFailure + std::string("the work failed");
  }
  if (leaks_found()) _exit(kLeakStatus);
  _exit(write_all(out, answer) ? 0 : 1);
}

// Reads the child's answer until it closes the pipe; false when the deadline
// came first.
bool read_answer(int in, std::chrono::steady_clock::time_point deadline, std::string& answer) {
  char buf[65536];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{in, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return true;
    answer.append(buf, static_cast<std::size_t>(n));
  }
}

int reaped(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  return status;
}

std::string how_it_ended(int status) {
  if (WIFSIGNALED(status)) return "it was ended by signal " + std::to_string(WTERMSIG(status));
  return "it ended with status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

bool inside_isolated_run() { return g_inside; }

std::string run_isolated(const std::function<std::string()>& work, double seconds) {
  if (g_inside) return work();
  if (!(seconds > 0)) throw TimeLimitExceeded("no time left");
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<double>(std::min(seconds, 1e7)));
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw IsolatedWorkFailed("cannot make a pipe for the child process");
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    throw IsolatedWorkFailed("cannot start a child process");
  }
  if (pid == 0) {
    ::close(fds[0]);
    be_the_child(fds[1], parent, work);
  }
  ::close(fds[1]);
  std::string answer;
  const bool in_time = read_answer(fds[0], deadline, answer);
  ::close(fds[0]);
  if (!in_time) {
    ::kill(pid, SIGKILL);
    reaped(pid);
    throw TimeLimitExceeded("the time limit passed");
  }
  const int status = reaped(pid);
  if (answer.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw IsolatedWorkLost(how_it_ended(status));
  if (answer[0] == kOutOfMemory) throw std::bad_alloc();
  if (answer[0] == kFailure) throw IsolatedWorkFailed(answer.substr(1));
  return answer.substr(1);
}

}  // namespace companion
