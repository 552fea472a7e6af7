#include "frame-model/draw/frame_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "companion/error.h"
#include "frame-model/deck/fixed_end.h"
#include "frame-model/draw/deflected_shape.h"
#include "frame-model/draw/marks.h"
#include "frame-model/draw/page_geometry.h"
#include "frame-model/draw/sketch.h"
#include "frame-model/model/vec3.h"

namespace frame_model {
namespace {

constexpr double PAGE_WIDTH = 1000, PAGE_HEIGHT = 720;
constexpr double MARGIN = 140, TITLE_BAND = 60, LEGEND_BAND = 50;
constexpr int CURVE_SEGMENTS = 48;

std::string number(double v) { return picture_number(v); }

std::string unit(const std::string& u) { return u.empty() ? "" : " " + u; }

// The world points of the picture (undeformed and deformed) fitted into the
// drawing area between the title and the legend.
PageMapping fit(View view, const std::vector<Vec3>& points, double deformation) {
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (const Vec3& p : points) {
    const PagePoint q = project(view, p);
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  const double w = PAGE_WIDTH - 2 * MARGIN, h = PAGE_HEIGHT - TITLE_BAND - LEGEND_BAND - 2 * MARGIN * 0.6;
  const double dx = x1 - x0, dy = y1 - y0;
  double k = 1;
  if (dx > 0 && dy > 0)
    k = std::min(w / dx, h / dy);
  else if (dx > 0)
    k = w / dx;
  else if (dy > 0)
    k = h / dy;
  PageMapping layout;
  layout.scale = k;
  layout.deformation = deformation;
  const double cx = PAGE_WIDTH / 2, cy = TITLE_BAND + MARGIN * 0.6 + h / 2;
  layout.origin = {cx - k * (x0 + x1) / 2, cy + k * (y0 + y1) / 2};
  return layout;
}

// Every point of the picture lands at a finite place on the page: a
// magnification like 1e308, or inf, leaves no shape to draw.
void require_finite_on_page(View view, const std::vector<Vec3>& points, const PageMapping& layout,
                            const Deformation& d) {
  bool finite = layout.scale > 0 && std::isfinite(layout.scale) && std::isfinite(layout.origin.x) &&
                std::isfinite(layout.origin.y);
  for (const Vec3& p : points) {
    const PagePoint q = layout.at(view, p);
    finite = finite && std::isfinite(q.x) && std::isfinite(q.y);
  }
  if (finite) return;
  if (d.scale)
    throw companion::Refusal("--deformed " + number(*d.scale) +
                             ": the displacements magnified so much are not finite numbers on the page; "
                             "give a smaller magnification (without --deformed the largest displacement "
                             "is drawn a tenth of the frame's size)");
  throw companion::Refusal("the report's displacements cannot be magnified to a shape on the page");
}

// A block for fixed, a filled triangle for pinned, an open one with the
// held components (and the sprung ones) otherwise.
void support_symbol(Sketch& c, PagePoint at, const Support& support) {
  const std::array<bool, 6>& fixed = support.fixed;
  const bool sprung = support.has_springs();
  const bool all = !sprung && std::all_of(fixed.begin(), fixed.end(), [](bool f) { return f; });
  const bool pinned = !sprung && fixed[0] && fixed[1] && fixed[2] && !fixed[3] && !fixed[4] && !fixed[5];
  if (all) {
    c.polygon({{at.x - 9, at.y + 4}, {at.x + 9, at.y + 4}, {at.x + 9, at.y + 12}, {at.x - 9, at.y + 12}},
              SUPPORT, SUPPORT, 1);
    c.polyline({{at.x, at.y}, {at.x, at.y + 4}}, SUPPORT, 2);
    return;
  }
  c.polygon({at, {at.x - 9, at.y + 14}, {at.x + 9, at.y + 14}}, pinned ? SUPPORT : WHITE, SUPPORT, 1.5);
  if (pinned) return;
  std::string held, springs;
  for (std::size_t k = 0; k < 6; ++k) {
    if (fixed[k]) held += (held.empty() ? "" : " ") + std::string(COMPONENT_NAMES[k]);
    if (support.spring[k] != 0) springs += (springs.empty() ? "" : " ") + std::string(COMPONENT_NAMES[k]);
  }
  if (!springs.empty()) held += (held.empty() ? "" : "; ") + std::string("spring ") + springs;
  c.text({at.x, at.y + 27}, held, 11, SUPPORT, Align::centre);
}

// The member's bending stiffness and the sum of its member loads of the case.
MemberBending bending_of(const Model& model, const std::vector<Axes>& axes, const LoadCase* load_case,
                         std::size_t m) {
  const Member& member = model.members[m];
  const double E = model.materials[static_cast<std::size_t>(member.material)].E;
  const Section& section = model.sections[static_cast<std::size_t>(member.section)];
  MemberBending b{E * section.Iy, E * section.Iz, {}, member.release == Release::both};
  if (load_case)
    for (const MemberLoad& l : load_case->member_loads)
      if (static_cast<std::size_t>(l.member) == m) b.q = v3::add(b.q, local_load(l, axes[m]));
  return b;
}

std::vector<Vec3> deformed_axis(const Model& model, const std::vector<Axes>& axes, const LoadCase* load_case,
                                const Deformation& d, std::size_t m, double scale) {
  if (!d.curves.empty()) {
    std::vector<Vec3> points;
    for (const MovedPoint& p : d.curves[m]) points.push_back(v3::add(p.at, v3::scale(p.u, scale)));
    return points;
  }
  const Member& member = model.members[m];
  const Vec3 s = model.joints[static_cast<std::size_t>(member.from)].xyz;
  const double l = v3::norm(v3::sub(model.joints[static_cast<std::size_t>(member.to)].xyz, s));
  return deflected_member(s, axes[m], l, d.member_u[m], bending_of(model, axes, load_case, m), scale,
                          CURVE_SEGMENTS);
}

void draw_title(Sketch& c, const Model& model, View view, const LoadCase* load_case,
                const std::string& set_name) {
  c.text({24, 32}, model.title.empty() ? "Frame" : model.title, 18, TEXT, Align::left, true);
  std::string sub = std::string("view ") + view_name(view);
  if (!set_name.empty())
    sub += ", " + set_name;
  else if (load_case)
    sub += ", load case \"" + load_case->name + "\"";
  c.text({PAGE_WIDTH - 24, 32}, sub, 13, TEXT, Align::right);
}

void draw_axis_triad(Sketch& c, View view) {
  const PagePoint o{40, PAGE_HEIGHT - 40};
  const char* names[] = {"X", "Y", "Z"};
  for (int k = 0; k < 3; ++k) {
    Vec3 d{};
    d[static_cast<std::size_t>(k)] = 1;
    const auto [dir, seen] = page_direction(view, d);
    if (seen < 0.1) continue;
    arrow(c, {o.x + dir.x * 30 * seen, o.y + dir.y * 30 * seen}, dir, 30 * seen, TEXT);
    c.text({o.x + dir.x * (30 * seen + 10) - 4, o.y + dir.y * (30 * seen + 10) + 4}, names[k], 12, TEXT);
  }
}

// A hinge: an open circle on the member just off its joint.
void draw_hinges(Sketch& c, const Model& model, View view, const PageMapping& layout) {
  for (const Member& m : model.members) {
    const PagePoint a = layout.at(view, model.joints[static_cast<std::size_t>(m.from)].xyz);
    const PagePoint b = layout.at(view, model.joints[static_cast<std::size_t>(m.to)].xyz);
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len < 30) continue;
    const PagePoint d{(b.x - a.x) / len, (b.y - a.y) / len};
    if (m.release == Release::start || m.release == Release::both)
      c.circle({a.x + d.x * 12, a.y + d.y * 12}, 4.5, WHITE, MEMBER, 1.5);
    if (m.release == Release::end || m.release == Release::both)
      c.circle({b.x - d.x * 12, b.y - d.y * 12}, 4.5, WHITE, MEMBER, 1.5);
  }
}

// Joints that fall on one place of the page (a plane frame seen edge-on)
// share one label: "A, B".
void draw_joints(Sketch& c, const Model& model, View view, const PageMapping& layout) {
  std::vector<std::pair<PagePoint, std::string>> labels;
  for (const Joint& j : model.joints) {
    const PagePoint p = layout.at(view, j.xyz);
    c.circle(p, 3.5, JOINT, JOINT, 1);
    const auto same = std::find_if(labels.begin(), labels.end(), [&](const auto& l) {
      return std::hypot(l.first.x - p.x, l.first.y - p.y) < 2.0;
    });
    if (same == labels.end())
      labels.push_back({p, j.name});
    else
      same->second += ", " + j.name;
  }
  for (const auto& [p, text] : labels) c.text({p.x + 8, p.y - 8}, text, 14, JOINT, Align::left, true);
}

}  // namespace

void arrow(Sketch& c, PagePoint tip, PagePoint dir, double length, Rgba colour, bool double_head) {
  const PagePoint tail{tip.x - dir.x * length, tip.y - dir.y * length};
  c.polyline({tail, tip}, colour, 1.8);
  const PagePoint n{-dir.y, dir.x};
  for (int h = 0; h < (double_head ? 2 : 1); ++h) {
    const PagePoint t{tip.x - dir.x * 9 * h, tip.y - dir.y * 9 * h};
    c.polygon({t,
               {t.x - dir.x * 10 + n.x * 4, t.y - dir.y * 10 + n.y * 4},
               {t.x - dir.x * 10 - n.x * 4, t.y - dir.y * 10 - n.y * 4}},
              colour, colour, 1);
  }
}

LargestDisplacement largest_displacement(const Model& model, const std::vector<Axes>& axes,
                                         const LoadCase* load_case, const Deformation& d) {
  LargestDisplacement largest;
  for (std::size_t m = 0; m < model.members.size(); ++m) {
    if (!d.curves.empty()) {
      for (const MovedPoint& p : d.curves[m])
        if (v3::norm(p.u) > largest.value) largest = {v3::norm(p.u), model.members[m].name};
      continue;
    }
    const std::vector<Vec3> moved = deformed_axis(model, axes, load_case, d, m, 1.0);
    const Vec3 s = model.joints[static_cast<std::size_t>(model.members[m].from)].xyz;
    const Vec3 e = model.joints[static_cast<std::size_t>(model.members[m].to)].xyz;
    for (std::size_t i = 0; i < moved.size(); ++i) {
      const double xi = static_cast<double>(i) / (moved.size() - 1);
      const Vec3 at = v3::add(s, v3::scale(v3::sub(e, s), xi));
      const double u = v3::norm(v3::sub(moved[i], at));
      if (u > largest.value) largest = {u, model.members[m].name};
    }
  }
  return largest;
}

double automatic_deformation_scale(const Model& model, const std::vector<Axes>& axes,
                                   const LoadCase* load_case, const Deformation& d) {
  const double largest = largest_displacement(model, axes, load_case, d).value;
  return largest > 0 ? 0.1 * frame_size(model) / largest : 1.0;
}

FramePicture draw_frame(const Model& model, const std::vector<Axes>& axes, const LoadCase* load_case,
                        const Deformation* deformation, View view, const DrawExtras& extras) {
  const double magnification =
      deformation
          ? deformation->scale.value_or(automatic_deformation_scale(model, axes, load_case, *deformation))
          : 0;
  std::vector<Vec3> extent;
  for (const Joint& j : model.joints) extent.push_back(j.xyz);
  if (deformation)
    for (std::size_t m = 0; m < model.members.size(); ++m)
      for (const Vec3& p : deformed_axis(model, axes, load_case, *deformation, m, magnification))
        extent.push_back(p);
  const double reach = diagram_reach(model);
  if (extras.diagram)
    for (const Vec3& p : diagram_points(*extras.diagram, reach)) extent.push_back(p);
  const PageMapping layout = fit(view, extent, magnification);
  if (deformation) require_finite_on_page(view, extent, layout, *deformation);

  FramePicture picture{{{PAGE_WIDTH, PAGE_HEIGHT, WHITE, 1, false, true}, {}, "", ""}, layout};
  Sketch c(picture.picture);
  draw_title(c, model, view, load_case, extras.set_name);
  for (const Member& m : model.members)
    c.polyline({layout.at(view, model.joints[static_cast<std::size_t>(m.from)].xyz),
                layout.at(view, model.joints[static_cast<std::size_t>(m.to)].xyz)},
               deformation ? UNDEFORMED : MEMBER, 2.5);
  if (deformation)
    for (std::size_t m = 0; m < model.members.size(); ++m) {
      std::vector<PagePoint> curve;
      for (const Vec3& p : deformed_axis(model, axes, load_case, *deformation, m, magnification))
        curve.push_back(layout.at(view, p));
      c.polyline(curve, DEFORMED, 2.2);
    }
  std::string legend = "members grey (o: hinge), joints black, supports green, loads orange";
  if (extras.diagram) legend = draw_diagram(c, model, *extras.diagram, reach, view, layout);
  draw_hinges(c, model, view, layout);
  for (const Support& s : model.supports)
    support_symbol(c, layout.at(view, model.joints[static_cast<std::size_t>(s.joint)].xyz), s);
  if (load_case && !extras.diagram) draw_loads(c, model, axes, *load_case, view, layout);
  draw_joints(c, model, view, layout);
  for (const Member& m : model.members) {
    const PagePoint a = layout.at(view, model.joints[static_cast<std::size_t>(m.from)].xyz);
    const PagePoint b = layout.at(view, model.joints[static_cast<std::size_t>(m.to)].xyz);
    const double len = std::max(std::hypot(b.x - a.x, b.y - a.y), 1e-9);
    const PagePoint n{-(b.y - a.y) / len, (b.x - a.x) / len};
    const Align side = n.x > 0.3 ? Align::left : (n.x < -0.3 ? Align::right : Align::centre);
    c.text({(a.x + b.x) / 2 + n.x * 8, (a.y + b.y) / 2 + n.y * 8 + 4 + (n.y > 0.3 ? 6 : 0)}, m.name, 12,
           MEMBER_LABEL, side);
  }
  if (extras.axes) draw_member_axes(c, model, extras.member_axes ? *extras.member_axes : axes, view, layout);
  draw_axis_triad(c, view);
  if (deformation) {
    const LargestDisplacement largest = largest_displacement(model, axes, load_case, *deformation);
    const std::string shape = "deformed shape (red), displacements x " + number(magnification) +
                              "; largest " + number(largest.value) + unit(model.units.length) + " (member " +
                              largest.member + ")";
    legend = extras.diagram ? shape + "; " + legend : shape;
  }
  if (extras.axes) legend += "; y' green, z' blue";
  c.text({PAGE_WIDTH / 2, PAGE_HEIGHT - 20}, legend, 13, TEXT, Align::centre);
  return picture;
}

}  // namespace frame_model
