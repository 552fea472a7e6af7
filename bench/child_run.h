// Runs a program as a child process in a directory, with standard input from
// a file and its output discarded, and reports its wall time and peak memory.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct ChildRun {
  double seconds = 0.0;  // from the spawn to the end of the wait
  long peak_kbytes = 0;  // the child's largest resident set
  int exit_status = -1;  // -1 when it did not exit normally
};

ChildRun run_child(const std::filesystem::path& program, const std::filesystem::path& dir,
                   const std::filesystem::path& stdin_file, const std::vector<std::string>& args = {});

// A fresh empty directory under the system's temporary directory.
std::filesystem::path scratch_directory();

}  // namespace bench
