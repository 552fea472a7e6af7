// Whole runs of the four programs on hostile file systems and inputs: the
// programs as child processes in a scratch directory, the C locale pinned so
// that console text is CP866.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "recio/cp866.h"
#include "tests/run_child.h"

namespace hostile {

// A solver with its fixed file names and a small job that runs to the end.
struct Solver {
  const char* name;
  const char* exe;
  const char* input;    // input file name
  const char* report;   // report file name
  const char* example;  // folder under examples/
  const char* answers;  // console answers of the example job
};

inline const Solver kTorsion{"torsion",    TORSION_EXE,       "VORLP1.DAT",
                             "VORLP1.RES", "torsion/square5", "5 5\n0\n"};
inline const Solver kTorsionReport{"torsion_report", TORSION_REPORT_EXE, "VORLP1.DAT",
                                   "VORLP1.RES",     "torsion/square5",  "5 5\n0\n"};
inline const Solver kFrame{"frame", FRAME_EXE, "VORLP0.DAT", "VORLP0.RES", "frame/cantilever", "5 5\n"};

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  EXPECT_TRUE(f.good()) << path;
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline std::string example_input(const Solver& s) {
  return read_file(std::filesystem::path(EXAMPLES_DIR) / s.example / s.input);
}

inline testutil::ChildResult run_solver(const Solver& s, const testutil::ScratchDir& dir,
                                        const std::string& answers) {
  return testutil::run_child(s.exe, {}, dir.path(), answers, {"LC_ALL=C"});
}

// The standard-error text of an input/output run-time error.
inline std::string io_error(int number, const std::string& statement, const std::string& file,
                            const std::string& description) {
  return "\r\nrun-time error F" + std::to_string(number) + ": " + statement + "(" + file + ")\r\n- " +
         description + "\r\n";
}

inline const std::string kStop = "Stop - Program terminated.";

}  // namespace hostile
