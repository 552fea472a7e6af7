/*
 * Fits the frame into an area of the page and draws one view of it. frame_scene does the work that
 * all views share: it fixes the magnification, gathers in extent the world points that have to
 * fit, and finds the largest displacement. draw_view then maps extent onto its own area, paints
 * the parts from back to front and finally places the labels that the earlier steps left with the
 * Sketch. Both take their curves from deformed_axis at the same magnification, so what is fitted
 * is what is drawn.
 */
#include "frame-model/draw/frame_picture.h"
#include "frame-model/draw/frame_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "companion/canvas/cairo_canvas.h"
#include "companion/error.h"
#include "frame-model/deck/fixed_end.h"
#include "frame-model/draw/deflected_shape.h"
#include "frame-model/draw/marks.h"
#include "frame-model/draw/page_geometry.h"
#include "frame-model/draw/sketch.h"
#include "frame-model/model/vec3.h"

namespace frame_model {
namespace {

constexpr int CURVE_SEGMENTS = 48;

std::string number(double v) { return picture_number(v); }

std::string unit(const std::string& u) { return u.empty() ? "" : " " + u; }

// The world points of the picture (undeformed and deformed) fitted into the
// drawing area, a sixth of its size kept free round them for labels.
PageMapping fit(View view, const std::vector<Vec3>& points, double deformation, const companion::Box& area) {
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (const Vec3& p : points) {
    const PagePoint q = project(view, p);
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  // In an area of 120 by 60 the frame gets 100 by 50; an extent 10 wide and 4 high then takes the
  // scale min(10, 12.5) = 10.
  const double w = (area.x1 - area.x0) * 5 / 6, h = (area.y1 - area.y0) * 5 / 6;
  const double dx = x1 - x0, dy = y1 - y0;
  // An extent without width or without height, such as a plane frame seen edge-on, is scaled by
  // its other side alone, and a single point keeps 1; neither divides by zero.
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
  const double cx = (area.x0 + area.x1) / 2, cy = (area.y0 + area.y1) / 2;
  // Centres the extent. The y term is added because heights grow upwards while the page's y grows
  // downwards: with heights 0 to 4, k = 10 and cy = 30 the origin is at 50, so height 0 lands at
  // 50 and height 4 at 10.
  layout.origin = {cx - k * (x0 + x1) / 2, cy + k * (y0 + y1) / 2};
  return layout;
}

// Every point of the picture lands at a finite place on the page: a
// magnification like 1e308, or inf, leaves no shape to draw.
void require_finite_on_page(View view, const std::vector<Vec3>& points, const PageMapping& layout,
                            const Deformation& d) {
  // An infinite extent makes fit divide by infinity, which gives a scale of 0; hence the test for
  // more than 0.
  bool finite = layout.scale > 0 && std::isfinite(layout.scale) && std::isfinite(layout.origin.x) &&
                std::isfinite(layout.origin.y);
  // Each point is tested as well, because fit passes over NaN: std::min(x0, NaN) returns x0. An
  // infinite magnification times a zero displacement is such a NaN.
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
  // A spring rules out both the block and the filled triangle, which carry no label: the reader
  // has to be told which component is sprung.
  const bool sprung = support.has_springs();
  const bool all = !sprung && std::all_of(fixed.begin(), fixed.end(), [](bool f) { return f; });
  const bool pinned = !sprung && fixed[0] && fixed[1] && fixed[2] && !fixed[3] && !fixed[4] && !fixed[5];
  if (all) {
    c.polygon({{at.x - 5, at.y + 2}, {at.x + 5, at.y + 2}, {at.x + 5, at.y + 6}, {at.x - 5, at.y + 6}},
              SUPPORT, SUPPORT, 0.6);
    c.polyline({{at.x, at.y}, {at.x, at.y + 2}}, SUPPORT, 1);
    return;
  }
  c.polygon({at, {at.x - 5, at.y + 8}, {at.x + 5, at.y + 8}}, pinned ? SUPPORT : WHITE, SUPPORT, 0.8);
  if (pinned) return;
  std::string held, springs;
  for (std::size_t k = 0; k < 6; ++k) {
    if (fixed[k]) held += (held.empty() ? "" : " ") + std::string(COMPONENT_NAMES[k]);
    if (support.spring[k] != 0) springs += (springs.empty() ? "" : " ") + std::string(COMPONENT_NAMES[k]);
  }
  // Held components come first, then the sprung ones after "; spring ". With springs alone the
  // label starts with "spring".
  if (!springs.empty()) held += (held.empty() ? "" : "; ") + std::string("spring ") + springs;
  c.label({at.x, at.y + 8}, held, SUPPORT_TEXT, SUPPORT);
}

// The member's bending stiffness and the sum of its member loads of the case.
MemberBending bending_of(const Model& model, const std::vector<Axes>& axes, const LoadCase* load_case,
                         std::size_t m) {
  const Member& member = model.members[m];
  const double E = model.materials[static_cast<std::size_t>(member.material)].E;
  const Section& section = model.sections[static_cast<std::size_t>(member.section)];
  // q starts at zero and stays so without a load case. The last field is true only for a member
  // released at both ends.
  MemberBending b{E * section.Iy, E * section.Iz, {}, member.release == Release::both};
  if (load_case)
    for (const MemberLoad& l : load_case->member_loads)
      if (static_cast<std::size_t>(l.member) == m) b.q = v3::add(b.q, local_load(l, axes[m]));
  return b;
}

// The magnified curve of member m in world coordinates. Points that came with the deformation are
// used as they are: one at (2, 0, 0) with u = (0, 0, -0.01) and scale 50 goes to (2, 0, -0.5).
// Otherwise the curve is worked out from the end displacements and the member loads, and
// largest_displacement relies on its points being evenly spaced from start to end.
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

void draw_axis_triad(Sketch& c, View view, PagePoint o) {
  const char* names[] = {"X", "Y", "Z"};
  for (int k = 0; k < 3; ++k) {
    Vec3 d{};
    d[static_cast<std::size_t>(k)] = 1;
    const auto [dir, seen] = page_direction(view, d);
    // An axis almost along the line of sight, as Y in view xz, has no usable direction on the page
    // and is left out.
    if (seen < 0.1) continue;
    // The arrow starts at o and shortens with the view: seen = 0.5 gives a length of 8.
    arrow(c, {o.x + dir.x * 16 * seen, o.y + dir.y * 16 * seen}, dir, 16 * seen, TEXT);
    c.text({o.x + dir.x * (16 * seen + 5) - 2, o.y + dir.y * (16 * seen + 5) + 2.5}, names[k], LABEL_SIZE, TEXT);
  }
}

// A hinge: an open circle on the member just off its joint.
void draw_hinges(Sketch& c, const Model& model, View view, const PageMapping& layout) {
  for (const Member& m : model.members) {
    const PagePoint a = layout.at(view, model.joints[static_cast<std::size_t>(m.from)].xyz);
    const PagePoint b = layout.at(view, model.joints[static_cast<std::size_t>(m.to)].xyz);
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // Short members have little room for the marks, and one seen end-on has len = 0, which must
    // not reach the division below.
    if (len < 16) continue;
    const PagePoint d{(b.x - a.x) / len, (b.y - a.y) / len};
    // The white fill covers the member's line, so hinges have to be painted after the members.
    if (m.release == Release::start || m.release == Release::both)
      c.circle({a.x + d.x * 6, a.y + d.y * 6}, 2.4, WHITE, MEMBER, 0.8);
    if (m.release == Release::end || m.release == Release::both)
      c.circle({b.x - d.x * 6, b.y - d.y * 6}, 2.4, WHITE, MEMBER, 0.8);
  }
}

// Joints that fall on one place of the page (a plane frame seen edge-on)
// share one label, "A, B", as do members: the placer merges them.
void draw_joints(Sketch& c, const Model& model, View view, const PageMapping& layout) {
  for (const Joint& j : model.joints) {
    const PagePoint p = layout.at(view, j.xyz);
    c.circle(p, 1.8, JOINT, JOINT, 0.5);
    c.label(p, j.name, JOINT_NAME, JOINT);
  }
}

void draw_member_names(Sketch& c, const Model& model, View view, const PageMapping& layout) {
  for (const Member& m : model.members) {
    const PagePoint a = layout.at(view, model.joints[static_cast<std::size_t>(m.from)].xyz);
    const PagePoint b = layout.at(view, model.joints[static_cast<std::size_t>(m.to)].xyz);
    c.label({(a.x + b.x) / 2, (a.y + b.y) / 2}, m.name, MEMBER_NAME, MEMBER_LABEL);
  }
}

}  // namespace

// dir must have unit length, as shaft and head are measured along it. With tip (20, 0), dir (1, 0)
// and length 16 the tail is at (4, 0) and the head reaches back to x = 15; a second head has its
// tip at x = 15.5.
void arrow(Sketch& c, PagePoint tip, PagePoint dir, double length, Rgba colour, bool double_head) {
  const PagePoint tail{tip.x - dir.x * length, tip.y - dir.y * length};
  c.polyline({tail, tip}, colour, 0.9);
  c.key_line(tail, tip);
  const PagePoint n{-dir.y, dir.x};
  for (int h = 0; h < (double_head ? 2 : 1); ++h) {
    const PagePoint t{tip.x - dir.x * 4.5 * h, tip.y - dir.y * 4.5 * h};
    c.polygon({t,
               {t.x - dir.x * 5 + n.x * 2, t.y - dir.y * 5 + n.y * 2},
               {t.x - dir.x * 5 - n.x * 2, t.y - dir.y * 5 - n.y * 2}},
              colour, colour, 0.5);
  }
}

// Searches along the curves, not just at the joints, so a sag in mid-span counts too. Value, place
// and displacement are all unmagnified. The strict comparison keeps the first of equal maxima: of
// two members that share the joint moving most, the earlier in the model is named.
LargestDisplacement largest_displacement(const Model& model, const std::vector<Axes>& axes,
                                         const LoadCase* load_case, const Deformation& d) {
  LargestDisplacement largest;
  for (std::size_t m = 0; m < model.members.size(); ++m) {
    if (!d.curves.empty()) {
      for (const MovedPoint& p : d.curves[m])
        if (v3::norm(p.u) > largest.value) largest = {v3::norm(p.u), model.members[m].name, p.at, p.u};
      continue;
    }
    // deformed_axis returns positions, so each point's undeformed place is subtracted to get its
    // displacement. With 49 points, i = 24 gives xi = 0.5, the middle of the member.
    const std::vector<Vec3> moved = deformed_axis(model, axes, load_case, d, m, 1.0);
    const Vec3 s = model.joints[static_cast<std::size_t>(model.members[m].from)].xyz;
    const Vec3 e = model.joints[static_cast<std::size_t>(model.members[m].to)].xyz;
    for (std::size_t i = 0; i < moved.size(); ++i) {
      const double xi = static_cast<double>(i) / (moved.size() - 1);
      const Vec3 at = v3::add(s, v3::scale(v3::sub(e, s), xi));
      const double u = v3::norm(v3::sub(moved[i], at));
      if (u > largest.value) largest = {u, model.members[m].name, at, v3::sub(moved[i], at)};
    }
  }
  return largest;
}

double automatic_deformation_scale(const Model& model, const std::vector<Axes>& axes,
                                   const LoadCase* load_case, const Deformation& d) {
  const double largest = largest_displacement(model, axes, load_case, d).value;
  // A frame of size 10 that moves by 0.02 at most gets 0.1 * 10 / 0.02 = 50. One that does not
  // move gets 1, which avoids a division by zero.
  return largest > 0 ? 0.1 * frame_size(model) / largest : 1.0;
}

FrameScene frame_scene(const Model& model, const std::vector<Axes>& axes, const LoadCase* load_case,
                       const Deformation* deformation, const DrawExtras& extras) {
  FrameScene scene{model, axes, load_case, deformation, extras, 0, {}, 0, {}};
  // Has to be set before the deformed points are added to extent below, since they depend on it; 0
  // stands for no deformation.
  scene.magnification =
      deformation
          ? deformation->scale.value_or(automatic_deformation_scale(model, axes, load_case, *deformation))
          : 0;
  // The joints belong to the extent even with a deformed shape, because the undeformed frame is
  // drawn beneath it.
  for (const Joint& j : model.joints) scene.extent.push_back(j.xyz);
  if (deformation) {
    for (std::size_t m = 0; m < model.members.size(); ++m)
      for (const Vec3& p : deformed_axis(model, axes, load_case, *deformation, m, scene.magnification))
        scene.extent.push_back(p);
    // A mode shape's size is arbitrary: its largest translation is not marked.
    if (!deformation->mode_shape) scene.largest = largest_displacement(model, axes, load_case, *deformation);
  }
  scene.diagram_reach = diagram_reach(model);
  if (extras.diagram)
    for (const Vec3& p : diagram_points(*extras.diagram, scene.diagram_reach)) scene.extent.push_back(p);
  return scene;
}

DrawnView draw_view(companion::Picture& picture, const FrameScene& scene, View view, const companion::Box& area,
                    int first_note) {
  const Model& model = scene.model;
  const DrawExtras& extras = scene.extras;
  const Deformation* deformation = scene.deformation;
  Sketch c(picture);
  // The axis triad has a strip of its own at the left; reactions room below.
  const companion::Box frame_area{area.x0 + 36, area.y0, area.x1, area.y1 - (extras.reactions ? 30 : 0)};
  DrawnView drawn{fit(view, scene.extent, scene.magnification, frame_area), {}};
  const PageMapping& layout = drawn.layout;
  if (deformation) require_finite_on_page(view, scene.extent, layout, *deformation);

  for (const Member& m : model.members) {
    const PagePoint a = layout.at(view, model.joints[static_cast<std::size_t>(m.from)].xyz);
    const PagePoint b = layout.at(view, model.joints[static_cast<std::size_t>(m.to)].xyz);
    c.polyline({a, b}, deformation ? UNDEFORMED : MEMBER, deformation ? 0.6 : 1.2);
    c.key_line(a, b);
  }
  if (deformation)
    for (std::size_t m = 0; m < model.members.size(); ++m) {
      std::vector<PagePoint> curve;
      for (const Vec3& p : deformed_axis(model, scene.axes, scene.load_case, *deformation, m, scene.magnification))
        curve.push_back(layout.at(view, p));
      c.key_path(curve);
      c.polyline(curve, DEFORMED, 1.6);
    }
  if (extras.diagram) draw_diagram(c, model, *extras.diagram, scene.diagram_reach, view, layout);
  draw_hinges(c, model, view, layout);
  for (const Support& s : model.supports)
    support_symbol(c, layout.at(view, model.joints[static_cast<std::size_t>(s.joint)].xyz), s);
  // A diagram takes the place of the loads; legend_items follows the same rule and must change
  // together with this line.
  if (scene.load_case && !extras.diagram) draw_loads(c, model, scene.axes, *scene.load_case, view, layout);
  if (extras.reactions) draw_reactions(c, model, *extras.reactions, view, layout);
  draw_joints(c, model, view, layout);
  draw_member_names(c, model, view, layout);
  if (extras.axes)
    draw_member_axes(c, model, extras.member_axes ? *extras.member_axes : scene.axes, view, layout);
  if (scene.largest) {
    // The mark sits on the drawn curve while its label gives the true displacement: 0.02 magnified
    // 50 times is drawn 1 away from the undeformed place, yet the label reads 0.02.
    const PagePoint at =
        layout.at(view, v3::add(scene.largest->at, v3::scale(scene.largest->u, scene.magnification)));
    c.circle(at, 2.2, WHITE, DEFORMED, 1);
    c.label(at, "max " + number(scene.largest->value) + unit(model.units.length), RESULT_VALUE, DEFORMED);
  }
  draw_axis_triad(c, view, {area.x0 + 10, area.y1 - 12});

  // Labels come last, when the lines and symbols of the view are all in the Sketch. Notes are
  // numbered from first_note so that the panels of a sheet go on counting: two notes in the first
  // panel make the second start at 3.
  companion::LabelPlacer placer(area, companion::text_measure(), first_note);
  placer.avoid(companion::Box{area.x0, area.y1 - 34, area.x0 + 34, area.y1});  // the axis triad
  drawn.notes = place_labels(c, placer);
  return drawn;
}

}  // namespace frame_model
