// The map file written next to each deck: which joint and component every
// unknown stands for, the members with their axes and code numbers, the
// fixed-end forces of their member loads and the applied joint loads. It is
// how a report, which knows only unknowns and rods, is read back in the
// model's own names.
#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "frame-model/model/axes.h"

namespace frame_model {

struct MapJoint {
  std::string name;
  Vec3 xyz{};
  std::array<int, 6> dof{};  // unknown of ux uy uz rx ry rz, 0 = held
};

struct MapMember {
  std::string name;
  int rod = 0;   // the rod number in the deck and report, 1..NROD
  int from = 0;  // index into ResultMap::joints
  int to = 0;
  double length = 0;
  Axes axes{};  // rows x', y', z' in global components
  std::array<int, 12> codes{};
  std::string release = "none";
  std::array<double, 12> fixed_end{};  // member axes, start then end
};

struct MapJointLoad {
  int joint = 0;  // index into ResultMap::joints
  Vec3 F{}, M{};  // global
};

struct ResultMap {
  std::string model;
  std::string case_name;
  std::string deck_identity;  // "deck_sha256": of the deck written with the map
  std::string title;
  std::string force_unit, length_unit;
  int NEQ = 0, JH = 0, MM = 0;
  std::vector<MapJoint> joints;
  std::vector<MapMember> members;  // as read: in rod order, members[r - 1].rod == r
  std::vector<MapJointLoad> joint_loads;
};

// Reads and checks a map file's text; `where` names it in messages. Refuses
// (Refusal) a map with an item missing or inconsistent.
ResultMap parse_result_map(std::string_view text, const std::string& where);

}  // namespace frame_model
