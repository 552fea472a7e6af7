#include "companion/frame_engine/warnings.h"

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

void free_end_warnings(const Structure& s, std::vector<Warning>& out) {
  std::vector<int> members_at(s.joints.size(), 0);
  for (const Member& m : s.members) ++members_at[m.from], ++members_at[m.to];
  std::vector<bool> held_or_loaded(s.joints.size(), false);
  for (const Support& support : s.supports) held_or_loaded[support.joint] = true;
  for (const LoadCase& c : s.cases)
    for (const JointLoad& p : c.joint_loads) held_or_loaded[p.joint] = true;
  std::vector<std::string> names;
  for (std::size_t j = 0; j < s.joints.size(); ++j)
    if (members_at[j] == 1 && !held_or_loaded[j]) names.push_back(s.joints[j].name);
  if (!names.empty())
    out.push_back({"free_end", "joints " + quoted_list(names) +
                                   " each end a single member, with no support and no load: a support may be "
                                   "missing"});
}

void strong_axis_warnings(const Structure& s, std::vector<Warning>& out) {
  std::vector<std::string> names;
  for (const Member& m : s.members)
    if (m.roll == 0 && !m.towards && std::max(m.Iy / m.Iz, m.Iz / m.Iy) > STRONG_AXIS_RATIO)
      names.push_back(m.name);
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
  return {{"large_displacement", "\"" + where->name + "\": joint \"" + structure.joints[joint].name +
                                     "\" moves " + number(largest) + ", 1/" + number(size / largest) +
                                     " of the structure's size " + number(size) +
                                     ": the units may be mixed, or the structure far too weak"}};
}

}  // namespace companion::frame_engine
