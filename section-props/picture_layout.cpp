#include "section-props/picture_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "companion/canvas/face_cover.h"
#include "companion/canvas/label_placer.h"
#include "companion/section_engine/curve.h"

namespace section_props {
namespace {

constexpr double kMargin = 8, kLabelSize = 7, kTickSize = 7, kCaptionSize = 7.5;

std::string number_text(double v, int digits = 4) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*g", digits, v);
  return text;
}

std::string symbol(PictureField f) {
  switch (f) {
    case PictureField::sigma: return "σ";
    case PictureField::von_mises: return "σv";
    case PictureField::tau:
    case PictureField::torque_shear: break;
  }
  return "τ";
}

// "τmax", "σmax", "σv,max".
std::string peak_name(PictureField f) { return symbol(f) + (f == PictureField::von_mises ? ",max" : "max"); }

TextItem text_at(const std::string& text, double x, double baseline, double size, const TextMeasure& measure) {
  return companion::text_from(text, x, baseline, size, measure);
}

// The section's box, from its mesh (which covers it).
Box section_box(const engine::Mesh& mesh) {
  Box b{1e300, 1e300, -1e300, -1e300};
  for (const Point& p : mesh.nodes) b = {std::min(b.x0, p.y), std::min(b.y0, p.z), std::max(b.x1, p.y), std::max(b.y1, p.z)};
  return b;
}

void place_section(PictureLayout& l, const engine::Mesh& mesh) {
  const Box b = section_box(mesh);
  const double w = std::max(b.x1 - b.x0, 1e-9), h = std::max(b.y1 - b.y0, 1e-9);
  // Room for the principal axes a tenth of the size beyond the section.
  const double room = 1.0 + 0.25 * std::max(w, h) / std::min(w, h);
  l.points_per_mm = std::min((l.plot.x1 - l.plot.x0) / (w * std::min(room, 1.25)),
                             (l.plot.y1 - l.plot.y0) / (h * std::min(room, 1.25)));
  l.origin_mm = {b.x0, b.y0};
  l.origin_page = {(l.plot.x0 + l.plot.x1) / 2 - w * l.points_per_mm / 2,
                   (l.plot.y0 + l.plot.y1) / 2 + h * l.points_per_mm / 2};
}

// The field's value at node i, MPa.
double field_value(const PictureLayout& l, const SectionProperties& p, std::size_t i) {
  const engine::StressField& f = p.governing_field;
  switch (l.shows) {
    case PictureField::sigma: return f.sigma[i];
    case PictureField::tau: return std::hypot(f.tau[i].y, f.tau[i].z);
    case PictureField::von_mises: return f.von_mises[i];
    case PictureField::torque_shear: break;
  }
  return std::hypot(p.stress_per_torque[i].y, p.stress_per_torque[i].z) * std::abs(per_newton_metre(1.0) * l.torque_Nm);
}

// The largest value the picture marks, MPa, and whether it lies at a sharp corner.
engine::StressPeak marked_peak(const PictureLayout& l, const SectionProperties& p) {
  if (l.shows == PictureField::torque_shear) {
    engine::StressPeak peak;
    peak.value = per_newton_metre(p.tau_per_torque) * std::abs(l.torque_Nm);
    peak.at = p.tau_at;
    peak.at_sharp_corner = p.at_sharp_corner;
    return peak;
  }
  const engine::PeakStresses& s = p.stresses[p.governing].section;
  return l.shows == PictureField::sigma ? s.normal : l.shows == PictureField::tau ? s.shear : s.von_mises;
}

// The field on the page; a six-node triangle drawn as its four corner and
// middle triangles (v0 m01 m20, m01 v1 m12, m20 m12 v2, m01 m12 m20).
void place_field(PictureLayout& l, const SectionProperties& p) {
  companion::ColourField& f = l.field;
  f.plot = l.plot;
  for (std::size_t i = 0; i < p.mesh.nodes.size(); ++i) {
    f.nodes.push_back(to_page(l, p.mesh.nodes[i]));
    f.values.push_back(field_value(l, p, i));
  }
  for (const auto& e : p.mesh.elements) {
    if (p.mesh.order == 1) {
      f.triangles.push_back({e[0], e[1], e[2]});
      continue;
    }
    f.triangles.push_back({e[0], e[3], e[5]});
    f.triangles.push_back({e[3], e[1], e[4]});
    f.triangles.push_back({e[5], e[4], e[2]});
    f.triangles.push_back({e[3], e[4], e[5]});
  }
  // A size of stress has its scale from 0; the signed sigma its own range.
  f.min = l.shows == PictureField::sigma ? *std::min_element(f.values.begin(), f.values.end()) : 0;
  f.max = *std::max_element(f.values.begin(), f.values.end());
  // At a sharp corner the peak is unbounded and would leave the rest of the
  // section in one colour: the scale ends at the 99th percentile instead.
  if (l.shows != PictureField::sigma && marked_peak(l, p).at_sharp_corner) {
    std::vector<double> sorted = f.values;
    const auto at = sorted.begin() + static_cast<long>(0.99 * (sorted.size() - 1));
    std::nth_element(sorted.begin(), at, sorted.end());
    l.scale_capped = *at < f.max;
    f.max = std::max(*at, f.min);
  }
}

// Each loop as a closed path; arcs drawn with a point every 3.75 degrees.
void place_outline(PictureLayout& l, const engine::Section& s) {
  for (const engine::LoopId id : engine::all_loops(s)) {
    std::vector<PagePoint> path;
    for (const engine::Curve& c : engine::loop_curves(engine::loop_of(s, id))) {
      const int n = c.is_line() ? 1 : std::max(2, static_cast<int>(std::ceil(std::abs(c.t1 - c.t0) / (std::numbers::pi / 48))));
      for (int k = 0; k < n; ++k) path.push_back(to_page(l, c.at(c.t0 + (c.t1 - c.t0) * k / n)));
    }
    if (!path.empty()) path.push_back(path.front());
    l.outline.push_back(path);
  }
}

// The segment from-to cut to the part inside the box (Liang-Barsky: the
// parameter range where x0 <= x(t) <= x1 and y0 <= y(t) <= y1).
void clip_to(const Box& box, PagePoint& from, PagePoint& to) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {from.x - box.x0, box.x1 - from.x, from.y - box.y0, box.y1 - from.y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) continue;
    const double t = q[k] / p[k];
    if (p[k] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) t1 = t0;
  to = {from.x + t1 * dx, from.y + t1 * dy};
  from = {from.x + t0 * dx, from.y + t0 * dy};
}

