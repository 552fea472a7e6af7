#include "frame-model/draw/frame_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "companion/canvas/cairo_canvas.h"
#include "companion/canvas/caption.h"
#include "companion/error.h"
#include "frame-model/deck/fixed_end.h"
#include "frame-model/draw/deflected_shape.h"
#include "frame-model/draw/marks.h"
#include "frame-model/draw/page_geometry.h"
#include "frame-model/draw/sketch.h"
#include "frame-model/model/vec3.h"

namespace frame_model {
namespace {

constexpr double MARGIN = 10, CAPTION_SIZE = 7.5, LEGEND_HEIGHT = 12;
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
  const double w = (area.x1 - area.x0) * 5 / 6, h = (area.y1 - area.y0) * 5 / 6;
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
  const double cx = (area.x0 + area.x1) / 2, cy = (area.y0 + area.y1) / 2;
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
  if (!springs.empty()) held += (held.empty() ? "" : "; ") + std::string("spring ") + springs;
  c.label({at.x, at.y + 8}, held, SUPPORT_TEXT, SUPPORT);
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

// What the caption says: the model, the view and the load set; the deformed
// shape's scale and largest move; the diagram; the units and the marks.
std::vector<companion::CaptionLine> caption_lines(const Model& model, View view, const LoadCase* load_case,
                                                  const DrawExtras& extras, const std::string& shape,
                                                  const std::string& diagram) {
  std::string head = (model.title.empty() ? std::string("Frame") : model.title) + ": view " + view_name(view);
  if (!extras.set_name.empty())
    head += ", " + extras.set_name;
  else if (load_case)
    head += ", load case \"" + load_case->name + "\"";
  std::vector<companion::CaptionLine> lines{{head, true}};
  if (!shape.empty()) lines.push_back({shape});
  if (!diagram.empty()) lines.push_back({diagram});
  std::string key;
  if (!model.units.force.empty() || !model.units.length.empty())
    key = "Units: force " + model.units.force + ", length " + model.units.length + ". ";
  key += "Members with their names (o: a hinge), joints as dots; a circle with a dot or a cross: a load or "
         "axis towards or away from the viewer.";
  if (extras.axes) key += " Member axes: y' green, z' blue.";
  lines.push_back({key});
  return lines;
}

void draw_axis_triad(Sketch& c, View view, PagePoint o) {
  const char* names[] = {"X", "Y", "Z"};
  for (int k = 0; k < 3; ++k) {
    Vec3 d{};
    d[static_cast<std::size_t>(k)] = 1;
    const auto [dir, seen] = page_direction(view, d);
    if (seen < 0.1) continue;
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
    if (len < 16) continue;
    const PagePoint d{(b.x - a.x) / len, (b.y - a.y) / len};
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

// A row of samples with their meaning above the caption: each part's line
// style and colour, so that no meaning rests on colour alone.
struct LegendItem {
  enum Kind { line, arrow_sample, support, band } kind;
  Rgba colour;
  double width;
  std::string text;
};

companion::Box draw_legend(Sketch& c, const std::vector<LegendItem>& items, double x, double baseline,
                           const companion::TextMeasure& measure) {
  const companion::Box box{x, baseline - LEGEND_HEIGHT + 2, x, baseline + 2};
  double at = x;
  for (const LegendItem& item : items) {
    const double mid = baseline - 2.5;
    switch (item.kind) {
      case LegendItem::line: c.polyline({{at, mid}, {at + 16, mid}}, item.colour, item.width); break;
      case LegendItem::arrow_sample: arrow(c, {at + 16, mid}, {1, 0}, 16, item.colour); break;
      case LegendItem::support:
        c.polygon({{at + 8, mid - 3}, {at + 4, mid + 3}, {at + 12, mid + 3}}, item.colour, item.colour, 0.6);
        break;
      case LegendItem::band:
        c.polygon({{at, mid + 3}, {at + 16, mid + 3}, {at + 16, mid - 3}}, DIAGRAM_FILL, item.colour, 0.6);
        break;
    }
    c.text({at + 19, baseline}, item.text, LABEL_SIZE, TEXT);
    at += 19 + measure(item.text, LABEL_SIZE) + 10;
  }
  return {box.x0, box.y0, at, box.y1};
}

}  // namespace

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

LargestDisplacement largest_displacement(const Model& model, const std::vector<Axes>& axes,
                                         const LoadCase* load_case, const Deformation& d) {
  LargestDisplacement largest;
  for (std::size_t m = 0; m < model.members.size(); ++m) {
    if (!d.curves.empty()) {
      for (const MovedPoint& p : d.curves[m])
        if (v3::norm(p.u) > largest.value) largest = {v3::norm(p.u), model.members[m].name, p.at, p.u};
      continue;
    }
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

  const companion::TextMeasure measure = companion::text_measure();
  const companion::Page page = companion::report_page(extras.page);
  std::string shape;
  std::optional<LargestDisplacement> largest;
  if (deformation) {
    largest = largest_displacement(model, axes, load_case, *deformation);
    shape = "Deformed shape (solid): displacements x " + number(magnification) + "; largest " +
            number(largest->value) + unit(model.units.length) + " (member " + largest->member + "), marked.";
  }
  // The diagram's words (its least and greatest values) do not depend on
  // where it lands: taken from a scratch drawing, for the caption's height.
  std::string diagram_text;
  if (extras.diagram) {
    companion::Picture scratch;
    Sketch s(scratch);
    diagram_text = draw_diagram(s, model, *extras.diagram, reach, view, PageMapping{}) + ".";
  }
  std::vector<std::string> notes;
  for (int pass = 0;; ++pass) {
    FramePicture picture{{page, {}, "", ""}, {}, {}};
    picture.picture.page.finest_edges = true;
    Sketch c(picture.picture);
    std::vector<companion::CaptionLine> lines =
        caption_lines(model, view, load_case, extras, shape, diagram_text);
    for (const std::string& note : notes) lines.push_back({"Note: " + note});
    const companion::Caption probe =
        companion::layout_caption(lines, MARGIN, page.width - MARGIN, page.height - MARGIN, CAPTION_SIZE, measure);
    const double legend_baseline = probe.box.y0 - 6;
    const companion::Box area{MARGIN, MARGIN, page.width - MARGIN, legend_baseline - LEGEND_HEIGHT - 4};
    // The axis triad has a strip of its own at the left; reactions room below.
    const companion::Box frame_area{area.x0 + 36, area.y0, area.x1, area.y1 - (extras.reactions ? 30 : 0)};
    const PageMapping layout = fit(view, extent, magnification, frame_area);
    picture.layout = layout;
    if (deformation) require_finite_on_page(view, extent, layout, *deformation);

    for (const Member& m : model.members) {
      const PagePoint a = layout.at(view, model.joints[static_cast<std::size_t>(m.from)].xyz);
      const PagePoint b = layout.at(view, model.joints[static_cast<std::size_t>(m.to)].xyz);
      c.polyline({a, b}, deformation ? UNDEFORMED : MEMBER, deformation ? 0.6 : 1.2);
      c.key_line(a, b);
    }
    if (deformation)
      for (std::size_t m = 0; m < model.members.size(); ++m) {
        std::vector<PagePoint> curve;
        for (const Vec3& p : deformed_axis(model, axes, load_case, *deformation, m, magnification))
          curve.push_back(layout.at(view, p));
        c.key_path(curve);
        c.polyline(curve, DEFORMED, 1.6);
      }
    if (extras.diagram) draw_diagram(c, model, *extras.diagram, reach, view, layout);
    draw_hinges(c, model, view, layout);
    for (const Support& s : model.supports)
      support_symbol(c, layout.at(view, model.joints[static_cast<std::size_t>(s.joint)].xyz), s);
    if (load_case && !extras.diagram) draw_loads(c, model, axes, *load_case, view, layout);
    if (extras.reactions) draw_reactions(c, model, *extras.reactions, view, layout);
    draw_joints(c, model, view, layout);
    draw_member_names(c, model, view, layout);
    if (extras.axes) draw_member_axes(c, model, extras.member_axes ? *extras.member_axes : axes, view, layout);
    if (largest) {
      const PagePoint at = layout.at(view, v3::add(largest->at, v3::scale(largest->u, magnification)));
      c.circle(at, 2.2, WHITE, DEFORMED, 1);
      c.label(at, "max " + number(largest->value) + unit(model.units.length), RESULT_VALUE, DEFORMED);
    }
    draw_axis_triad(c, view, {area.x0 + 10, area.y1 - 12});

    companion::LabelPlacer placer(area, measure);
    placer.avoid(companion::Box{area.x0, area.y1 - 34, area.x0 + 34, area.y1});  // the axis triad
    const std::vector<std::string> unplaced = place_labels(c, placer);
    if (!unplaced.empty() && pass == 0) {
      notes = unplaced;
      continue;
    }

    std::vector<LegendItem> legend;
    if (deformation) {
      legend.push_back({LegendItem::line, UNDEFORMED, 0.6, "undeformed"});
      legend.push_back({LegendItem::line, DEFORMED, 1.6, "deformed x " + number(magnification)});
    } else {
      legend.push_back({LegendItem::line, MEMBER, 1.2, "members"});
    }
    if (load_case && !extras.diagram) legend.push_back({LegendItem::arrow_sample, FORCE, 0.9, "loads"});
    if (!model.supports.empty()) legend.push_back({LegendItem::support, SUPPORT, 0.8, "supports"});
    if (extras.reactions) legend.push_back({LegendItem::arrow_sample, SUPPORT, 0.9, "reactions (R)"});
    if (extras.diagram) legend.push_back({LegendItem::band, DIAGRAM, 0.9, extras.diagram->quantity});
    picture.legend = draw_legend(c, legend, MARGIN, legend_baseline, measure);

    lines = caption_lines(model, view, load_case, extras, shape, diagram_text);
    for (const std::string& note : unplaced) lines.push_back({"Note: " + note});
    const companion::Caption caption =
        companion::layout_caption(lines, MARGIN, page.width - MARGIN, page.height - MARGIN, CAPTION_SIZE, measure);
    companion::append_caption(picture.picture.marks, caption);
    picture.picture.title = lines.front().text;
    return picture;
  }
}

}  // namespace frame_model
