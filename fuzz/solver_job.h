// A whole solver run in-process for the fuzz targets: the input file is
// written to a scratch directory of this process, the console answers are
// fixed, and the run must end the way a run may end.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "recio/runtime.h"

namespace fuzzjob {

inline void remove_scratch_dir();

// Created on first use, removed with its files when the process ends. The
// path is never destroyed, so it outlives the removal at exit.
inline const std::filesystem::path& scratch_dir() {
  static const std::filesystem::path* const dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "fem-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    return new std::filesystem::path(pattern);
  }();
  static const bool removal_registered = std::atexit(remove_scratch_dir) == 0;
  (void)removal_registered;
  return *dir;
}

inline void remove_scratch_dir() {
  std::error_code ec;
  std::filesystem::remove_all(scratch_dir(), ec);
}

inline std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The exit statuses of a run: the normal end, an input/output or math error
// or a refusal, and the three floating-point faults.
inline bool is_run_status(int status) {
  return status == 0 || status == 1 || status == 129 || status == 131 || status == 132;
}

// Runs body on `input` as the file `input_name`, from an empty directory,
// and returns the exit status. Any other way out (an exception, a status that
// no run gives, the input file changed) aborts, which the fuzzer reports.
inline int run_job(std::string_view input, const char* input_name, const std::string& answers,
                   void (*body)(recio::Runtime&)) {
  const std::filesystem::path& dir = scratch_dir();
  for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry);
  {
    std::ofstream f(dir / input_name, std::ios::binary);
    f.write(input.data(), static_cast<std::streamsize>(input.size()));
  }
  std::istringstream in(answers);
  std::ostringstream out, err;
  int status = -1;
  {
    recio::Runtime runtime(dir, recio::Console{in, out, err, recio::Charset::cp866});
    status = recio::run_program(runtime, body);
  }
  if (!is_run_status(status)) {
    std::fprintf(stderr, "unexpected exit status %d\n", status);
    abort();
  }
  if (file_bytes(dir / input_name) != input) {
    std::fprintf(stderr, "the run changed its input file\n");
    abort();
  }
  return status;
}

}  // namespace fuzzjob
