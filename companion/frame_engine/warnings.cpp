#include "companion/frame_engine/warnings.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "companion/frame_engine/equilibrium.h"

namespace companion::frame_engine {
namespace {

// A warning about many items names the first few of them.
constexpr std::size_t NAMED_ITEMS = 3;

std::string quoted_list(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size() && i < NAMED_ITEMS; ++i)
    text += (i ? ", \"" : "\"") + names[i] + "\"";
  if (names.size() > NAMED_ITEMS) text += " and " + std::to_string(names.size() - NAMED_ITEMS) + " more";
  return text;
}

std::string number(double value) {
  std::ostringstream out;
  out.precision(4);
  out << value;
  return out.str();
}

void modulus_warnings(const Structure& s, std::vector<Warning>& out) {
  const double pascal = newtons_per(s.units.force) / std::pow(metres_per(s.units.length), 2);
  if (!(pascal > 0) || !std::isfinite(pascal)) return;
  const std::string unit = s.units.force + "/" + s.units.length + "²";
  std::map<std::pair<char, double>, std::vector<std::string>> odd;  // (E or G, value) → members
  for (const Member& m : s.members) {
    if (m.E * pascal < E_LOW || m.E * pascal > E_HIGH) odd[{'E', m.E}].push_back(m.name);
    if (m.G * pascal < G_LOW || m.G * pascal > G_HIGH) odd[{'G', m.G}].push_back(m.name);
  }
  for (const auto& [key, names] : odd) {
    const bool is_E = key.first == 'E';
    out.push_back({"modulus", std::string(1, key.first) + " = " + number(key.second) + " " + unit + " (" +
                                  number(key.second * pascal) + " Pa) of members " + quoted_list(names) +
                                  " is far outside the " + number(is_E ? E_LOW : G_LOW) + " .. " +
                                  number(is_E ? E_HIGH : G_HIGH) +
                                  " Pa of structural materials: the units may be mixed"});
  }
}

// A load on the member that a joint ends counts as a load there: the tip of
// a cantilever under its own distributed load is free by intent.
void free_end_warnings(const Structure& s, std::vector<Warning>& out) {
  std::vector<int> members_at(s.joints.size(), 0);
  for (const Member& m : s.members) ++members_at[m.from], ++members_at[m.to];
  std::vector<bool> held_or_loaded(s.joints.size(), false);
  const auto load_on_member = [&](int member) {
    held_or_loaded[s.members[member].from] = held_or_loaded[s.members[member].to] = true;
  };
  for (const Support& support : s.supports) held_or_loaded[support.joint] = true;
  for (const LoadCase& c : s.cases) {
    for (const JointLoad& p : c.joint_loads) held_or_loaded[p.joint] = true;
    for (const DistributedLoad& w : c.member_loads) load_on_member(w.member);
    for (const PointLoad& p : c.point_loads) load_on_member(p.member);
  }
  std::vector<std::string> names;
  for (std::size_t j = 0; j < s.joints.size(); ++j)
    if (members_at[j] == 1 && !held_or_loaded[j]) names.push_back(s.joints[j].name);
  if (!names.empty())
    out.push_back({"free_end", "joints " + quoted_list(names) +
                                   " each end a single member, with no support and no load: a support may be "
                                   "missing"});
}

// The plane the joints lie in, when they all share a Y (XZ) or an X (YZ),
// to a millionth of the structure's size.
enum class Plane { XZ, YZ, space };
Plane plane_of(const Structure& s) {
  const double tolerance = 1e-6 * structure_size(s);
  const auto flat = [&](std::size_t axis) {
    return std::all_of(s.joints.begin(), s.joints.end(), [&](const Joint& j) {
      return std::abs(j.xyz[axis] - s.joints[0].xyz[axis]) <= tolerance;
    });
  };
  if (s.joints.empty()) return Plane::space;
  if (flat(1)) return Plane::XZ;
  if (flat(0)) return Plane::YZ;
  return Plane::space;
}

// Roll 0 leaves y' horizontal. A member that is not vertical then resists
// bending in its vertical plane with Iy: Iy the larger is the usual beam,
// Iz the larger a section lying flat. A vertical member's y' is +X by
// convention: in a frame in the XZ plane it bends in that plane about z'
// (Iz), in the YZ plane about y' (Iy), so the strong axis belongs there;
// in space either may be meant.
bool strong_axis_doubtful(const Structure& s, const Member& m, Plane plane) {
  if (m.roll != 0 || m.towards) return false;
  const Vec3& a = s.joints[m.from].xyz;
  const Vec3& b = s.joints[m.to].xyz;
  const double horizontal = std::hypot(b[0] - a[0], b[1] - a[1]);
  const bool vertical = horizontal <= 1e-6 * std::abs(b[2] - a[2]);
  const bool iy_strong = m.Iy > STRONG_AXIS_RATIO * m.Iz, iz_strong = m.Iz > STRONG_AXIS_RATIO * m.Iy;
  if (!vertical) return iz_strong;
  if (plane == Plane::XZ) return iy_strong;
  if (plane == Plane::YZ) return iz_strong;
  return iy_strong || iz_strong;
}

void strong_axis_warnings(const Structure& s, std::vector<Warning>& out) {
  const Plane plane = plane_of(s);
  std::vector<std::string> names;
  for (const Member& m : s.members)
    if (strong_axis_doubtful(s, m, plane)) names.push_back(m.name);
  if (!names.empty())
    out.push_back({"strong_axis", "members " + quoted_list(names) + " have Iy and Iz more than " +
                                      number(STRONG_AXIS_RATIO) +
                                      " times apart and roll 0: check that the strong axis is turned the way "
                                      "it should be"});
}

}  // namespace

