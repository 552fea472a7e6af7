// Combinations are sums of their cases times the factors: every joint
// displacement, reaction, member end force and value along a member of a
// combination equals that sum of the cases' own; the envelopes are the
// least and greatest over the combinations, naming the one that gives each.
// The expected values here are formed from the cases' JSON alone.
#include <gtest/gtest.h>

#include <map>

#include "tests/frame-model-solve/solve_fixture.h"

namespace {

using namespace solvetest;

// The example portal with three cases of different kinds and three
// combinations, one with a negative factor.
const std::string PORTAL =
    testutil::UNITS_KG_CM + testutil::STEEL + "density = 0.00785\n" + testutil::I20 +
    "[joints]\nA = [0, 0, 0]\nB = [0, 0, 300]\nC = [600, 0, 300]\nD = [600, 0, 0]\n" +
    member("col1", "A", "B", "roll = 90\n") + member("beam", "B", "C") +
    member("col2", "D", "C", "roll = 90\n") +
    "[supports]\nA = \"fixed\"\nD = \"fixed\"\n"
    "[[cases]]\nname = \"dead\"\ngravity = [0, 0, -1]\n"
    "member_loads = [{ member = \"beam\", w = [0, 0, -10], from = 100, to = 500 }]\n"
    "[[cases]]\nname = \"wind\"\nloads = [{ joint = \"B\", F = [1000, 0, 0] }]\n"
    "member_point_loads = [{ member = \"col2\", at = 150, F = [400, 0, 0] }]\n"
    "[[cases]]\nname = \"settle\"\nsettlements = [{ joint = \"D\", uz = -0.2 }]\n"
    "[[combinations]]\nname = \"ULS1\"\nfactors = { dead = 1.35, wind = 1.5 }\n"
    "[[combinations]]\nname = \"ULS2\"\nfactors = { dead = 1.0, wind = -1.5, settle = 1.0 }\n"
    "[[combinations]]\nname = \"SLS\"\nfactors = { dead = 1.0, settle = 1.0 }\n";

const std::map<std::string, std::map<std::string, double>> FACTORS = {
    {"ULS1", {{"dead", 1.35}, {"wind", 1.5}}},
    {"ULS2", {{"dead", 1.0}, {"wind", -1.5}, {"settle", 1.0}}},
    {"SLS", {{"dead", 1.0}, {"settle", 1.0}}}};

class Combinations : public testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = new SolveRun(solve(PORTAL)); }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  // Σ factor × the cases' value at `path` (a JSON pointer into R).
  static double summed(const std::string& combination, const json::json_pointer& path) {
    double sum = 0;
    for (const auto& [name, factor] : FACTORS.at(combination))
      sum += factor * run_->doc["cases"][name].at(path).get<double>();
    return sum;
  }
  static void expect_sum(const std::string& combination, const json::json_pointer& path, double scale) {
    EXPECT_NEAR(run_->doc["combinations"][combination].at(path).get<double>(), summed(combination, path),
                1e-12 * scale)
        << combination << " " << path.to_string();
  }
  static SolveRun* run_;
};
SolveRun* Combinations::run_ = nullptr;

TEST_F(Combinations, every_result_of_a_combination_is_the_factored_sum_of_its_cases) {
  ASSERT_EQ(run_->child.status, 0) << run_->child.err;
  for (const auto& [combination, factors] : FACTORS) {
    for (const char* joint : {"B", "C"})
      for (int k = 0; k < 6; ++k)
        expect_sum(combination,
                   json::json_pointer("/joints/" + std::string(joint) + "/u/" + std::to_string(k)),
                   k < 3 ? 1.0 : 0.01);
    for (const char* joint : {"A", "D"})
      for (int k = 0; k < 6; ++k)
        expect_sum(combination,
                   json::json_pointer("/reactions/" + std::string(joint) + "/" + std::to_string(k)), 1e6);
    for (const char* m : {"col1", "beam", "col2"})
      for (const char* end : {"start", "end"})
        for (int k = 0; k < 6; ++k)
          expect_sum(combination,
                     json::json_pointer("/members/" + std::string(m) + "/" + end + "/" + std::to_string(k)),
                     1e6);
    EXPECT_LT(run_->doc["combinations"][combination]["equilibrium"]["relative"].get<double>(), 1e-10)
        << combination;
  }
}

// The equally spaced stations (11 of them, every 60 cm of the beam) are in
// every load set; a combination's values there are the factored sums.
TEST_F(Combinations, values_along_a_member_add_up_at_the_equally_spaced_stations) {
  const auto at = [](const json& stations, double x) -> const json& {
    for (const json& s : stations)
      if (std::abs(s["x"].get<double>() - x) < 1e-9) return s;
    throw std::runtime_error("no station at " + std::to_string(x));
  };
  for (const auto& [combination, factors] : FACTORS)
    for (int k = 0; k <= 10; ++k) {
      const double x = 60.0 * k;
      const json& mine = at(run_->doc["combinations"][combination]["members"]["beam"]["stations"], x);
      for (const char* q : {"N", "Vz", "My", "uz"}) {
        double sum = 0;
        for (const auto& [name, factor] : factors)
          sum += factor * at(run_->doc["cases"][name]["members"]["beam"]["stations"], x)[q].get<double>();
        EXPECT_NEAR(mine[q].get<double>(), sum, 1e-12 * (q[0] == 'u' ? 1.0 : 1e6))
            << combination << " " << q << " x " << x;
      }
    }
}

TEST_F(Combinations, envelopes_hold_the_least_and_greatest_over_the_combinations_and_name_them) {
  const json& envelopes = run_->doc["envelopes"];
  EXPECT_EQ(envelopes["over"], "combinations");
  const auto check = [&](const json& bounds, const std::function<double(const json&, int)>& value, int count,
                         const std::string& what) {
    for (int k = 0; k < count; ++k) {
      double least = 1e300, greatest = -1e300;
      std::string least_by, greatest_by;
      for (const auto& [name, r] : run_->doc["combinations"].items()) {
        const double v = value(r, k);
        if (v < least) least = v, least_by = name;
        if (v > greatest) greatest = v, greatest_by = name;
      }
      EXPECT_EQ(bounds["least"][k].get<double>(), least) << what << " " << k;
      EXPECT_EQ(bounds["greatest"][k].get<double>(), greatest) << what << " " << k;
      EXPECT_EQ(bounds["least_by"][k], least_by) << what << " " << k;
      EXPECT_EQ(bounds["greatest_by"][k], greatest_by) << what << " " << k;
    }
  };
  check(
      envelopes["joints"]["B"], [](const json& r, int k) { return r["joints"]["B"]["u"][k].get<double>(); },
      6, "joint B");
  check(
      envelopes["members"]["beam"],
      [](const json& r, int k) { return r["members"]["beam"][k < 6 ? "start" : "end"][k % 6].get<double>(); },
      12, "member beam");
}

}  // namespace
