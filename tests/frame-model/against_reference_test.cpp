// Decks written by frame-model run through the frame solver unchanged, and
// the displacements it prints agree with an independent double-precision
// solution of the model to the printed digits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "frame-model/model/toml_reader.h"
#include "tests/frame-model/reference_solution.h"
#include "tests/run_child.h"
#include "tests/toml_fixture.h"

namespace {

struct Printed {
  int IER = -9;
  std::vector<double> u;
};

// The displacement block of the report: the "[CM,RAD]" heading, an empty
// line, the error parameter line (IER in its last two columns), then NEQ
// values in fields of 12.
Printed printed_displacements(const std::string& report, int NEQ) {
  Printed printed;
  std::size_t pos = report.find("[CM,RAD]");
  if (pos == std::string::npos) return printed;
  auto next_line = [&report, &pos] {
    pos = report.find("\r\n", pos) + 2;
    return report.substr(pos, report.find("\r\n", pos) - pos);
  };
  next_line();
  const std::string ier = next_line();
  printed.IER = std::atoi(ier.substr(ier.size() - 2).c_str());
  while (static_cast<int>(printed.u.size()) < NEQ) {
    const std::string line = next_line();
    for (std::size_t c = 1; c + 12 <= line.size() + 0 && static_cast<int>(printed.u.size()) < NEQ; c += 12)
      printed.u.push_back(std::strtod(line.substr(c, 12).c_str(), nullptr));
  }
  return printed;
}

// One unit in the last of the four printed digits of an E12.4 value .dddd E e.
double last_digit_unit(double printed) {
  if (printed == 0.0) return 0.0;
  return std::pow(10.0, std::floor(std::log10(std::fabs(printed))) + 1 - 4);
}

struct Job {
  const char* name;
  std::string model_file;  // under EXAMPLES_DIR, or empty for `text`
  std::string text;
};

std::ostream& operator<<(std::ostream& out, const Job& job) { return out << job.name; }

std::string cantilever(const std::string& tip) {
  return "title = \"Cantilever\"\n" + testutil::STEEL +
         testutil::section("s", "20.0", "3.5", "900.0", "150.0") + "[joints]\nA = [0, 0, 0]\nB = " + tip +
         "\n" + testutil::steel_member("1", "A", "B", "s") + R"([supports]
A = "fixed"
[[loads]]
joint = "B"
F = [100, -250, 400]
M = [2000, 3000, -1500]
)";
}

class AgainstReference : public testing::TestWithParam<Job> {};

TEST_P(AgainstReference, printed_displacements_agree_with_the_double_precision_solution) {
  const Job& job = GetParam();
  testutil::ScratchDir dir;
  const std::string model_path = job.model_file.empty() ? (dir / "model.toml").string()
                                                        : std::string(EXAMPLES_DIR) + "/" + job.model_file;
  if (job.model_file.empty()) dir.write("model.toml", job.text);
  const testutil::ChildResult deck = testutil::run_child(FRAME_MODEL_EXE, {"deck", model_path}, dir.path());
  ASSERT_EQ(deck.status, 0) << deck.err;
  const testutil::ChildResult check =
      testutil::run_child(FRAME_MODEL_EXE, {"check", "VORLP0.DAT"}, dir.path());
  EXPECT_EQ(check.status, 0) << check.out;
  const testutil::ChildResult run = testutil::run_child(FRAME_EXE, {}, dir.path(), "1 1\n");
  ASSERT_EQ(run.status, 0);

  const nlohmann::json map = nlohmann::json::parse(dir.read("frame-model.map.json"));
  const int NEQ = map["neq"];
  const Printed printed = printed_displacements(dir.read("VORLP0.RES"), NEQ);
  ASSERT_EQ(printed.IER, 0);
  ASSERT_EQ(static_cast<int>(printed.u.size()), NEQ);

  const frame_model::Model model = frame_model::read_model(model_path);
  const auto exact = reference::solve(model, model.cases.front());
  double largest[2] = {0, 0};  // translations, rotations
  for (const auto& joint : exact)
    for (int c = 0; c < 6; ++c) largest[c / 3] = std::max(largest[c / 3], std::fabs(joint[c]));

  int compared = 0;
  for (const auto& joint : map["joints"]) {
    int index = 0;
    while (model.joints[index].name != joint["name"]) ++index;
    for (int c = 0; c < 6; ++c) {
      const int n = joint["dof"][c];
      if (n == 0) continue;
      const double value = exact[index][c], shown = printed.u[n - 1];
      SCOPED_TRACE(model.joints[index].name + " component " + std::to_string(c) + ": exact " +
                   std::to_string(value) + ", printed " + std::to_string(shown));
      // A component that is 0 in the exact solution shows the solver's
      // single-precision couplings (cosines of 7.5E-08 for right angles);
      // it must stay far below the printed digits of the largest one.
      if (std::fabs(value) < 1e-4 * largest[c / 3]) {
        EXPECT_LE(std::fabs(shown), 1e-4 * largest[c / 3]);
        continue;
      }
      // Rounding to four digits gives at most half a unit of the last digit,
      // and a single-precision solution may add as much again. Its error
      // scales with the largest displacement, not with the component: a
      // model whose stiffness spans six orders of magnitude (axial against
      // bending terms, the space frame: condition number 6E+06) leaves
      // components a hundred times smaller than the largest with errors of
      // several units in their last digit, up to 9E-06 of the largest seen;
      // and a right angle's cosine of 4E-08 couples a cantilever's large
      // deflection into its small axial shortening (3E-08 of the deflection).
      // Either bound holds for every printed component.
      const double printed_digits = last_digit_unit(shown);
      const double single_precision = 2e-5 * largest[c / 3];
      EXPECT_LE(std::fabs(shown - value), std::max(printed_digits, single_precision));
      ++compared;
    }
  }
  EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Models, AgainstReference,
    testing::Values(Job{"cantilever_along_X", "", cantilever("[250, 0, 0]")},
                    Job{"cantilever_along_Y", "", cantilever("[0, 250, 0]")},
                    Job{"cantilever_along_Z", "", cantilever("[0, 0, 250]")},
                    Job{"portal_frame", "frame-model/portal/portal.toml", ""},
                    Job{"space_frame_skew_members_roll_hinges", "frame-model/space/space.toml", ""},
                    Job{"grillage_of_30_members", "frame-model/grillage30/grillage30.toml", ""}),
    [](const testing::TestParamInfo<Job>& info) { return std::string(info.param.name); });

}  // namespace
