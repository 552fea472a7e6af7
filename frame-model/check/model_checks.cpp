/*
 * Refuses a model that the frame solver could not take or solve, by throwing companion::Refusal at
 * the first trouble found. check_geometry looks at members and joints alone and gives back the
 * member axes; the capacity checks compare counts with the solver's limits; check_not_mechanism
 * needs the numbering and the axes to assemble the stiffness and test its rank. A structure that
 * is held only weakly is not refused but described in the returned text.
 */
#include "frame-model/check/model_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <unordered_map>

#include "companion/decks/frame_deck.h"
#include "companion/error.h"
#include "frame-model/check/mechanism.h"
#include "frame-model/deck/deck_rods.h"

namespace frame_model {
namespace {

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

void check_some_members(const Model& model) {
  if (model.members.empty()) throw companion::Refusal("the model has no members");
}

void check_every_joint_reached(const Model& model) {
  std::vector<bool> reached(model.joints.size(), false);
  for (const Member& member : model.members) reached[member.from] = reached[member.to] = true;
  for (std::size_t j = 0; j < model.joints.size(); ++j)
    if (!reached[j])
      throw companion::Refusal(place(model, model.joints[j].line) + "joint " + quoted(model.joints[j].name) +
                               ": no member reaches it");
}

// Two joints closer than this share of the model's extent are one place.
constexpr double SAME_PLACE = 1e-9;

using Cell = std::array<std::int64_t, 3>;

// Equal cells must hash alike; different cells may collide, as the map compares the cells
// themselves.
struct CellHash {
  std::size_t operator()(const Cell& c) const {
    return static_cast<std::size_t>(c[0] * 73856093 ^ c[1] * 19349663 ^ c[2] * 83492791);
  }
};

// Joint j (the later) at the place of joint i, refused on j's line.
[[noreturn]] void refuse_same_place(const Model& model, std::size_t i, std::size_t j) {
  throw companion::Refusal(place(model, model.joints[j].line) + "joint " + quoted(model.joints[j].name) +
                           " is at the same place as joint " + quoted(model.joints[i].name) + " (line " +
                           std::to_string(model.joints[i].line) + ")");
}

// The joints sorted into cubes as wide as the tolerance: two joints within
// it lie in one cube or in two neighbouring ones. Of all the pairs too
// close, the first in the model's order is named.
void check_joints_apart(const Model& model) {
  // The extent is the largest coordinate difference from the first joint along one axis, not a
  // diagonal. An extent of 10 gives a tolerance of 1e-8.
  double extent = 0.0;
  for (const Joint& a : model.joints)
    for (int k = 0; k < 3; ++k) extent = std::max(extent, std::fabs(a.xyz[k] - model.joints[0].xyz[k]));
  const double tolerance = SAME_PLACE * extent;
  // Without an extent the joints coincide and cell_of would divide by zero, so this case is
  // settled here; of two joints or more, the first two are named.
  if (!(tolerance > 0.0)) {
    if (model.joints.size() > 1) refuse_same_place(model, 0, 1);
    return;
  }
  const auto cell_of = [&](const Vec3& p) {
    Cell c;
    // floor, not a plain cast, keeps the cubes equally wide on both sides of the first joint: -0.5
    // goes to -1, where a cast would give 0 and merge two cubes. No offset exceeds the extent, so
    // the indices stay within about 1e9 either way and fit the integer.
    for (int k = 0; k < 3; ++k)
      c[k] = static_cast<std::int64_t>(std::floor((p[k] - model.joints[0].xyz[k]) / tolerance));
    return c;
  };
  std::unordered_map<Cell, std::vector<std::size_t>, CellHash> cells;
  for (std::size_t j = 0; j < model.joints.size(); ++j) cells[cell_of(model.joints[j].xyz)].push_back(j);
  std::optional<std::pair<std::size_t, std::size_t>> first;
  for (std::size_t i = 0; i < model.joints.size(); ++i) {
    const Vec3& a = model.joints[i].xyz;
    const Cell c = cell_of(a);
    // Looks through the joint's own cube and its 26 neighbours, which spares comparing every pair.
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dz = -1; dz <= 1; ++dz) {
          const auto near = cells.find({c[0] + dx, c[1] + dy, c[2] + dz});
          if (near == cells.end()) continue;
          for (std::size_t j : near->second) {
            const Vec3& b = model.joints[j].xyz;
            // j > i skips the joint itself and takes each pair once. Pairs compare by i, then j,
            // so (2, 5) gives way to (2, 4) but not to (3, 4); the cubes are not visited in order
            // of j.
            if (j > i && length({a[0] - b[0], a[1] - b[1], a[2] - b[2]}) <= tolerance &&
                (!first || std::make_pair(i, j) < *first))
              first = std::make_pair(i, j);
          }
        }
  }
  if (first) refuse_same_place(model, first->first, first->second);
}

}  // namespace

std::vector<Axes> check_geometry(const Model& model) {
  check_some_members(model);
  check_every_joint_reached(model);
  check_joints_apart(model);
  std::vector<Axes> axes;
  for (const Member& member : model.members) axes.push_back(member_axes(model, member));
  return axes;
}

void check_member_capacity(const Model& model) {
  const int count = static_cast<int>(model.members.size());
  if (count > companion::kMaxRods)
    throw companion::Refusal("the model has " + std::to_string(count) +
                             " members; the frame solver takes at most " +
                             std::to_string(companion::kMaxRods));
}

void check_capacity(const Numbering& numbering) {
  if (numbering.NEQ > companion::kMaxUnknowns)
    throw companion::Refusal("the model has " + std::to_string(numbering.NEQ) +
                             " unknowns; the frame solver takes at most " +
                             std::to_string(companion::kMaxUnknowns));
  if (numbering.NEQ < 2)
    throw companion::Refusal(
        "the model has " + std::to_string(numbering.NEQ) +
        " unknown(s); the frame solver needs at least 2 (the supports hold nearly everything)");
}

std::string check_not_mechanism(const Model& model, const Numbering& numbering,
                                const std::vector<Axes>& axes) {
  const DenseMatrix K = assemble_stiffness(exact_rods(model, numbering, axes), numbering.NEQ);
  const RankTest rank = rank_test(K);
  // Unknowns count from 1 in the rank test and the message but from 0 in numbering.unknowns, so
  // unknown 7 is described from place 6.
  if (rank.free)
    throw companion::Refusal(
        "the model is a mechanism: " + describe_unknown(model, numbering.unknowns[*rank.free - 1]) +
        " (unknown " + std::to_string(*rank.free) + ") is free to move; add a support or a member");
  // Empty text tells the caller that there is nothing to warn of.
  if (!rank.weak) return "";
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%.1E", rank.pivot_ratio);
  return "the model is nearly a mechanism: " + describe_unknown(model, numbering.unknowns[*rank.weak - 1]) +
         " (unknown " + std::to_string(*rank.weak) + ") is held " + ratio +
         " times as stiffly as the stiffest motion; frame's single-precision solution will keep few or none "
         "of "
         "its digits";
}

}  // namespace frame_model
