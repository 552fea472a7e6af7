// Small structures for the engine's tests, built in code, and the checks
// every solution must pass.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "companion/frame_engine/engine.h"

namespace fe = companion::frame_engine;

namespace engine_test {

// One section and material for most tests: E I = 2e4 about both axes, GJ = 8e3,
// EA = 2e6, so that axial shortening stays small beside bending.
inline constexpr double E = 200.0, G = 80.0, A = 1e4, Jt = 100.0, I = 100.0;

inline fe::Member member(int from, int to, std::string name = "") {
  fe::Member m;
  m.name = name.empty() ? std::to_string(from) + "-" + std::to_string(to) : name;
  m.from = from;
  m.to = to;
  m.E = E, m.G = G, m.A = A, m.Jt = Jt, m.Iy = I, m.Iz = I;
  return m;
}

inline fe::Support fixed(int joint) { return {joint, {true, true, true, true, true, true}, {}}; }
inline fe::Support pinned(int joint) { return {joint, {true, true, true, false, false, false}, {}}; }
inline fe::Support holding(int joint, std::array<bool, 6> components) { return {joint, components, {}}; }

// Joints along X at the given positions.
inline fe::Structure line(std::initializer_list<double> xs) {
  fe::Structure s;
  for (double x : xs) s.joints.push_back({"J" + std::to_string(s.joints.size()), {x, 0, 0}});
  for (int j = 0; j + 1 < static_cast<int>(s.joints.size()); ++j) s.members.push_back(member(j, j + 1));
  return s;
}

inline fe::LoadCase& only_case(fe::Structure& s) {
  if (s.cases.empty()) s.cases.push_back({"default", {}, {}, {}, {}, {}});
  return s.cases.front();
}

// Loads and reactions of every case and combination balance to 1e-10 of the
// largest force.
inline void expect_equilibrium(const fe::Solution& solution) {
  for (const auto* sets : {&solution.cases, &solution.combinations})
    for (const fe::LoadSetResult& r : *sets) EXPECT_LT(r.equilibrium.relative, 1e-10) << r.name;
}

inline fe::Solution solved(const fe::Structure& s, int stations = 11) {
  fe::SolveOptions options;
  options.stations = stations;
  fe::Solution solution = fe::solve(s, options);
  expect_equilibrium(solution);
  return solution;
}

}  // namespace engine_test
