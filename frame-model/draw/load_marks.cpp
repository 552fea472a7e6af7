#include <algorithm>
#include <cmath>

#include "frame-model/deck/fixed_end.h"
#include "frame-model/draw/marks.h"
#include "frame-model/draw/page_geometry.h"
#include "frame-model/model/vec3.h"

namespace frame_model {
namespace {

std::string unit(const std::string& u) { return u.empty() ? "" : " " + u; }

std::string moment_unit(const Model& model) {
  return model.units.force.empty() || model.units.length.empty()
             ? ""
             : " " + model.units.force + "·" + model.units.length;
}

std::string per_length(const Model& model) {
  return model.units.force.empty() || model.units.length.empty()
             ? ""
             : " " + model.units.force + "/" + model.units.length;
}

// A force at a point: an arrow onto it with its value at its tail, or, when
// it points along the line of sight, a dot (towards the viewer) or a cross
// (away) in a circle, with its value.
// How a force or moment is drawn: a load, or a reaction on the frame.
struct Pen {
  Rgba force, moment;
  const char* prefix;  // before the value
  LabelKind kind;
};
constexpr Pen LOAD_PEN{FORCE, MOMENT, "", LOAD_VALUE}, REACTION_PEN{SUPPORT, SUPPORT, "R ", RESULT_VALUE};

void force_at(Sketch& c, const Model& model, PagePoint at, const Vec3& F, double largest, View view,
              const Pen& pen = LOAD_PEN) {
  const double size = v3::norm(F);
  if (!(size > 0)) return;
  const auto [dir, seen] = page_direction(view, F);
  const std::string value = pen.prefix + picture_number(size) + unit(model.units.force);
  if (seen > 0.05 * size) {
    const double length = 12 + 16 * size / largest;
    arrow(c, {at.x - dir.x * 3, at.y - dir.y * 3}, dir, length, pen.force);
    c.label({at.x - dir.x * (length + 3), at.y - dir.y * (length + 3)}, value, pen.kind, pen.force);
  } else {
    across_mark(c, at, v3::dot(F, towards_viewer(view)) > 0, pen.force);
    c.label(at, value, pen.kind, pen.force);
  }
}

void moment_at(Sketch& c, const Model& model, PagePoint at, const Vec3& M, View view, const Pen& pen = LOAD_PEN) {
  const double size = v3::norm(M);
  if (!(size > 0)) return;
  const auto [dir, seen] = page_direction(view, M);
  const PagePoint d = seen > 0.05 * size ? dir : PagePoint{0.7071, -0.7071};
  arrow(c, {at.x - d.x * 4, at.y - d.y * 4}, d, 20, pen.moment, true);
  c.label({at.x - d.x * 24, at.y - d.y * 24}, pen.prefix + std::string("M ") + picture_number(size) +
              moment_unit(model), pen.kind, pen.moment);
}

// The flexible part of a member: its start and the unit vector to its end,
// and its length.
struct Span {
  Vec3 start{}, along{};
  double length = 0;
  Vec3 at(double x) const { return v3::add(start, v3::scale(along, x)); }
};

Span span_of(const Model& model, const Member& m) {
  const Vec3 s = v3::add(model.joints[m.from].xyz, m.offset_start);
  const Vec3 e = v3::add(model.joints[m.to].xyz, m.offset_end);
  const double length = v3::norm(v3::sub(e, s));
  return {s, v3::scale(v3::sub(e, s), 1 / length), length};
}

Vec3 global_load(const Vec3& w, bool local, const Axes& axes) {
  MemberLoad load;
  load.w = w;
  load.local = local;
  return v3::to_global(axes.row, local_load(load, axes));
}

// Seven arrows over [from, to], each as long as the load is large there,
// their tails joined, and the load's value (or its two end values).
void member_load(Sketch& c, const Model& model, const Axes& axes, const MemberLoad& l, View view,
                 const PageMapping& layout) {
  const Span span = span_of(model, model.members[l.member]);
  const Vec3 w1 = global_load(l.w, l.local, axes), w2 = global_load(l.w_end.value_or(l.w), l.local, axes);
  const double q1 = v3::norm(w1), q2 = v3::norm(w2), largest = std::max(q1, q2);
  const Vec3 w = q1 >= q2 ? w1 : w2;
  const auto [dir, seen] = page_direction(view, w);
  if (!(largest > 0)) return;
  const double a = l.from, b = l.to.value_or(span.length);
  const std::string value = q1 == q2 ? picture_number(q1) : picture_number(q1) + " → " + picture_number(q2);
  if (seen < 0.05 * largest) {  // along the line of sight: marks at the stretch's ends and middle
    const bool towards = v3::dot(w, towards_viewer(view)) > 0;
    for (double t : {0.0, 0.5, 1.0}) across_mark(c, layout.at(view, span.at(a + t * (b - a))), towards, FORCE);
    c.label(layout.at(view, span.at((a + b) / 2)), "w " + value + per_length(model), LOAD_VALUE, FORCE);
    return;
  }
  std::vector<PagePoint> tails;
  for (int i = 0; i <= 6; ++i) {
    const double t = i / 6.0, q = (1 - t) * q1 + t * q2;  // |w| from the one end to the other
    const PagePoint p = layout.at(view, span.at(a + t * (b - a)));
    const PagePoint tip{p.x - dir.x * 2, p.y - dir.y * 2};
    const double length = 3 + 11 * q / largest;
    if (q > 0) arrow(c, tip, dir, length, FORCE);
    tails.push_back({tip.x - dir.x * length, tip.y - dir.y * length});
  }
  c.polyline(tails, FORCE, 0.7);
  c.key_path(tails);
  c.label(tails[3], "w " + value + per_length(model), LOAD_VALUE, FORCE);
}

}  // namespace

void draw_loads(Sketch& c, const Model& model, const std::vector<Axes>& axes, const LoadCase& load_case,
                View view, const PageMapping& layout) {
  double largest = 0;
  for (const JointLoad& l : load_case.loads) largest = std::max(largest, v3::norm(l.F));
  for (const MemberPointLoad& p : load_case.point_loads) largest = std::max(largest, v3::norm(p.F));
  for (const JointLoad& l : load_case.loads) {
    const PagePoint at = layout.at(view, model.joints[l.joint].xyz);
    force_at(c, model, at, l.F, largest, view);
    moment_at(c, model, at, l.M, view);
  }
  for (const MemberLoad& l : load_case.member_loads) member_load(c, model, axes[l.member], l, view, layout);
  for (const MemberPointLoad& p : load_case.point_loads) {
    const PagePoint at = layout.at(view, span_of(model, model.members[p.member]).at(p.at));
    force_at(c, model, at, global_load(p.F, p.local, axes[p.member]), largest, view);
    moment_at(c, model, at, global_load(p.M, p.local, axes[p.member]), view);
  }
}

void draw_reactions(Sketch& c, const Model& model, const std::vector<JointLoad>& reactions, View view,
                    const PageMapping& layout) {
  double largest = 0;
  for (const JointLoad& r : reactions) largest = std::max(largest, v3::norm(r.F));
  for (const JointLoad& r : reactions) {
    const PagePoint at = layout.at(view, model.joints[r.joint].xyz);
    force_at(c, model, at, r.F, largest, view, REACTION_PEN);
    moment_at(c, model, at, r.M, view, REACTION_PEN);
  }
}

}  // namespace frame_model