// The angle of axis 1 from y: a composite's of its modulus-weighted
// moments, alpha = atan2(-2 Iyz*, Iy* - Iz*) / 2, as the plain ones give it.
double principal_angle(const SectionProperties& p) {
  if (!p.modulus_weighted) return p.geometry.principal_angle;
  const engine::TransformedProperties& t = p.modulus_weighted->transformed;
  return 0.5 * std::atan2(-2.0 * t.Iyz, t.Iy - t.Iz);
}

// Axis 1 at the principal angle from y through the centroid, axis 2 square
// to it, each across the section and a tenth of its size beyond.
void place_axes(PictureLayout& l, const SectionProperties& p, companion::LabelPlacer& placer) {
  const Box b = section_box(p.mesh);
  const double beyond = 0.1 * std::max(b.x1 - b.x0, b.y1 - b.y0);
  const Point c = axes_origin(p);
  for (int axis = 0; axis < 2; ++axis) {
    const double t = principal_angle(p) + axis * std::numbers::pi / 2;
    const Point d{std::cos(t), std::sin(t)};
    double lo = 0, hi = 0;
    for (const Point& q : p.mesh.nodes) {
      const double s = (q.y - c.y) * d.y + (q.z - c.z) * d.z;
      lo = std::min(lo, s), hi = std::max(hi, s);
    }
    lo -= beyond, hi += beyond;
    PagePoint from = to_page(l, {c.y + lo * d.y, c.z + lo * d.z});
    PagePoint to = to_page(l, {c.y + hi * d.y, c.z + hi * d.z});
    clip_to(l.plot, from, to);
    l.principal_axes.push_back({from, to});
  }
  for (const auto& axis : l.principal_axes) placer.avoid(companion::Segment{axis[0], axis[1]});
  const auto labels = placer.place_beside({{l.principal_axes[0][1], "1"}, {l.principal_axes[1][1], "2"}}, kLabelSize + 1);
  for (const companion::PlacedLabel& label : labels) l.axis_labels.push_back(label.text);
}

