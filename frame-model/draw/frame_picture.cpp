#include "frame-model/draw/frame_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "companion/error.h"
#include "frame-model/deck/fixed_end.h"
#include "frame-model/draw/deflected_shape.h"
#include "frame-model/model/vec3.h"

namespace frame_model {
namespace {

using companion::Align;
using companion::Rgba;

// The picture's marks, added in drawing order.
class Sketch {
 public:
  explicit Sketch(companion::Picture& picture) : marks_(picture.marks) {}

  void polyline(std::vector<PagePoint> points, Rgba colour, double line_width) {
    marks_.push_back(companion::Lines{{std::move(points)}, colour, line_width});
  }
  void polygon(std::vector<PagePoint> points, Rgba fill, Rgba stroke, double line_width) {
    marks_.push_back(companion::Polygon{std::move(points), fill, stroke, line_width});
  }
  void circle(PagePoint centre, double radius, Rgba fill, Rgba stroke, double line_width) {
    marks_.push_back(companion::Circle{centre, radius, fill, stroke, line_width});
  }
  // Text with its baseline at `at.y`, aligned on `at.x`, kept whole on the page.
  void text(PagePoint at, std::string utf8, double size, Rgba colour, Align align = Align::left,
            bool bold = false) {
    marks_.push_back(companion::Text{at, std::move(utf8), size, colour, align, bold, true});
  }

