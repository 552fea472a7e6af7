/*
 * Solves the model and turns one load set of the solution into plain drawing data: moved member
 * curves, member axes, reactions and, on request, one diagram. solved_drawing settles the diagram
 * name, solves, picks the load set, then samples the members through one StationSource, with the
 * same station count for the curves and the diagram. The member lists are filled in the order of
 * model.members, so position m is the same member in the curves, the axes and the diagram.
 */
#include "frame-model/draw/solved_drawing.h"

#include "companion/error.h"
#include "frame-model/draw/page_geometry.h"
#include "frame-model/model/vec3.h"
#include "frame-model/solve/station_source.h"

namespace frame_model {
namespace {

Vec3 vec(const Eigen::Vector3d& v) { return {v.x(), v.y(), v.z()}; }

// How a quantity is drawn: the member axis a positive value goes along (its
// sign), and what the legend says.
struct Style {
  // An index into Axes::row. It must stay 1 or 2, because member_values finds the other transverse
  // axis as 3 - axis.
  int axis = 2;     // 1: y', 2: z'
  double sign = 1;  // Mz goes along -y', so that moments lie on the tension side
  const char* convention;
};

// Mz has no case of its own: it takes the default branch, the one style with a negative sign.
Style style_of(int q) {
  switch (q) {
    case engine::N: return {2, 1, "tension positive, drawn along z'"};
    case engine::Vy: return {1, 1, "positive along y'"};
    case engine::Vz: return {2, 1, "positive along z'"};
    case engine::T: return {2, 1, "positive about x', drawn along z'"};
    case engine::My: return {2, 1, "moments on the tension side"};
    default: return {1, -1, "moments on the tension side"};
  }
}

// The loop needs the enumerators N to Mz to be consecutive and in the order of QUANTITY_NAMES. The
// match is exact, so "mz" is refused.
int quantity_named(const std::string& name) {
  for (int q = engine::N; q <= engine::Mz; ++q)
    if (name == engine::QUANTITY_NAMES[q]) return q;
  throw companion::Refusal("--diagram: \"" + name + "\" is not one of N, Vy, Vz, T, My, Mz");
}

LoadSetRef chosen(const SolvedModel& solved, const SolvedDrawingRequest& r) {
  // Tested first: the lookups below return at the first name present, so a combination given
  // beside a case would be dropped silently.
  if (!r.case_name.empty() && !r.combination_name.empty())
    throw companion::Refusal("--case and --combination: choose one load set, not two");
  if (!r.case_name.empty()) return find_case(solved, r.case_name);
  if (!r.combination_name.empty()) return find_combination(solved, r.combination_name);
  // A sole load set needs no name; with any other number the request must choose.
  if (solved.load_sets().size() == 1) return solved.load_sets().front();
  throw companion::Refusal(
      "the model has several load cases and combinations: choose one with --case or "
      "--combination");
}

// The translation of a point at r from a joint that moves by u: u + θ × r.
Vec3 carried(const engine::Six& u, const Eigen::Vector3d& r) {
  // The first three components are translations, the last three rotations, taken as small. A turn
  // of 0.01 about Z with r = (2, 0, 0) adds (0, 0.02, 0).
  const Eigen::Vector3d t(u[0], u[1], u[2]), theta(u[3], u[4], u[5]);
  return vec(t + theta.cross(r));
}

}  // namespace

std::vector<MovedPoint> moved_member(const Model& model, const engine::PreparedMember& pm,
                                     const engine::Six& u_from, const engine::Six& u_to,
                                     const std::vector<engine::Station>& stations) {
  // Joint displacements do not hold at the flexible ends when there are offsets: the rotation of
  // the joint swings the rigid link, so both ends are carried over before interpolating.
  const Vec3 u_start = carried(u_from, pm.r_start), u_end = carried(u_to, pm.r_end);
  const double L = pm.constants.L;
  std::vector<MovedPoint> points;
  // The joint gets a point of its own only when an offset separates it from the flexible start;
  // otherwise the two would coincide. The curve thus has up to two points more than there are
  // stations.
  if (pm.r_start.norm() > 0) points.push_back({model.joints[pm.from].xyz, {u_from[0], u_from[1], u_from[2]}});
  for (const engine::Station& s : stations) {
    // The share of the way along the chord, which needs L > 0. With L = 4 and s.x = 1 it is 0.25:
    // three quarters of u_start and one quarter of u_end.
    const double xi = s.x / L;
    // The deflection is in member axes. The rows of pm.axes are those axes in global components,
    // so the transpose below turns it to global before it is added to the chord's part.
    const Eigen::Vector3d local(s.value[engine::dx], s.value[engine::dy], s.value[engine::dz]);
    // u(x) = (1 - ξ) u_start + ξ u_end + λᵀ d(x)
    const Vec3 u =
        v3::add(v3::add(v3::scale(u_start, 1 - xi), v3::scale(u_end, xi)), vec(pm.axes.transpose() * local));
    // The undisplaced position goes with the displacement, which leaves any magnification to the
    // user of the points. Row 0 is x'.
    points.push_back({vec(pm.start + s.x * pm.axes.row(0).transpose()), u});
  }
  if (pm.r_end.norm() > 0) points.push_back({model.joints[pm.to].xyz, {u_to[0], u_to[1], u_to[2]}});
  return points;
}

Axes axes_of(const engine::PreparedMember& m) {
  Axes a;
  for (int r = 0; r < 3; ++r) a.row[r] = vec(m.axes.row(r).transpose());
  return a;
}

namespace {

MemberValues member_values(const StationSource& source, LoadSetRef set, std::size_t m, int q, View view) {
  const engine::PreparedMember& pm = source.member(m);
  const Style style = style_of(q);
  const Axes axes = axes_of(pm);
  // The side on which a positive value is drawn; for Mz this is -y'.
  Vec3 side = v3::scale(axes.row[style.axis], style.sign);
  // An ordinate along the line of sight would have next to no length on the page. 3 - axis swaps
  // y' and z': 1 gives 2, and 2 gives 1.
  if (page_direction(view, side).second < 0.2)
    side = axes.row[3 - style.axis];  // seen end on: the other axis
  MemberValues values;
  values.side = side;
  // Position and value are appended together, so entry i of both lists belongs to the same
  // station. Values stay in model units, unscaled.
  for (const engine::Station& s : source.stations(set, m, PICTURE_STATIONS)) {
    values.at.push_back(vec(pm.start + s.x * pm.axes.row(0).transpose()));
    values.value.push_back(s.value[q]);
  }
  return values;
}

std::string unit_of(const Model& model, int q) {
  // Relies on the forces N, Vy and Vz coming before the moments in the enumeration. With kN and m,
  // Vy gets "kN" and My "kN·m".
  if (q <= engine::Vz) return model.units.force;
  // With only one of the two units known, a moment gets no unit at all rather than half of one.
  if (model.units.force.empty() || model.units.length.empty()) return "";
  return model.units.force + "·" + model.units.length;
}

}  // namespace

SolvedDrawing solved_drawing(const Model& model, const std::string& model_path,
                             const SolvedDrawingRequest& request, View view) {
  // Resolved before the solve, so a misspelt quantity is refused without that work.
  const int quantity = request.diagram.empty() ? -1 : quantity_named(request.diagram);  // -1: no diagram
  const SolvedModel solved = solve_model(model, model_path);
  const LoadSetRef set = chosen(solved, request);
  const StationSource source(solved);
  const engine::LoadSetResult& r = solved.result(set);
  SolvedDrawing drawing;
  drawing.set_name = solved.describe(set);
  // Points into the caller's model, which must outlive the drawing and keep its list of cases
  // unchanged. It stays null for a combination.
  if (!set.combination) drawing.load_case = &model.cases[set.index];
  drawing.deformation.case_name = r.name;
  // Only the translations are kept here; the joint rotations reach the picture through the member
  // curves.
  for (const engine::Six& u : r.joint_u) drawing.deformation.joint_u.push_back({u[0], u[1], u[2]});
  for (const engine::Reaction& reaction : r.reactions)
    drawing.reactions.push_back({reaction.joint, {reaction.value[0], reaction.value[1], reaction.value[2]},
                                 {reaction.value[3], reaction.value[4], reaction.value[5]}});
  for (std::size_t m = 0; m < model.members.size(); ++m) {
    const engine::PreparedMember& pm = source.member(m);
    drawing.deformation.curves.push_back(moved_member(model, pm, r.joint_u[pm.from], r.joint_u[pm.to],
                                                      source.stations(set, m, PICTURE_STATIONS)));
    drawing.axes.push_back(axes_of(source.member(m)));
  }
  if (quantity >= 0) {
    Diagram d{engine::QUANTITY_NAMES[quantity], unit_of(model, quantity), style_of(quantity).convention, {}};
    for (std::size_t m = 0; m < model.members.size(); ++m)
      d.members.push_back(member_values(source, set, m, quantity, view));
    drawing.diagram = std::move(d);
  }
  return drawing;
}

}  // namespace frame_model
