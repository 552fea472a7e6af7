// Runs a program as a child in the conditions of a hostile environment that
// the test itself makes: standard descriptors closed, standard output a pipe
// without reader or a given file, limits on the file size or the address
// space, a signal sent after a given time, arguments.
// Standard input comes from a file; what the child writes is captured in
// files outside its working directory, so the directory holds only what the
// program itself left there.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/run_child.h"

namespace hostile {

struct Edge {
  std::vector<std::string> args;
  std::string input;                   // standard input bytes
  std::string stdin_path;              // standard input opened from this file instead
  std::string stdout_path;             // standard output written to this file instead (not captured)
  std::vector<int> closed;             // standard descriptors closed in the child
  bool stdout_without_reader = false;  // standard output a pipe whose reader is gone
  rlim_t file_size_limit = RLIM_INFINITY;
  rlim_t address_space_limit = RLIM_INFINITY;
  bool utf8 = false;  // the locale LC_ALL=C.UTF-8 instead of C
  int signal = 0;     // sent to the child this long after its start, if it still runs
  std::chrono::microseconds signal_after{0};
};

struct EdgeResult {
  int status = -1;  // exit status, -1 when killed by a signal
  int signal = 0;
  std::string out, err;
};

namespace detail {

// In the child, between fork and exec: only system calls.
[[noreturn]] inline void exec_child(const std::string& exe, const std::filesystem::path& dir, const Edge& how,
                                    const std::string& in, const std::string& out, const std::string& err,
                                    char* const* argv) {
  const std::string& from = how.stdin_path.empty() ? in : how.stdin_path;
  const std::string& to = how.stdout_path.empty() ? out : how.stdout_path;
  const int fds[3] = {::open(from.c_str(), O_RDONLY), ::open(to.c_str(), O_WRONLY | O_TRUNC),
                      ::open(err.c_str(), O_WRONLY | O_TRUNC)};
  for (int k = 0; k < 3; ++k) ::dup2(fds[k], k);
  for (int k = 0; k < 3; ++k)
    if (fds[k] > 2) ::close(fds[k]);
  if (how.stdout_without_reader) {
    int p[2];
    if (::pipe(p) != 0) ::_exit(120);
    ::close(p[0]);
    ::dup2(p[1], 1);
    ::close(p[1]);
  }
  for (const int fd : how.closed) ::close(fd);
  // The signals the program must handle itself start at their defaults,
  // whatever the test runner set.
  for (const int s : {SIGPIPE, SIGXFSZ, SIGINT, SIGTERM, SIGHUP}) ::signal(s, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const rlimit fsize{how.file_size_limit, how.file_size_limit};
  if (how.file_size_limit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &fsize) != 0) ::_exit(121);
  const rlimit as{how.address_space_limit, how.address_space_limit};
  if (how.address_space_limit != RLIM_INFINITY && setrlimit(RLIMIT_AS, &as) != 0) ::_exit(122);
  if (::chdir(dir.c_str()) != 0) ::_exit(123);
  char env0[] = "LC_ALL=C";
  char env1[] = "LC_ALL=C.UTF-8";
  // The BLAS library of the frame engine starts a thread per processor
  // while it is loaded, before main, each with its own memory pool; under a
  // limit of a gigabyte on a machine of many processors that start itself
  // can fail (the library then raises SIGINT). The limit is there to bound
  // what a program reads, so the library gets the one thread it uses.
  char blas[] = "OPENBLAS_NUM_THREADS=1";
  char* envp[] = {how.utf8 ? env1 : env0, how.address_space_limit != RLIM_INFINITY ? blas : nullptr, nullptr};
  ::execve(exe.c_str(), argv, envp);
  ::_exit(127);
}

}  // namespace detail

// Runs exe in dir as `how` says; a child still running after the timeout is
// killed (SIGKILL in the result). A signal to send is sent once, at its time.
inline EdgeResult run_at_edge(const std::string& exe, const std::filesystem::path& dir, const Edge& how,
                              std::chrono::seconds timeout = std::chrono::seconds(60)) {
  testutil::ScratchDir streams;
  streams.write("in", how.input);
  streams.write("out", "");
  streams.write("err", "");
  std::vector<std::string> argv_text{exe};
  argv_text.insert(argv_text.end(), how.args.begin(), how.args.end());
  std::vector<char*> argv;
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string in = (streams / "in").string(), out = (streams / "out").string(),
                    err = (streams / "err").string();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) detail::exec_child(exe, dir, how, in, out, err, argv.data());
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + timeout;
  const auto signal_at = start + how.signal_after;
  bool signal_sent = how.signal == 0;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) throw std::runtime_error("waitpid failed");
    const auto now = std::chrono::steady_clock::now();
    if (now > deadline) kill(pid, SIGKILL);
    if (!signal_sent && now >= signal_at) {
      kill(pid, how.signal);
      signal_sent = true;
    }
    const auto pause = std::chrono::steady_clock::duration(std::chrono::milliseconds(2));
    std::this_thread::sleep_for(signal_sent ? pause : std::min(pause, signal_at - now));
  }
  EdgeResult r;
  if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  r.out = streams.read("out");
  r.err = streams.read("err");
  return r;
}

// Every record of a report or plot file ends in CR LF: nothing was cut in
// half.
inline bool whole_records(const std::string& bytes) {
  return bytes.empty() || (bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0);
}

inline std::vector<std::string> names_in(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace hostile