double newtons_per(const std::string& unit) {
  static const std::map<std::string, double> units = {{"N", 1.0},
                                                      {"kN", 1e3},
                                                      {"MN", 1e6},
                                                      {"daN", 10.0},
                                                      {"kg", 9.80665},
                                                      {"kgf", 9.80665},
                                                      {"t", 9806.65},
                                                      {"tf", 9806.65},
                                                      {"lbf", 4.4482216152605},
                                                      {"kip", 4448.2216152605}};
  const auto it = units.find(unit);
  return it == units.end() ? 0.0 : it->second;
}

double metres_per(const std::string& unit) {
  static const std::map<std::string, double> units = {{"m", 1.0},     {"cm", 0.01},   {"mm", 0.001},
                                                      {"km", 1000.0}, {"in", 0.0254}, {"ft", 0.3048}};
  const auto it = units.find(unit);
  return it == units.end() ? 0.0 : it->second;
}

std::vector<Warning> structure_warnings(const Structure& structure) {
  std::vector<Warning> out;
  modulus_warnings(structure, out);
  free_end_warnings(structure, out);
  strong_axis_warnings(structure, out);
  return out;
}

std::vector<Warning> displacement_warnings(const Structure& structure,
                                           const std::vector<LoadSetResult>& sets) {
  double largest = 0;
  const LoadSetResult* where = nullptr;
  std::size_t joint = 0;
  for (const LoadSetResult& set : sets)
    for (std::size_t j = 0; j < set.joint_u.size(); ++j) {
      const double u = std::hypot(set.joint_u[j][0], set.joint_u[j][1], set.joint_u[j][2]);
      if (u > largest) largest = u, where = &set, joint = j;
    }
  const double size = structure_size(structure);
  if (!where || largest <= LARGE_DISPLACEMENT * size) return {};
  const std::string unit = structure.units.length.empty() ? "" : " " + structure.units.length;
  const std::string share =
      largest >= size ? number(largest / size) + " times" : "1/" + number(size / largest) + " of";
  return {{"large_displacement", "\"" + where->name + "\": joint \"" + structure.joints[joint].name +
                                     "\" moves " + number(largest) + unit + ", " + share +
                                     " the structure's size " + number(size) + unit +
                                     ": the units may be mixed, or the structure far too weak"}};
}

}  // namespace companion::frame_engine
