#include <algorithm>

#include "frame-model/results/frame_results.h"

namespace frame_model {
namespace {

// Relative rounding of a value printed with five significant digits (at most
// half a unit in the fifth digit of a mantissa of at least .1), doubled for
// the single precision in which the frame program forms it.
constexpr double PRINTED_PRECISION = 1.0e-4;

struct Sums {
  Vec3 force{}, moment{};
  void add(const Vec3& at, const Vec3& F, const Vec3& M) {
    force = v3::add(force, F);
    moment = v3::add(moment, v3::add(v3::cross(at, F), M));  // M_O = x × F + M
  }
};

double frame_size(const ResultMap& map) {
  Vec3 lo = map.joints.front().xyz, hi = lo;
  for (const MapJoint& j : map.joints)
    for (std::size_t c = 0; c < 3; ++c) {
      lo[c] = std::min(lo[c], j.xyz[c]);
      hi[c] = std::max(hi[c], j.xyz[c]);
    }
  const double size = v3::norm(v3::sub(hi, lo));
  return size > 0 ? size : 1.0;
}

}  // namespace

// Σ R + Σ P + Σ W = 0 and Σ (x × R + M_R) + Σ (x × P + M_P) + Σ M_W = 0. A
// member load W is known through its fixed-end forces, which hold it in
// equilibrium: W = -(F_start + F_end), M_W = -(x_s × F_start + M_start +
// x_e × F_end + M_end), all turned to global axes.
Equilibrium equilibrium_check(const ResultMap& map, const std::vector<MemberEndForces>& forces,
                              const std::vector<Reaction>& reactions) {
  Equilibrium eq;
  eq.size = frame_size(map);
  Sums sums;
  double largest = 0;
  const auto load = [&](const Vec3& at, const Vec3& F, const Vec3& M) {
    sums.add(at, F, M);
    largest = std::max({largest, v3::norm(F), v3::norm(M) / eq.size});
  };
  for (const MapJointLoad& p : map.joint_loads)
    load(map.joints[static_cast<std::size_t>(p.joint)].xyz, p.F, p.M);
  for (const MapMember& m : map.members) {
    const auto& fe = m.fixed_end;
    const Vec3 xs = map.joints[static_cast<std::size_t>(m.from)].xyz,
               xe = map.joints[static_cast<std::size_t>(m.to)].xyz;
    const Vec3 Fs = v3::to_global(m.axes.row, {fe[0], fe[1], fe[2]}),
               Ms = v3::to_global(m.axes.row, {fe[3], fe[4], fe[5]});
    const Vec3 Fe = v3::to_global(m.axes.row, {fe[6], fe[7], fe[8]}),
               Me = v3::to_global(m.axes.row, {fe[9], fe[10], fe[11]});
    const Vec3 W = v3::scale(v3::add(Fs, Fe), -1.0);
    const Vec3 MW = v3::scale(v3::add(v3::add(v3::cross(xs, Fs), Ms), v3::add(v3::cross(xe, Fe), Me)), -1.0);
    sums.add({0, 0, 0}, W, MW);
    largest = std::max(largest, v3::norm(W));
  }
  for (const Reaction& r : reactions)
    sums.add(map.joints[static_cast<std::size_t>(r.joint)].xyz, {r.value[0], r.value[1], r.value[2]},
             {r.value[3], r.value[4], r.value[5]});
  for (std::size_t m = 0; m < map.members.size(); ++m) {
    const MapMember& member = map.members[m];
    for (const auto& [end, joint] :
         {std::pair{&forces[m].start, member.from}, std::pair{&forces[m].end, member.to}}) {
      const double F = v3::norm({(*end)[0], (*end)[1], (*end)[2]}),
                   M = v3::norm({(*end)[3], (*end)[4], (*end)[5]});
      eq.force_bound += PRINTED_PRECISION * F;
      eq.moment_bound +=
          PRINTED_PRECISION * (v3::norm(map.joints[static_cast<std::size_t>(joint)].xyz) * F + M);
    }
  }
  eq.force = sums.force;
  eq.moment = sums.moment;
  eq.largest_load = largest;
  if (largest > 0)
    eq.relative = std::max(v3::norm(eq.force) / largest, v3::norm(eq.moment) / (largest * eq.size));
  return eq;
}

}  // namespace frame_model
