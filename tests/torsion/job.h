// Helpers for whole torsion jobs: input files, child runs in a scratch
// directory with a pinned locale, and the report's lines.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "recio/cp866.h"
#include "tests/run_child.h"

namespace torsion::testing {

inline const std::string kSquare5 =
    "5 4\n0. 10. 10. 0. 5.\n0. 0. 10. 10. 5.\n1 2 5 2 3 5 3 4 5 4 1 5\n4\n1 2 3 4\n";

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  EXPECT_TRUE(f.good()) << path;
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline std::string example_file(const std::string& example, const std::string& name) {
  return read_file(std::filesystem::path(EXAMPLES_DIR) / "torsion" / example / name);
}

// A structured mesh of a W x H mm rectangle, NY x NZ cells, nodes numbered
// row after row (NY+1 per row), every boundary node on the contour. With
// uniform diagonals JH = NY + 1.
inline std::string grid_input(double W, double H, int NY, int NZ) {
  std::ostringstream s;
  const int per_row = NY + 1;
  s << per_row * (NZ + 1) << ' ' << 2 * NY * NZ << '\n';
  for (int axis = 0; axis < 2; ++axis) {
    for (int j = 0; j <= NZ; ++j)
      for (int i = 0; i <= NY; ++i) s << (axis == 0 ? W * i / NY : H * j / NZ) << ' ';
    s << '\n';
  }
  for (int j = 0; j < NZ; ++j)
    for (int i = 0; i < NY; ++i) {
      const int a = j * per_row + i + 1, b = a + 1, c = b + per_row, d = a + per_row;
      s << a << ' ' << b << ' ' << d << ' ' << b << ' ' << c << ' ' << d << '\n';
    }
  std::vector<int> contour;
  for (int j = 0; j <= NZ; ++j)
    for (int i = 0; i <= NY; ++i)
      if (i == 0 || j == 0 || i == NY || j == NZ) contour.push_back(j * per_row + i + 1);
  s << contour.size() << '\n';
  for (int n : contour) s << n << ' ';
  s << '\n';
  return s.str();
}

// 200 nodes in rows of 30 (the last row 20 nodes) with uniform diagonals:
// JH = 30 and MM = 5735.
inline std::string wide_band_input() {
  std::ostringstream s;
  std::vector<std::string> triangles;
  auto id = [](int i, int j) { return j * 30 + i + 1; };
  auto exists = [&](int i, int j) { return j < 6 ? i < 30 : i < 20; };
  for (int j = 0; j < 6; ++j)
    for (int i = 0; i + 1 < 30; ++i) {
      if (!exists(i + 1, j + 1)) continue;
      triangles.push_back(std::to_string(id(i, j)) + ' ' + std::to_string(id(i + 1, j)) + ' ' +
                          std::to_string(id(i, j + 1)));
      triangles.push_back(std::to_string(id(i + 1, j)) + ' ' + std::to_string(id(i + 1, j + 1)) + ' ' +
                          std::to_string(id(i, j + 1)));
    }
  s << 200 << ' ' << triangles.size() << '\n';
  for (int axis = 0; axis < 2; ++axis) {
    for (int n = 0; n < 200; ++n) s << (axis == 0 ? n % 30 : n / 30) << ".0 ";
    s << '\n';
  }
  for (const std::string& t : triangles) s << t << '\n';
  s << "30\n";
  for (int n = 1; n <= 30; ++n) s << n << ' ';
  s << '\n';
  return s.str();
}

// Runs a program in dir with the answers on standard input, console in UTF-8.
inline testutil::ChildResult run_in(const std::string& exe, const testutil::ScratchDir& dir,
                                    const std::string& answers) {
  return testutil::run_child(exe, {}, dir.path(), answers, {"LC_ALL=C.UTF-8"});
}

// The records of a file (CP866, CR LF ends), converted to UTF-8.
inline std::vector<std::string> records(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "record without CR LF at " << start;
      break;
    }
    lines.push_back(recio::cp866_to_utf8(bytes.substr(start, end - start)));
    start = end + 2;
  }
  return lines;
}

}  // namespace torsion::testing