 private:
  std::vector<companion::Mark>& marks_;
};

constexpr double PAGE_WIDTH = 1000, PAGE_HEIGHT = 720;
constexpr double MARGIN = 140, TITLE_BAND = 60, LEGEND_BAND = 50;
constexpr int CURVE_SEGMENTS = 48;

constexpr Rgba MEMBER{0.25, 0.25, 0.25}, UNDEFORMED{0.6, 0.6, 0.6}, DEFORMED{0.85, 0.1, 0.1};
constexpr Rgba JOINT{0, 0, 0}, MEMBER_LABEL{0.1, 0.3, 0.7}, SUPPORT{0.1, 0.5, 0.2};
constexpr Rgba FORCE{0.8, 0.45, 0.0}, MOMENT{0.6, 0.2, 0.7}, WHITE{1, 1, 1}, TEXT{0.1, 0.1, 0.1};

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

std::string unit(const std::string& u) { return u.empty() ? "" : " " + u; }

double frame_size(const Model& model) {
  Vec3 lo = model.joints.front().xyz, hi = lo;
  for (const Joint& j : model.joints)
    for (std::size_t c = 0; c < 3; ++c) lo[c] = std::min(lo[c], j.xyz[c]), hi[c] = std::max(hi[c], j.xyz[c]);
  const double size = v3::norm(v3::sub(hi, lo));
  return size > 0 ? size : 1.0;
}

// Page direction (unit, y down) of a model direction, and its length on the
// page per unit of model length.
std::pair<PagePoint, double> page_direction(View view, const Vec3& d) {
  const PagePoint p = project(view, d);
  const double n = std::hypot(p.x, p.y);
  if (n < 1e-9) return {{0, 0}, 0};
  return {{p.x / n, -p.y / n}, n};
}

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

void arrow(Sketch& c, PagePoint tip, PagePoint dir, double length, Rgba colour, bool double_head = false) {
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

void support_symbol(Sketch& c, PagePoint at, const std::array<bool, 6>& fixed) {
  const bool all = std::all_of(fixed.begin(), fixed.end(), [](bool f) { return f; });
  const bool pinned = fixed[0] && fixed[1] && fixed[2] && !fixed[3] && !fixed[4] && !fixed[5];
  if (all) {
    c.polygon({{at.x - 9, at.y + 4}, {at.x + 9, at.y + 4}, {at.x + 9, at.y + 12}, {at.x - 9, at.y + 12}},
              SUPPORT, SUPPORT, 1);
    c.polyline({{at.x, at.y}, {at.x, at.y + 4}}, SUPPORT, 2);
    return;
  }
  c.polygon({at, {at.x - 9, at.y + 14}, {at.x + 9, at.y + 14}}, pinned ? SUPPORT : WHITE, SUPPORT, 1.5);
  if (!pinned) {
    std::string held;
    for (std::size_t k = 0; k < 6; ++k)
      if (fixed[k]) held += (held.empty() ? "" : " ") + std::string(COMPONENT_NAMES[k]);
    c.text({at.x, at.y + 27}, held, 11, SUPPORT, Align::centre);
  }
}

void draw_loads(Sketch& c, const Model& model, const std::vector<Axes>& axes, const LoadCase& load_case,
                View view, const PageMapping& layout) {
  double largest = 0;
  for (const JointLoad& l : load_case.loads) largest = std::max(largest, v3::norm(l.F));
  for (const JointLoad& l : load_case.loads) {
    const PagePoint at = layout.at(view, model.joints[static_cast<std::size_t>(l.joint)].xyz);
    const double F = v3::norm(l.F), M = v3::norm(l.M);
    if (F > 0) {
      const auto [dir, seen] = page_direction(view, l.F);
      const double length = 25 + 35 * F / largest;
      if (seen > 0.05 * F) {
        arrow(c, {at.x - dir.x * 6, at.y - dir.y * 6}, dir, length, FORCE);
        c.text({at.x - dir.x * (length + 12), at.y - dir.y * (length + 12) + 4},
               number(F) + unit(model.units.force), 12, FORCE,
               dir.x > 0.3 ? Align::right : (dir.x < -0.3 ? Align::left : Align::centre));
      } else {
        c.circle(at, 10, WHITE, FORCE, 1.5);
        c.text({at.x + 14, at.y + 16}, number(F) + unit(model.units.force) + " (across the page)", 12, FORCE);
      }
    }
    if (M > 0) {
      const auto [dir, seen] = page_direction(view, l.M);
      const PagePoint d = seen > 0.05 * M ? dir : PagePoint{0.7071, -0.7071};
      arrow(c, {at.x - d.x * 8, at.y - d.y * 8}, d, 40, MOMENT, true);
      const std::string mu = model.units.force.empty() || model.units.length.empty()
                                 ? ""
                                 : " " + model.units.force + "·" + model.units.length;
      c.text({at.x - d.x * 54, at.y - d.y * 54}, "M " + number(M) + mu, 12, MOMENT, Align::centre);
    }
  }
  for (const MemberLoad& l : load_case.member_loads) {
    const Member& m = model.members[static_cast<std::size_t>(l.member)];
    const Axes& a = axes[static_cast<std::size_t>(l.member)];
    const Vec3 w = v3::to_global(a.row, local_load(l, a));
    const auto [dir, seen] = page_direction(view, w);
    if (seen < 0.05 * v3::norm(w) || v3::norm(w) == 0) continue;
    const Vec3 s = model.joints[static_cast<std::size_t>(m.from)].xyz,
               e = model.joints[static_cast<std::size_t>(m.to)].xyz;
    std::vector<PagePoint> tails;
    for (int i = 0; i <= 6; ++i) {
      const PagePoint p = layout.at(view, v3::add(s, v3::scale(v3::sub(e, s), i / 6.0)));
      const PagePoint tip{p.x - dir.x * 4, p.y - dir.y * 4};
      arrow(c, tip, dir, 24, FORCE);
      tails.push_back({tip.x - dir.x * 24, tip.y - dir.y * 24});
    }
    c.polyline(tails, FORCE, 1.2);
    const PagePoint mid = tails[3];
    const std::string per = model.units.force.empty() || model.units.length.empty()
                                ? ""
                                : " " + model.units.force + "/" + model.units.length;
    c.text({mid.x - dir.x * 10, mid.y - dir.y * 10 - 2}, "w " + number(v3::norm(w)) + per, 12, FORCE,
           Align::centre);
  }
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
  const Member& member = model.members[m];
  const Vec3 s = model.joints[static_cast<std::size_t>(member.from)].xyz;
  const double l = v3::norm(v3::sub(model.joints[static_cast<std::size_t>(member.to)].xyz, s));
  return deflected_member(s, axes[m], l, d.member_u[m], bending_of(model, axes, load_case, m), scale,
                          CURVE_SEGMENTS);
}

void draw_title(Sketch& c, const Model& model, View view, const LoadCase* load_case) {
  c.text({24, 32}, model.title.empty() ? "Frame" : model.title, 18, TEXT, Align::left, true);
  std::string sub = std::string("view ") + view_name(view);
  if (load_case) sub += ", load case \"" + load_case->name + "\"";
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

PagePoint PageMapping::at(View view, const Vec3& p) const {
  const PagePoint q = project(view, p);
  return {origin.x + scale * q.x, origin.y - scale * q.y};
}

LargestDisplacement largest_displacement(const Model& model, const std::vector<Axes>& axes,
                                         const LoadCase* load_case, const Deformation& d) {
  LargestDisplacement largest;
  for (std::size_t m = 0; m < model.members.size(); ++m) {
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
                        const Deformation* deformation, View view) {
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
  const PageMapping layout = fit(view, extent, magnification);
  if (deformation) require_finite_on_page(view, extent, layout, *deformation);

  FramePicture picture{{{PAGE_WIDTH, PAGE_HEIGHT, WHITE, 1, false, true}, {}, "", ""}, layout};
  Sketch c(picture.picture);
  draw_title(c, model, view, load_case);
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
  draw_hinges(c, model, view, layout);
  for (const Support& s : model.supports)
    support_symbol(c, layout.at(view, model.joints[static_cast<std::size_t>(s.joint)].xyz), s.fixed);
  if (load_case) draw_loads(c, model, axes, *load_case, view, layout);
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
  draw_axis_triad(c, view);
  std::string legend = "members grey (o: hinge), joints black, supports green, loads orange";
  if (deformation) {
    const LargestDisplacement largest = largest_displacement(model, axes, load_case, *deformation);
    legend = "deformed shape (red), displacements x " + number(magnification) + "; largest " +
             number(largest.value) + unit(model.units.length) + " (member " + largest.member + ")";
  }
  c.text({PAGE_WIDTH / 2, PAGE_HEIGHT - 20}, legend, 13, TEXT, Align::centre);
  return picture;
}

}  // namespace frame_model
