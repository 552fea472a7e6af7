// The observed order of convergence on nested uniform refinements of the
// equilateral triangle, whose warping function y (3 z^2 - y^2)/(2h) is a cubic:
// smooth, but not in the six-node space. J_h - J = |grad (w - w_h)|^2 falls
// as h^(2p): 16 times per halving for six-node triangles, 4 times for three-node.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "companion/section_engine/error_estimate.h"
#include "companion/section_engine/warping_solution.h"
#include "tests/section_engine/closed_forms.h"

namespace companion::section_engine {
namespace {

constexpr double kSide = 30.0;

Mesh one_triangle() {
  const double h = kSide * std::sqrt(3.0) / 2;
  Mesh m;
  m.order = 1;
  m.nodes = {{-kSide / 2, -h / 3}, {kSide / 2, -h / 3}, {0, 2 * h / 3}};
  m.elements = {{0, 1, 2, -1, -1, -1}};
  return m;
}

// Each three-node triangle into four through its edges' midpoints.
Mesh split(const Mesh& coarse) {
  Mesh fine;
  fine.order = 1;
  fine.nodes = coarse.nodes;
  std::map<std::pair<int, int>, int> middle;
  auto mid = [&](int a, int b) {
    const auto key = std::minmax(a, b);
    auto [it, added] = middle.emplace(key, static_cast<int>(fine.nodes.size()));
    if (added)
      fine.nodes.push_back(
          {(coarse.nodes[a].y + coarse.nodes[b].y) / 2, (coarse.nodes[a].z + coarse.nodes[b].z) / 2});
    return it->second;
  };
  for (const auto& e : coarse.elements) {
    const int a = e[0], b = e[1], c = e[2], ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
    for (const std::array<int, 3>& t : {std::array{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}})
      fine.elements.push_back({t[0], t[1], t[2], -1, -1, -1});
  }
  return fine;
}

struct Errors {
  std::vector<double> actual, estimated;
};

Errors errors(int order, int levels) {
  Errors out;
  Mesh linear = one_triangle();
  for (int level = 0; level < levels; ++level) {
    linear = split(linear);
    const Mesh mesh = order == 1 ? linear : quadratic_from_linear(linear);
    const WarpingSolution s = solve_warping(mesh, 0.3);
    out.actual.push_back(s.J - closed_form::triangle_j(kSide));
    out.estimated.push_back(energy_error(mesh, s.omega, recovered_gradient(mesh, s.omega)).total);
  }
  return out;
}

TEST(Convergence, six_node_j_error_falls_sixteen_times_per_halving) {
  const Errors e = errors(2, 5);
  for (std::size_t k = 2; k < e.actual.size(); ++k) {
    EXPECT_GT(e.actual[k], 0.0);  // an upper bound
    EXPECT_NEAR(std::log2(e.actual[k - 1] / e.actual[k]), 4.0, 0.1) << "level " << k;
  }
}

TEST(Convergence, three_node_j_error_falls_four_times_per_halving) {
  const Errors e = errors(1, 6);
  for (std::size_t k = 3; k < e.actual.size(); ++k)
    EXPECT_NEAR(std::log2(e.actual[k - 1] / e.actual[k]), 2.0, 0.1) << "level " << k;
}

// The recovery estimate of the energy error tracks J_h - J.
TEST(Convergence, estimate_tracks_the_j_error) {
  for (int order : {1, 2}) {
    const Errors e = errors(order, 5);
    for (std::size_t k = 2; k < e.actual.size(); ++k) {
      const double effectivity = e.estimated[k] / e.actual[k];
      EXPECT_GT(effectivity, 0.5) << "order " << order << " level " << k;
      EXPECT_LT(effectivity, 1.5) << "order " << order << " level " << k;
    }
  }
}

}  // namespace
}  // namespace companion::section_engine