// C and S share one label when their marks are closer than 10 points; the
// peak's label keeps off the face.
void place_points(PictureLayout& l, const SectionProperties& p, companion::LabelPlacer& placer) {
  l.centroid = to_page(l, axes_origin(p));
  l.shear_centre = to_page(l, p.shear_centre);
  const engine::StressPeak peak = marked_peak(l, p);
  l.peak = to_page(l, peak.at);
  for (const PagePoint& q : {l.centroid, l.shear_centre, l.peak})
    placer.avoid(Box{q.x - 4.5, q.y - 4.5, q.x + 4.5, q.y + 4.5});
  const auto points = placer.place_beside({{l.centroid, "C"}, {l.shear_centre, "S"}}, kLabelSize + 1, 10);
  l.centroid_label = points.front().text;
  if (points.size() > 1) l.shear_centre_label = points.back().text;
  std::vector<companion::Segment> outline;
  for (const auto& path : l.outline)
    for (std::size_t i = 1; i < path.size(); ++i) outline.push_back({path[i - 1], path[i]});
  const auto off_face = [&](const Box& box) {
    return companion::covers_face(l.field.nodes, l.field.triangles, outline, box);
  };
  const std::string text = peak_name(l.shows) + " " + number_text(peak.value) + " MPa" +
                           (peak.at_sharp_corner ? " (sharp corner)" : "");
  l.peak_label = placer.place_beside({{l.peak, text}}, kLabelSize, 0.5, off_face).front().text;
}

// The neutral axis across the plot, from the governing set's sigma = 0.
void place_neutral_axis(PictureLayout& l, const SectionProperties& p, companion::LabelPlacer& placer) {
  if (l.shows != PictureField::sigma) return;
  const engine::NeutralAxis& a = p.stresses[p.governing].neutral_axis;
  if (!a.exists) return;
  const double reach = 2.0 * (l.plot.x1 - l.plot.x0 + l.plot.y1 - l.plot.y0) / l.points_per_mm;
  PagePoint from = to_page(l, {a.point.y - reach * a.direction.y, a.point.z - reach * a.direction.z});
  PagePoint to = to_page(l, {a.point.y + reach * a.direction.y, a.point.z + reach * a.direction.z});
  clip_to(l.plot, from, to);
  l.neutral_axis = {from, to};
  placer.avoid(companion::Segment{from, to});
  l.neutral_axis_label = placer.place_beside({{to, "σ = 0"}}, kLabelSize).front().text;
}

// "N = 1000 N, My = 25 N·m", the actions of a set other than 0.
std::string actions_text(const engine::Actions& a) {
  const std::pair<const char*, double> forces[] = {{"N", a.N}, {"Vy", a.Vy}, {"Vz", a.Vz}};
  const std::pair<const char*, double> moments[] = {{"T", a.T}, {"My", a.My}, {"Mz", a.Mz}};
  std::string s;
  for (const auto& [name, v] : forces)
    if (v != 0) s += (s.empty() ? "" : ", ") + std::string(name) + " = " + number_text(v, 6) + " N";
  for (const auto& [name, v] : moments)
    if (v != 0) s += (s.empty() ? "" : ", ") + std::string(name) + " = " + number_text(v, 6) + " N·m";
  return s.empty() ? "no actions" : s;
}

const char* field_words(PictureField f) {
  switch (f) {
    case PictureField::sigma: return "normal stress σ";
    case PictureField::tau: return "shear stress |τ|";
    case PictureField::von_mises: return "von Mises stress σv";
    case PictureField::torque_shear: break;
  }
  return "shear stress τ of the torque T";
}

void place_colour_bar(PictureLayout& l, double top, double bottom, const TextMeasure& measure) {
  // At the page's right, past the plot that the axes cross.
  const double x0 = l.width - kMargin - 40;
  l.colour_bar = {x0, top, x0 + 9, bottom};
  const double range = l.field.max - l.field.min;
  for (int k = 0; k <= 4; ++k) {
    double v = l.field.min + range * k / 4;
    if (std::abs(v) < 1e-6 * std::abs(l.field.max)) v = 0;
    const double y = l.colour_bar.y1 - (l.colour_bar.y1 - l.colour_bar.y0) * k / 4;
    const std::string label = (k == 4 && l.scale_capped ? "≥ " : "") + number_text(v);
    l.colour_ticks.push_back(text_at(label, l.colour_bar.x1 + 4, y + 0.26 * kTickSize, kTickSize, measure));
  }
  l.colour_title = text_at(symbol(l.shows) + ", MPa", l.colour_bar.x0, l.colour_bar.y0 - 10, kTickSize + 0.5, measure);
}

