// Runs a program as a child process in a scratch directory, with given
// standard input bytes and environment, and captures what it writes and its
// exit status. Shared by the suites that test whole programs.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace testutil {

struct ChildResult {
  std::string out;  // standard output, byte for byte
  std::string err;  // standard error, byte for byte
  int status = -1;  // exit status, -1 when killed by a signal
  int signal = 0;   // the signal that killed it, else 0
};

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes away.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fem-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  void write(const std::string& name, std::string_view bytes) const {
    std::ofstream f(path_ / name, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + name);
  }
  std::string read(const std::string& name) const {
    std::ifstream f(path_ / name, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read " + name);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

namespace detail {

struct Pipe {
  int fd[2] = {-1, -1};
  Pipe() {
    if (pipe2(fd, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  }
  ~Pipe() {
    close_end(0);
    close_end(1);
  }
  void close_end(int i) {
    if (fd[i] >= 0) ::close(fd[i]);
    fd[i] = -1;
  }
};

inline void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Reads what is waiting on fd into text; closes fd at its end.
inline void drain(int& fd, std::string& text) {
  char buf[65536];
  const ssize_t n = ::read(fd, buf, sizeof buf);
  if (n > 0)
    text.append(buf, static_cast<std::size_t>(n));
  else if (n == 0 || errno != EINTR)
    close_fd(fd);
}

// Feeds input and drains both outputs until the child has closed them; false
// when the deadline passed first.
inline bool exchange(int in_fd, int out_fd, int err_fd, std::string_view input, ChildResult& r,
                     std::chrono::steady_clock::time_point deadline) {
  std::size_t sent = 0;
  if (input.empty()) close_fd(in_fd);
  while (out_fd >= 0 || err_fd >= 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd fds[3] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}, {in_fd, POLLOUT, 0}};
    if (poll(fds, 3, static_cast<int>(left.count())) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    const short readable = POLLIN | POLLHUP | POLLERR;
    if (out_fd >= 0 && (fds[0].revents & readable)) drain(out_fd, r.out);
    if (err_fd >= 0 && (fds[1].revents & readable)) drain(err_fd, r.err);
    if (in_fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = ::write(in_fd, input.data() + sent, input.size() - sent);
      if (n > 0) sent += static_cast<std::size_t>(n);
      if (n < 0 || sent == input.size()) close_fd(in_fd);
    }
  }
  const bool finished = out_fd < 0 && err_fd < 0;
  close_fd(in_fd);
  close_fd(out_fd);
  close_fd(err_fd);
  return finished;
}

}  // namespace detail

// The sanitizers' settings of the test run, passed on to every child: the
// programs are built with the same sanitizers as the tests.
inline void add_sanitizer_settings(std::vector<std::string>& env) {
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    const char* value = std::getenv(name);
    const std::string prefix = std::string(name) + "=";
    bool given = false;
    for (const std::string& e : env) given = given || e.rfind(prefix, 0) == 0;
    if (value && !given) env.push_back(prefix + value);
  }
}

// Runs exe with args in dir; env replaces the whole environment (default: the
// C locale only) but for the sanitizers' settings. A child still running after
// timeout is killed (SIGKILL in the result).
inline ChildResult run_child(const std::string& exe, const std::vector<std::string>& args,
                             const std::filesystem::path& dir, std::string_view input = {},
                             const std::vector<std::string>& env = {"LC_ALL=C"},
                             std::chrono::seconds timeout = std::chrono::seconds(120)) {
  detail::Pipe in, out, err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.fd[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> argv_text{exe};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv, envp;
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_text = env;
  add_sanitizer_settings(env_text);
  for (auto& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);

  // A child that stops reading must not kill the test with SIGPIPE.
  struct sigaction ignore {
  }, saved{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &saved);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, exe.c_str(), &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ChildResult result;
  if (rc == 0) {
    in.close_end(0);
    out.close_end(1);
    err.close_end(1);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    if (!detail::exchange(in.fd[1], out.fd[0], err.fd[0], input, result, deadline)) kill(pid, SIGKILL);
    in.fd[1] = out.fd[0] = err.fd[0] = -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  }
  sigaction(SIGPIPE, &saved, nullptr);
  if (rc != 0) throw std::runtime_error("cannot start " + exe);
  return result;
}

}  // namespace testutil
