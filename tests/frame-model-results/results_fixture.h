// Small frames for the results tests: joints and members given as a map
// (names, coordinates, unknowns, axes, code numbers), turned into the deck
// text that the frame program reads, and solved by running it.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "frame-model/results/result_map.h"
#include "frame-model/results/solved_report.h"

namespace frame_model::test {

inline const Axes ALONG_X{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}};
inline const Axes ALONG_Y{{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}};  // y' = Z × x' normalised
inline const Axes ALONG_Z{{{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}};   // vertical: y' = +X
inline const Axes DOWN_Z{{{{0, 0, -1}, {1, 0, 0}, {0, -1, 0}}}};

struct Section {
  double E = 2.1e6, A = 20.2, G = 8.1e5, Jt = 3.3, Iy = 873.0, Iz = 58.6;
};

struct Job {
  ResultMap map;
  std::vector<Section> sections;  // per member
  std::vector<double> loads;      // the deck's load vector, NEQ values
};

// A joint whose free components get the next unknown numbers in turn.
void add_joint(Job& job, const std::string& name, Vec3 xyz, std::array<bool, 6> held);
// A member between two joints (by name) with the code numbers of its joints.
void add_member(Job& job, const std::string& name, const std::string& from, const std::string& to,
                const Axes& axes, std::array<double, 12> fixed_end = {});
// A joint load: recorded in the map and added to the deck's load vector.
void add_joint_load(Job& job, const std::string& joint, Vec3 F, Vec3 M);
// The equivalent joint loads of a member's fixed-end forces, -λᵀ·f, to the deck.
void add_member_load_equivalents(Job& job, const std::string& member);
inline constexpr std::array<bool, 6> FIXED = {true, true, true, true, true, true};
inline constexpr std::array<bool, 6> FREE = {};

std::string deck_text(const Job& job);
// Runs the frame program on the job's deck; the report's bytes.
std::string solve(const Job& job);

}  // namespace frame_model::test
