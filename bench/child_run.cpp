/*
 * Launches one program with posix_spawn, waits for it, and turns the kernel's accounting for that
 * child into a ChildRun. FileActions holds the directory change and the redirections, which take
 * effect in the child only, so the caller's own directory and streams stay as they were. A
 * directory from scratch_directory can serve as the working directory; the caller removes it.
 */
#include "bench/child_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace bench {

namespace {

// The programs' console text depends on the locale; pin it.
char kLocale[] = "LC_ALL=C";
char* kEnvironment[] = {kLocale, nullptr};

class FileActions {
 public:
  // Actions run in the order added, so a relative stdin_file is looked up inside dir.
  FileActions(const std::filesystem::path& dir, const std::filesystem::path& stdin_file) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_addchdir_np(&actions_, dir.c_str());
    posix_spawn_file_actions_addopen(&actions_, 0, stdin_file.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions_, 2, "/dev/null", O_WRONLY, 0);
  }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

ChildRun run_child(const std::filesystem::path& program, const std::filesystem::path& dir,
                   const std::filesystem::path& stdin_file, const std::vector<std::string>& args) {
  const FileActions actions(dir, stdin_file);
  std::string path = program.string();
  std::vector<std::string> words = args;
  // These pointers refer into path and words, so neither may change before the spawn.
  std::vector<char*> argv{path.data()};
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ChildRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), actions.get(), nullptr, argv.data(), kEnvironment) != 0)
    throw std::runtime_error("cannot start " + path);
  int status = 0;
  rusage usage{};
  // wait4 reports usage for this child alone, so an earlier, larger child cannot raise the peak.
  wait4(pid, &status, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peak_kbytes = usage.ru_maxrss;
  if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  return run;
}

std::filesystem::path scratch_directory() {
  std::string name = (std::filesystem::temp_directory_path() / "fem-bench-XXXXXX").string();
  // mkdtemp replaces the X's inside name, which then holds the created path.
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot create " + name);
  return name;
}

}  // namespace bench