// The caption's lines: the name and what the colours show, the figures,
// the key.
std::vector<companion::CaptionLine> caption_lines(const PictureLayout& l, const SectionProperties& p,
                                                  double torque_Nm) {
  const std::string figures = "J = " + number_text(p.J, 6) + " mm⁴;  Iw = " + number_text(p.Iw, 6) +
                              " mm⁶;  A = " + number_text(p.geometry.area, 6) + " mm²;  ";
  const engine::StressPeak peak = marked_peak(l, p);
  const std::string key = "C the centroid, S the shear centre, 1 and 2 the principal axes (I1 about 1)";
  if (l.shows == PictureField::torque_shear)
    return {{"Shear stress τ of " + p.name + " under the torque T = " + number_text(torque_Nm, 6) + " N·m", true},
            {figures + "τmax = " + number_text(peak.value) + " MPa."},
            {"Colour: τ in MPa from 0;  " + key + ";  axes of the section y right, z up."}};
  const engine::Actions& set = p.action_sets[p.governing];
  const char* from = l.shows == PictureField::sigma ? "" : " from 0";
  std::string words = field_words(l.shows);
  words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
  return {{words + " of " + p.name + " under " +
               (p.action_sets.size() > 1 ? "the governing set " + set.name + ": " : "") + actions_text(set),
           true},
          {figures + peak_name(l.shows) + " = " + number_text(peak.value) + " MPa."},
          {std::string("Colour: ") + symbol(l.shows) + " in MPa" + from + ";  " + key +
           (l.neutral_axis.empty() ? "" : ", σ = 0 the neutral axis") + ";  axes of the section y right, z up."}};
}

}  // namespace

PagePoint to_page(const PictureLayout& l, const Point& p) {
  return {l.origin_page.x + (p.y - l.origin_mm.y) * l.points_per_mm,
          l.origin_page.y - (p.z - l.origin_mm.z) * l.points_per_mm};
}

PictureField field_named(const std::string& name) {
  if (name == "sigma") return PictureField::sigma;
  if (name == "tau") return PictureField::tau;
  if (name == "vonmises") return PictureField::von_mises;
  return PictureField::torque_shear;
}

PictureLayout layout_picture(const SectionProperties& p, double torque_Nm, const TextMeasure& measure,
                             PictureField shows, const companion::PageSize& size) {
  PictureLayout l;
  l.shows = p.stresses.empty() ? PictureField::torque_shear : shows;
  const companion::Page page = companion::report_page(size);
  l.width = page.width;
  l.height = page.height;
  l.title = p.name;
  l.torque_Nm = torque_Nm;
  if (marked_peak(l, p).at_sharp_corner && l.shows != PictureField::sigma)
    l.warning = "Warning: " + peak_name(l.shows) +
                " lies at a sharp re-entrant corner, where the stress is unbounded: not a design value; round "
                "the corner with a fillet. The colour scale ends at the 99th percentile.";
  // The caption's height first (its words do not depend on the layout but
  // for the neutral axis named in the key, one line at most).
  std::vector<companion::CaptionLine> lines = caption_lines(l, p, torque_Nm);
  if (l.shows == PictureField::sigma) lines.back().text += ", σ = 0 the neutral axis";
  if (l.warning) lines.push_back({*l.warning, false, true});
  const double bottom =
      companion::layout_caption(lines, kMargin, l.width - kMargin, l.height - kMargin, kCaptionSize, measure).box.y0 - 8;
  l.plot = {kMargin + 10, kMargin + 14, l.width - kMargin - 90, bottom - 4};
  place_section(l, p.mesh);
  place_field(l, p);
  place_outline(l, p.outline);
  companion::LabelPlacer placer({kMargin, kMargin, l.width - kMargin - 50, bottom}, measure);
  for (const auto& path : l.outline)
    for (std::size_t i = 1; i < path.size(); ++i) placer.avoid(companion::Segment{path[i - 1], path[i]});
  place_axes(l, p, placer);
  place_neutral_axis(l, p, placer);
  place_points(l, p, placer);
  place_colour_bar(l, kMargin + 20, bottom - 6, measure);
  lines = caption_lines(l, p, torque_Nm);
  if (l.warning) lines.push_back({*l.warning, false, true});
  l.caption = companion::layout_caption(lines, kMargin, l.width - kMargin, l.height - kMargin, kCaptionSize, measure);
  return l;
}

}  // namespace section_props
