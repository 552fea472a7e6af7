/*
 * Numbers the unknowns of the frame and picks the joint order that gives the narrower band.
 * choose_numbering runs number_unknowns once for each of two orders; a run walks the joints, hands
 * out numbers from one counter, then gathers twelve codes per member, from which half_bandwidth
 * follows. An entry is added to unknowns each time the counter moves, and this keeps unknown n at
 * position n - 1.
 */
#include "frame-model/deck/numbering.h"

#include <algorithm>
#include <numeric>

#include "companion/renumber.h"
#include "companion/solver_facts.h"

namespace frame_model {
namespace {

// Several supports may name the same joint; one that fixes the component is enough.
bool fixed(const Model& model, int joint, int component) {
  for (const Support& support : model.supports)
    if (support.joint == joint && support.fixed[component]) return true;
  return false;
}

// A joint's rotations are unknowns when some member is not hinged there.
bool turned_by_a_member(const Model& model, int joint) {
  for (const Member& member : model.members)
    if ((member.from == joint && !hinged_at(member, true)) ||
        (member.to == joint && !hinged_at(member, false)))
      return true;
  return false;
}

// Unlike hinged_at, this is false for Release::both, so a member hinged at both ends gets no
// numbers of its own.
bool own_rotations(const Member& member, bool at_start) {
  return member.release == (at_start ? Release::start : Release::end);
}

}  // namespace

bool hinged_at(const Member& member, bool at_start) {
  return member.release == Release::both || member.release == (at_start ? Release::start : Release::end);
}

// joint_order must name each joint exactly once: a joint left out would keep codes 0 as if it were
// held, and a repeated one would be numbered twice.
Numbering number_unknowns(const Model& model, const std::vector<int>& joint_order) {
  Numbering numbering;
  numbering.joint_order = joint_order;
  numbering.joint_codes.assign(model.joints.size(), {});
  numbering.member_codes.assign(model.members.size(), {});
  std::vector<std::array<int, 3>> own(model.members.size() * 2);  // [2m] start, [2m+1] end
  int next = 0;
  for (int joint : joint_order) {
    const bool turned = turned_by_a_member(model, joint);
    for (int c = 0; c < 6; ++c) {
      // A skipped component keeps the 0 from assign and uses up no number, so the numbers run on
      // without gaps.
      if (fixed(model, joint, c) || (c >= rx && !turned)) continue;
      numbering.joint_codes[joint][c] = ++next;
      numbering.unknowns.push_back({joint, c, -1});
    }
    for (std::size_t m = 0; m < model.members.size(); ++m) {
      const Member& member = model.members[m];
      for (bool at_start : {true, false}) {
        if ((at_start ? member.from : member.to) != joint || !own_rotations(member, at_start)) continue;
        for (int r = 0; r < 3; ++r) {
          own[2 * m + (at_start ? 0 : 1)][r] = ++next;
          numbering.unknowns.push_back({joint, rx + r, static_cast<int>(m)});
        }
      }
    }
  }
  // This needs a second pass: a member's codes draw on both its joints, and the later one is not
  // yet numbered when the first is visited.
  for (std::size_t m = 0; m < model.members.size(); ++m) {
    const Member& member = model.members[m];
    std::array<int, 12>& codes = numbering.member_codes[m];
    for (bool at_start : {true, false}) {
      const int joint = at_start ? member.from : member.to;
      const int base = at_start ? 0 : 6;
      for (int c = 0; c < 6; ++c) codes[base + c] = numbering.joint_codes[joint][c];
      // Overwrites the three rotation codes just copied from the joint, so it must come after that
      // copy.
      if (own_rotations(member, at_start))
        for (int r = 0; r < 3; ++r) codes[base + 3 + r] = own[2 * m + (at_start ? 0 : 1)][r];
    }
  }
  numbering.NEQ = next;
  numbering.JH = half_bandwidth(numbering.member_codes);
  numbering.MM = static_cast<int>(companion::band_store_size(numbering.NEQ, numbering.JH));
  return numbering;
}

int half_bandwidth(const std::vector<std::array<int, 12>>& member_codes) {
  int JH = 1;
  for (const auto& codes : member_codes) {
    // Here 0 means that no code has been seen yet, which works because real codes start at 1.
    // Codes 0, 4, 9, 5 give low 4, high 9 and a difference of 5; a member whose codes are all 0
    // leaves JH as it was.
    int low = 0, high = 0;
    for (int code : codes) {
      if (code == 0) continue;
      low = low == 0 ? code : std::min(low, code);
      high = std::max(high, code);
    }
    JH = std::max(JH, high - low);
  }
  return JH;
}

Numbering choose_numbering(const Model& model, int& input_JH) {
  std::vector<std::pair<int, int>> edges;
  for (const Member& member : model.members) edges.emplace_back(member.from, member.to);
  std::vector<int> input_order(model.joints.size());
  std::iota(input_order.begin(), input_order.end(), 0);
  Numbering by_input = number_unknowns(model, input_order);
  // The joints in the order reverse Cuthill-McKee gives them: order[new] = old.
  const companion::RenumberingGraph graph(static_cast<int>(model.joints.size()), edges);
  Numbering by_rcm = number_unknowns(model, companion::inverse_permutation(graph.reverse_cuthill_mckee()));
  input_JH = by_input.JH;
  // The comparison is strict, so on a tie the renumbered order is used.
  return by_input.JH < by_rcm.JH ? by_input : by_rcm;
}

std::string describe_unknown(const Model& model, const Unknown& unknown) {
  const std::string joint = "joint \"" + model.joints[unknown.joint].name + "\"";
  if (unknown.member < 0) return joint + " " + COMPONENT_NAMES[unknown.component];
  return "member \"" + model.members[unknown.member].name + "\" rotation " +
         COMPONENT_NAMES[unknown.component] + " at " + joint + " (its hinge)";
}

}  // namespace frame_model
