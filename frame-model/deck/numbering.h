// Code numbers: which unknown each joint component and each member end
// displacement is. Unknowns are numbered joint by joint in a given joint
// order, a joint's free components ux uy uz rx ry rz in turn. Supported
// components get 0. A member hinged at one end ("start" or "end") has its own
// three rotation unknowns there, numbered right after that joint's; its
// twelve code numbers then use them in place of the joint's rotations. A
// member hinged at both ends keeps the joints' rotation numbers and carries
// no bending or twisting stiffness in the deck (its section constants are
// written as 0), which is the same pin-ended bar without further unknowns. A
// joint whose every member is hinged there has no rotation unknowns (0): no
// member can turn it.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "frame-model/model/model.h"

namespace frame_model {

// What one unknown stands for, for messages and the map file.
struct Unknown {
  int joint = 0;      // position in Model::joints
  int component = 0;  // Component
  int member = -1;    // >= 0 for a hinged member's own end rotation
};

struct Numbering {
  std::vector<int> joint_order;                 // positions in Model::joints
  std::vector<std::array<int, 6>> joint_codes;  // by joint position; 0 = fixed
  std::vector<std::array<int, 12>> member_codes;
  std::vector<Unknown> unknowns;  // unknown n is unknowns[n - 1]
  int NEQ = 0;
  int JH = 1;
  int MM = 0;
};

// True when the member end at `joint` is hinged (start, end, or both).
bool hinged_at(const Member& member, bool at_start);

// Numbers the unknowns in the given joint order.
Numbering number_unknowns(const Model& model, const std::vector<int>& joint_order);

// Half-bandwidth of a set of code numbers: the largest difference of two
// non-zero numbers of one member, never less than 1.
// MM is companion::band_store_size(NEQ, JH).
int half_bandwidth(const std::vector<std::array<int, 12>>& member_codes);

// Numbers by reverse Cuthill-McKee, or by the input order when that gives a
// smaller half-bandwidth; input_JH is the input order's for comparison.
Numbering choose_numbering(const Model& model, int& input_JH);

// "joint \"B\" uz", or "member \"m2\" rotation rx at joint \"C\"".
std::string describe_unknown(const Model& model, const Unknown& unknown);

}  // namespace frame_model
