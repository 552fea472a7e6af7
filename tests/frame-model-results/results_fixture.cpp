/*
 * Builds small frames step by step in a Job and turns them into a deck, then into a solved report.
 * Joints come first: they hand out the unknown numbers and lengthen the load vector, and members
 * copy those numbers when they are added. Loads then go to the unknowns by the same numbers. The
 * deck is written from the map, sections and loads together, so all three must be complete before
 * solving.
 */
#include "results_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "companion/solver_facts.h"
#include "frame-model/model/vec3.h"
#include "tests/run_child.h"

namespace frame_model::test {
namespace {

// The first joint of that name wins; an unknown name throws.
int joint_named(const Job& job, const std::string& name) {
  for (std::size_t j = 0; j < job.map.joints.size(); ++j)
    if (job.map.joints[j].name == name) return static_cast<int>(j);
  throw std::logic_error("no joint " + name);
}

std::string number(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

std::string line_of(const std::vector<double>& values) {
  std::string s;
  for (double v : values) s += " " + number(v);
  return s + "\r\n";
}

}  // namespace

void add_joint(Job& job, const std::string& name, Vec3 xyz, std::array<bool, 6> held) {
  MapJoint j{name, xyz, {}};
  // Unknowns count from 1 across all joints, and 0 marks a held component. A FIXED joint followed
  // by a FREE one gives six zeros, then 1..6, with NEQ = 6.
  for (std::size_t c = 0; c < 6; ++c) j.dof[c] = held[c] ? 0 : ++job.map.NEQ;
  job.map.joints.push_back(j);
  // Growing keeps the loads already added and sets the new unknowns to zero.
  job.loads.resize(static_cast<std::size_t>(job.map.NEQ), 0.0);
}

void add_member(Job& job, const std::string& name, const std::string& from, const std::string& to,
                const Axes& axes, std::array<double, 12> fixed_end) {
  MapMember m;
  m.name = name;
  m.rod = static_cast<int>(job.map.members.size()) + 1;
  m.from = joint_named(job, from);
  m.to = joint_named(job, to);
  m.length = v3::norm(v3::sub(job.map.joints[static_cast<std::size_t>(m.to)].xyz,
                              job.map.joints[static_cast<std::size_t>(m.from)].xyz));
  m.axes = axes;
  for (std::size_t c = 0; c < 6; ++c) {
    m.codes[c] = job.map.joints[static_cast<std::size_t>(m.from)].dof[c];
    m.codes[c + 6] = job.map.joints[static_cast<std::size_t>(m.to)].dof[c];
  }
  m.fixed_end = fixed_end;
  // JH: the largest spread of one rod's non-zero code numbers, at least 1;
  // MM = NEQ (JH + 1) - JH (JH + 1) / 2. Joints come before members.
  int lo = job.map.NEQ + 1, hi = 0;
  // Zero codes are skipped, since a held end would otherwise stretch the spread. Codes 1..6 and
  // 7..12 give JH = 11, and with NEQ = 12, MM = 144 - 66 = 78. With both ends held, hi - lo is
  // negative and the floor of 1 applies.
  for (int c : m.codes)
    if (c) lo = std::min(lo, c), hi = std::max(hi, c);
  job.map.JH = std::max({job.map.JH, 1, hi - lo});
  job.map.MM = static_cast<int>(companion::band_store_size(job.map.NEQ, job.map.JH));
  job.map.members.push_back(m);
  job.sections.push_back(Section{});
}

void add_joint_load(Job& job, const std::string& joint, Vec3 F, Vec3 M) {
  const int j = joint_named(job, joint);
  job.map.joint_loads.push_back({j, F, M});
  const auto& dof = job.map.joints[static_cast<std::size_t>(j)].dof;
  for (std::size_t c = 0; c < 3; ++c) {
    // A component on a held direction has no unknown, so it stays in the map but not in the load
    // vector.
    if (dof[c]) job.loads[static_cast<std::size_t>(dof[c] - 1)] += F[c];
    if (dof[c + 3]) job.loads[static_cast<std::size_t>(dof[c + 3] - 1)] += M[c];
  }
}

void add_member_load_equivalents(Job& job, const std::string& member) {
  for (const MapMember& m : job.map.members) {
    if (m.name != member) continue;
    for (std::size_t t = 0; t < 4; ++t) {
      // Each t takes one triple of local components, which is turned to global axes before it
      // meets the global code numbers. Along X, a fixed-end value of 3000 at index 2 subtracts
      // 3000 from the load of code 3. A second call for the same member would subtract it again.
      const Vec3 g =
          v3::to_global(m.axes.row, {m.fixed_end[3 * t], m.fixed_end[3 * t + 1], m.fixed_end[3 * t + 2]});
      for (std::size_t c = 0; c < 3; ++c)
        if (const int n = m.codes[3 * t + c]) job.loads[static_cast<std::size_t>(n - 1)] -= g[c];
    }
  }
}

std::string deck_text(const Job& job) {
  const ResultMap& map = job.map;
  std::string deck = "results test frame\r\n";
  deck += " " + std::to_string(map.NEQ) + " " + std::to_string(map.members.size()) + "\r\n";
  const auto per_member = [&](auto value) {
    std::vector<double> v;
    for (std::size_t m = 0; m < map.members.size(); ++m) value(m, v);
    return line_of(v);
  };
  deck += per_member([&](std::size_t m, auto& v) { v.push_back(job.sections[m].E); });
  deck += per_member([&](std::size_t m, auto& v) { v.push_back(job.sections[m].A); });
  deck += per_member([&](std::size_t m, auto& v) { v.push_back(job.sections[m].G); });
  deck += per_member([&](std::size_t m, auto& v) { v.push_back(map.members[m].length); });
  deck += per_member([&](std::size_t m, auto& v) {
    // The clamp keeps a cosine rounded just past 1 from making acos return NaN. The row {1, 0, 0}
    // becomes 0 90 90 degrees.
    for (const Vec3& row : map.members[m].axes.row)
      for (double c : row) v.push_back(std::acos(std::clamp(c, -1.0, 1.0)) * 180.0 / M_PI);
  });
  deck += per_member([&](std::size_t m, auto& v) {
    v.insert(v.end(), {job.sections[m].Jt, job.sections[m].Iy, job.sections[m].Iz});
  });
  for (const MapMember& m : map.members) deck += line_of(std::vector<double>(m.codes.begin(), m.codes.end()));
  deck += line_of(job.loads);
  return deck;
}

std::string solve(const Job& job) {
  testutil::ScratchDir dir;
  dir.write("VORLP0.DAT", deck_text(job));
  // Only the exit status is checked here; the error parameter inside the report is left to the
  // caller.
  const auto run = testutil::run_child(FRAME_EXE, {}, dir.path(), "1 1\n");
  if (run.status != 0) throw std::runtime_error("frame failed: " + run.out + run.err);
  return dir.read("VORLP0.RES");
}

}  // namespace frame_model::test
