// The CSV files of modes, read back field by field: the simply supported
// tube of eight members (L = 4 m, column_fixture.h), whose first mode is
// sin(π x / L) across X with f1 = π / (2 L²) sqrt(EI / (ρ A)). In
// mode_joints.csv the joints of mode 1 lie on the sine (its largest
// translation 1); in mode_stations.csv a member's deflection from its
// chord at its middle is the sine's bow over the chord between its ends,
// sin(π x_m / L) − (sin(π x_a / L) + sin(π x_b / L)) / 2.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

#include "tests/frame-model-solve/column_fixture.h"

namespace {

using namespace columntest;

constexpr double L = 4.0;
const double PI = std::numbers::pi;

// The rows of a CSV text without quoted fields, as header name -> field.
std::vector<std::map<std::string, std::string>> rows_of(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    lines.push_back(fields);
  }
  std::vector<std::map<std::string, std::string>> rows;
  for (std::size_t r = 1; r < lines.size(); ++r) {
    std::map<std::string, std::string> row;
    for (std::size_t c = 0; c < lines[0].size() && c < lines[r].size(); ++c) row[lines[0][c]] = lines[r][c];
    rows.push_back(row);
  }
  return rows;
}

double sine(double x) { return std::sin(PI * x / L); }

TEST(ModalCsv, frequencies_and_the_first_mode_at_joints_and_stations_follow_the_sine) {
  testutil::ScratchDir dir;
  dir.write("model.toml", line_of_members(8, L) +
                              "[supports]\nJ0 = [\"ux\", \"uy\", \"uz\", \"rx\"]\nJ8 = [\"uy\", \"uz\"]\n");
  const testutil::ChildResult run = testutil::run_child(
      FRAME_MODEL_EXE, {"modes", "model.toml", "--modes", "2", "--csv", "t", "--stations", "3"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const double f1 = PI / (2 * L * L) * std::sqrt(E * I / (RHO * A));
  const auto frequencies = rows_of(dir.read("t/frequencies.csv"));
  ASSERT_EQ(frequencies.size(), 2u);
  EXPECT_NEAR(std::stod(frequencies[0].at("f [Hz]")), f1, 1e-3 * f1);

  int joints = 0;
  for (const auto& row : rows_of(dir.read("t/mode_joints.csv"))) {
    if (row.at("mode") != "1") continue;
    const double x = L * std::stoi(row.at("joint").substr(1)) / 8;
    EXPECT_NEAR(std::hypot(std::stod(row.at("uy")), std::stod(row.at("uz"))), sine(x), 1e-3)
        << row.at("joint");
    ++joints;
  }
  EXPECT_EQ(joints, 9);

  int middles = 0;
  for (const auto& row : rows_of(dir.read("t/mode_stations.csv"))) {
    if (row.at("mode") != "1" || std::stod(row.at("x")) != L / 16) continue;  // the middle of each member
    const int k = std::stoi(row.at("member").substr(1));  // m1 .. m8 from x_a = L (k − 1)/8
    const double xa = L * (k - 1) / 8, xb = L * k / 8;
    const double bow = sine((xa + xb) / 2) - (sine(xa) + sine(xb)) / 2;
    EXPECT_NEAR(std::hypot(std::stod(row.at("uy")), std::stod(row.at("uz"))), bow, 1e-2 * bow)
        << row.at("member");
    ++middles;
  }
  EXPECT_EQ(middles, 8);
}

}  // namespace
