// The engine against the legacy frame solver on the legacy solver's own
// problems: each example model of frame-model, solved by the engine in double
// precision, against its report VORLP0.RES, which frame wrote in single
// precision with four printed digits for displacements and five for end
// forces, and against the independent double-precision solution of the
// frame-model tests (dense, hinges by condensation, axes by Rodrigues'
// rotation).
//
// The figure is the largest difference over the largest value of its kind.
// Four printed digits alone allow up to 1.8e-4 of a value; a single-precision
// solution of a stiffness whose condition number is 6e6 (the space frame:
// axial against bending terms) adds more. Measured: portal 7.5e-5, space
// 2.9e-4, grillage 1.1e-4 of the largest translation, up to 3.3e-4 of the
// largest rotation (grillage); 1.1e-5 to 5.6e-5 of the largest end force or
// moment. The bounds: 5e-4 and 1e-4.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <map>

#include "companion/frame_engine/engine.h"
#include "frame-model/solve/structure_from_model.h"
#include "companion/frame_engine/member_axes.h"
#include "frame-model/model/axes.h"
#include "frame-model/results/frame_results.h"
#include "frame-model/model/toml_reader.h"
#include "tests/frame-model/reference_solution.h"

namespace {

namespace fe = companion::frame_engine;

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

double largest(const std::vector<double>& values) {
  double m = 0;
  for (double v : values) m = std::max(m, std::abs(v));
  return m;
}

// The largest difference of two lists over the largest entry of the first.
double relative_difference(const std::vector<double>& reference, const std::vector<double>& engine) {
  double d = 0;
  for (std::size_t i = 0; i < reference.size(); ++i) d = std::max(d, std::abs(reference[i] - engine[i]));
  return d / largest(reference);
}

class LegacyExample : public testing::TestWithParam<const char*> {};

TEST_P(LegacyExample, engine_agrees_with_the_single_precision_report) {
  const std::string dir = std::string(EXAMPLES_DIR) + "/frame-model/" + GetParam() + "/";
  const frame_model::Model model = frame_model::read_model(dir + GetParam() + ".toml");
  const frame_model::ResultMap map = frame_model::parse_result_map(read_file(dir + "frame-model.map.json"), dir + "frame-model.map.json");
  const frame_model::FrameResults legacy =
      frame_model::compute_frame_results(map, frame_model::read_solved_report(read_file(dir + "VORLP0.RES")));
  const fe::Solution solution = fe::solve(fe::structure_from_model(model));
  const fe::LoadSetResult& engine = solution.cases.front();

  std::map<std::string, int> joint, member;
  for (std::size_t j = 0; j < model.joints.size(); ++j) joint[model.joints[j].name] = static_cast<int>(j);
  for (std::size_t m = 0; m < model.members.size(); ++m) member[model.members[m].name] = static_cast<int>(m);
  // translations, rotations, end forces, end moments: legacy then engine
  std::vector<double> lists[4][2];
  for (std::size_t j = 0; j < map.joints.size(); ++j)
    for (int k = 0; k < 6; ++k) {
      lists[k / 3][0].push_back(legacy.joint_u[j][k]);
      lists[k / 3][1].push_back(engine.joint_u[joint.at(map.joints[j].name)][k]);
    }
  for (std::size_t m = 0; m < map.members.size(); ++m) {
    const fe::EndForces& f = engine.members[member.at(map.members[m].name)].ends;
    for (int k = 0; k < 6; ++k) {
      lists[2 + k / 3][0].insert(lists[2 + k / 3][0].end(),
                                 {legacy.members[m].start[k], legacy.members[m].end[k]});
      lists[2 + k / 3][1].insert(lists[2 + k / 3][1].end(), {f.start[k], f.end[k]});
    }
  }
  const char* what[4] = {"translations", "rotations", "end forces", "end moments"};
  for (int l = 0; l < 4; ++l) {
    const double difference = relative_difference(lists[l][0], lists[l][1]);
    EXPECT_LT(difference, l < 2 ? 5e-4 : 1e-4) << what[l];
    std::cout << GetParam() << " " << what[l] << ": frame differs by " << difference << " of the largest\n";
  }
  // the independent double-precision solution, joint by joint
  const auto exact = reference::solve(model, model.cases.front());
  std::vector<double> exact_u[2], engine_u[2];
  for (std::size_t j = 0; j < exact.size(); ++j)
    for (int k = 0; k < 6; ++k) {
      exact_u[k / 3].push_back(exact[j][k]);
      engine_u[k / 3].push_back(engine.joint_u[j][k]);
    }
  EXPECT_LT(relative_difference(exact_u[0], engine_u[0]), 1e-11);
  EXPECT_LT(relative_difference(exact_u[1], engine_u[1]), 1e-11);
  EXPECT_LT(engine.equilibrium.relative, 1e-10);
}

// The engine's member axes are frame-model's, member by member.
TEST_P(LegacyExample, member_axes_are_the_models) {
  const std::string dir = std::string(EXAMPLES_DIR) + "/frame-model/" + GetParam() + "/";
  const frame_model::Model model = frame_model::read_model(dir + GetParam() + ".toml");
  for (const frame_model::Member& m : model.members) {
    const frame_model::Axes expected = frame_model::member_axes(model, m);
    const auto at = [&](int joint) {
      const auto& p = model.joints[joint].xyz;
      return Eigen::Vector3d(p[0], p[1], p[2]);
    };
    std::optional<Eigen::Vector3d> towards;
    if (m.towards) towards = Eigen::Vector3d((*m.towards)[0], (*m.towards)[1], (*m.towards)[2]);
    const fe::Axes axes = *fe::member_axes(at(m.from), at(m.to), m.roll, towards);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(axes(r, c), expected.row[r][c], 1e-15) << m.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, LegacyExample, testing::Values("portal", "space", "grillage30"));

}  // namespace
