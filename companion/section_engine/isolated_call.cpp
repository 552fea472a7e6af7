#include "companion/section_engine/isolated_call.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <sstream>

namespace companion::section_engine {
namespace {

void write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// In the child: silence it, do the work, send 'K' and the bytes or 'E' and
// the message, and end without running the parent's exit handlers.
[[noreturn]] void run_child(int out, const std::function<std::string()>& work) {
  const int null = ::open("/dev/null", O_RDWR);
  if (null >= 0) {
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
  }
  std::string answer;
  try {
    answer = "K" + work();
  } catch (const std::exception& e) {
    answer = std::string("E") + e.what();
  } catch (...) {
    answer = "Efailed";
  }
  write_all(out, answer);
  ::_exit(0);
}

}  // namespace

TimeLimitError ran_past_time_limit(const std::string& who, double seconds) {
  std::ostringstream t;
  t << who << " ran past the time limit of " << seconds << " s";
  return TimeLimitError(t.str());
}

std::string run_isolated(const std::function<std::string()>& work, double time_limit_s,
                         const std::string& who) {
  int fds[2];
  if (::pipe(fds) != 0) throw IsolatedWorkError(who + " could not be started (no pipe)");
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    throw IsolatedWorkError(who + " could not be started (no process)");
  }
  if (pid == 0) {
    ::close(fds[0]);
    run_child(fds[1], work);
  }
  ::close(fds[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(time_limit_s);
  std::string bytes;
  char buffer[1 << 16];
  bool timed_out = false;
  for (;;) {
    const double left =
        std::chrono::duration<double, std::milli>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      timed_out = true;
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(std::ceil(std::min(left, 1e9))));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) continue;
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  if (timed_out) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  if (timed_out) throw ran_past_time_limit(who, time_limit_s);
  if (bytes.empty()) {
    if (WIFSIGNALED(status))
      throw IsolatedWorkError(who + " stopped unexpectedly (signal " + std::to_string(WTERMSIG(status)) +
                              ")");
    throw IsolatedWorkError(who + " stopped without an answer");
  }
  if (bytes.front() == 'E') throw IsolatedWorkError(bytes.substr(1));
  return bytes.substr(1);
}

}  // namespace companion::section_engine
