/*
 * Checks the members and loads of a structure and brings them into the form the engine computes
 * with. prepare_members runs first and keeps the members' order, because case_member_loads reads
 * the structure's members and the prepared ones by the same index. Load vectors are turned into
 * member axes here, and positions are measured along the flexible part, not from joint to joint.
 * Invalid input ends in a StructureError that names the member, or the load case with it where a
 * load is at fault.
 */
#include "companion/frame_engine/prepared_member.h"

#include <algorithm>
#include <cmath>

#include "companion/frame_engine/structure_error.h"

namespace companion::frame_engine {
namespace {

// A load position this far outside its member (as a share of the length) is
// taken as its end; further out it is refused.
constexpr double POSITION_SLACK = 1e-9;

Eigen::Vector3d vec(const Vec3& a) { return {a[0], a[1], a[2]}; }

std::string member_item(const Member& member) { return "member \"" + member.name + "\""; }

// The comparisons are written negated so that NaN, for which every ordering test is false, is
// refused too; infinity needs its own test. A density of 0 is allowed and means no self-weight.
void check_constants(const Member& member) {
  const std::pair<const char*, double> constants[] = {{"E", member.E},   {"G", member.G},
                                                      {"A", member.A},   {"Jt", member.Jt},
                                                      {"Iy", member.Iy}, {"Iz", member.Iz}};
  for (const auto& [name, value] : constants)
    if (!(value > 0.0) || !std::isfinite(value))
      throw StructureError(member_item(member) + ": " + name + " must be a positive number");
  if (!(member.density >= 0.0) || !std::isfinite(member.density))
    throw StructureError(member_item(member) + ": the density must not be negative");
}

PreparedMember prepare(const Structure& s, const Member& member) {
  const int joints = static_cast<int>(s.joints.size());
  // Must come before the joints are indexed below. Joint numbers count from 0, so with 4 joints
  // the valid ones are 0 to 3.
  if (member.from < 0 || member.from >= joints || member.to < 0 || member.to >= joints)
    throw StructureError(member_item(member) + ": a joint that is not defined");
  check_constants(member);
  PreparedMember m;
  m.from = member.from;
  m.to = member.to;
  m.r_start = vec(member.offset_start);
  m.r_end = vec(member.offset_end);
  // The flexible part starts where the rigid offset ends: a joint at x = 2 with an offset of 0.3
  // along X gives a start at x = 2.3. Axes and length are both taken from these points.
  m.start = vec(s.joints[member.from].xyz) + m.r_start;
  m.end = vec(s.joints[member.to].xyz) + m.r_end;
  std::optional<Eigen::Vector3d> towards;
  if (member.towards) towards = vec(*member.towards);
  const std::optional<Axes> axes = member_axes(m.start, m.end, member.roll, towards);
  if (!axes) {
    // Missing axes have two causes, told apart by the length: offsets or joints that leave no
    // flexible part, or a point that gives no orientation. The negated test also catches a length
    // that is NaN.
    if (!((m.end - m.start).norm() > 0.0))
      throw StructureError(member_item(member) + ": its flexible part has no length");
    throw StructureError(member_item(member) +
                         ": the point of \"towards\" lies on the member's line, so it cannot orient y'");
  }
  m.axes = *axes;
  m.constants = {member.E, member.G, member.A, member.Jt, member.Iy, member.Iz, (m.end - m.start).norm()};
  m.released = released_positions(member.release);
  return m;
}

// A position along the member, checked; `what` names it in the message.
double along(const std::string& item, const char* what, double x, double L) {
  // With L = 4 the slack is 4e-9: x = 4.000000002 is accepted and clamped to 4, while 4.00000001
  // is refused. After the clamp callers can rely on 0 ≤ x ≤ L.
  if (!std::isfinite(x) || x < -POSITION_SLACK * L || x > L * (1 + POSITION_SLACK))
    throw StructureError(item + ": " + what + " = " + std::to_string(x) + " is outside the member (length " +
                         std::to_string(L) + ")");
  return std::clamp(x, 0.0, L);
}

Eigen::Vector3d in_member_axes(const PreparedMember& m, const Vec3& v, bool local) {
  // axes times a global vector gives its components in member axes; a local vector has them
  // already. The explicit Vector3d gives both branches one type.
  return local ? vec(v) : Eigen::Vector3d(m.axes * vec(v));
}

std::string load_item(const Structure& s, const LoadCase& c, const char* kind, int member) {
  return "case \"" + c.name + "\": " + kind + " on " + member_item(s.members[member]);
}

// Call this before load_item or any other use of the index, since load_item reads the member's
// name without a check.
void check_member_index(const Structure& s, const LoadCase& c, int member) {
  if (member < 0 || member >= static_cast<int>(s.members.size()))
    throw StructureError("case \"" + c.name + "\": a member load on a member that is not defined");
}

}  // namespace

std::vector<PreparedMember> prepare_members(const Structure& structure) {
  std::vector<PreparedMember> members;
  members.reserve(structure.members.size());
  for (const Member& member : structure.members) members.push_back(prepare(structure, member));
  return members;
}

Mat12 member_transform(const PreparedMember& m) {
  // Read from the right: the offset links carry the joints' motion to the flexible ends, still in
  // global axes, and the rotation then turns it into member axes.
  return rotation(m.axes) * offset_links(m.r_start, m.r_end);
}

Mat12 member_stiffness(const PreparedMember& m) {
  Mat12 k = local_stiffness(m.constants);
  condense(k, m.released);
  return k;
}

// The matrix and the caller's fixed-end forces are condensed together with the same released
// positions, so that they describe the same hinged member.
Mat12 member_stiffness(const PreparedMember& m, Vec12& fixed_end) {
  Mat12 k = local_stiffness(m.constants);
  condense(k, fixed_end, m.released);
  return k;
}

std::vector<MemberLoads> case_member_loads(const Structure& structure,
                                           const std::vector<PreparedMember>& members,
                                           const LoadCase& load_case) {
  // One entry per member, empty where nothing acts, so the result can be indexed like members.
  std::vector<MemberLoads> loads(members.size());
  const Eigen::Vector3d g = vec(load_case.gravity);
  if (g.squaredNorm() > 0)
    for (std::size_t i = 0; i < members.size(); ++i) {
      const Member& member = structure.members[i];
      if (member.density == 0) continue;
      // weight per length ρ A g, constant over the flexible length
      const Eigen::Vector3d q = members[i].axes * (g * (member.density * member.A));
      loads[i].stretches.push_back({0.0, members[i].constants.L, q, q});
    }
  for (const DistributedLoad& w : load_case.member_loads) {
    check_member_index(structure, load_case, w.member);
    const PreparedMember& m = members[w.member];
    const std::string item = load_item(structure, load_case, "a member load", w.member);
    const double L = m.constants.L;
    // A load without an end position runs to the end of the flexible part.
    const double a = along(item, "from", w.from, L), b = along(item, "to", w.to.value_or(L), L);
    // Tested after the clamp, so a stretch lying wholly within the slack beyond the end, with both
    // positions moved to L, is refused as having no length.
    if (!(b > a)) throw StructureError(item + ": \"to\" must lie beyond \"from\"");
    const Eigen::Vector3d q_a = in_member_axes(m, w.w, w.local);
    // Without a second value the load is constant; with one, the two ends may differ in direction
    // as well as size.
    const Eigen::Vector3d q_b = w.w_end ? in_member_axes(m, *w.w_end, w.local) : q_a;
    loads[w.member].stretches.push_back({a, b, q_a, q_b});
  }
  for (const PointLoad& p : load_case.point_loads) {
    check_member_index(structure, load_case, p.member);
    const PreparedMember& m = members[p.member];
    const std::string item = load_item(structure, load_case, "a point load", p.member);
    const Eigen::Vector3d M = in_member_axes(m, p.M, p.local);
    // M is already in member axes, so a global moment is refused as well when part of it falls
    // along the member.
    if (structure.members[p.member].release == Release::both && M.x() != 0.0)
      throw StructureError(item + ": a moment about x' on a member hinged at both ends: nothing holds it");
    loads[p.member].points.push_back(
        {along(item, "at", p.at, m.constants.L), in_member_axes(m, p.F, p.local), M});
  }
  return loads;
}

}  // namespace companion::frame_engine
