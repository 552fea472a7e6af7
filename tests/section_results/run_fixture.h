// Finished torsion runs made for the tests: a deck solved by the torsion
// program in a scratch directory, and section-results run on it.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "recio/cp866.h"
#include "tests/run_child.h"
#include "tests/torsion/job.h"

namespace section_results::testing {

using torsion::testing::grid_input;  // a structured rectangle, every boundary node on the contour
using torsion::testing::kSquare5;    // the 10 mm square of four triangles

inline std::string file_text(const std::filesystem::path& path) { return torsion::testing::read_file(path); }

inline std::filesystem::path example_dir(const std::string& name) {
  return std::filesystem::path(EXAMPLES_DIR) / "torsion" / name;
}

// A directory holding a deck and the report the solver wrote for it.
class SolvedRun {
 public:
  explicit SolvedRun(const std::string& deck, const std::string& answers = "1 1\n0\n",
                     const std::string& solver = TORSION_EXE) {
    dir_.write("VORLP1.DAT", deck);
    const testutil::ChildResult r = testutil::run_child(solver, {}, dir_.path(), answers);
    EXPECT_EQ(r.status, 0) << r.err;
  }
  const testutil::ScratchDir& dir() const { return dir_; }
  std::string report() const { return dir_.read("VORLP1.RES"); }

 private:
  testutil::ScratchDir dir_;
};

inline testutil::ChildResult section_results(const std::filesystem::path& dir,
                                             const std::vector<std::string>& args) {
  return testutil::run_child(SECTION_RESULTS_EXE, args, dir, {}, {"LC_ALL=C.UTF-8"});
}

// The number after `label` on the report line that holds it (the report read
// as text, independently of the program's column reader).
inline double report_number(const std::string& report_cp866, const std::string& label_utf8) {
  const std::string report = recio::cp866_to_utf8(report_cp866);
  const std::size_t at = report.find(label_utf8);
  EXPECT_NE(at, std::string::npos) << label_utf8;
  if (at == std::string::npos) return NAN;
  return std::stod(report.substr(at + label_utf8.size(), 14));
}

// Every entry of a directory with its contents, to show that nothing changed.
inline std::map<std::string, std::string> directory_contents(const std::filesystem::path& dir) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    contents[entry.path().filename().string()] = file_text(entry.path());
  return contents;
}

}  // namespace section_results::testing
