#include "section-results/picture_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "companion/mesh_geometry.h"

namespace section_results {
namespace {

constexpr double kPageWidth = 960, kPageHeight = 680;
constexpr double kLabelSize = 9, kTickSize = 9, kTitleSize = 13;
constexpr double kLabelMargin = 2;

// `digits` significant digits, without an exponent below a million.
std::string number_text(double v, int digits = 4) {
  char text[48];
  const double a = std::abs(v);
  if (a < 1e-12) return "0";
  if (a >= 1e6 || a < 1e-3) {
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    return text;
  }
  const int decimals = std::max(0, digits - 1 - static_cast<int>(std::floor(std::log10(a))));
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  std::string t = text;
  if (t.find('.') != std::string::npos) {
    t.erase(t.find_last_not_of('0') + 1);
    if (t.back() == '.') t.pop_back();
  }
  return t;
}

// A round step (1, 2, 2.5 or 5 times a power of ten) not below `rough`;
// 0 when there is none (rough not positive, or beyond the range).
double round_step(double rough) {
  if (!(rough > 0) || !std::isfinite(rough)) return 0;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  if (!(power > 0) || !std::isfinite(power)) return 0;
  for (double f : {1.0, 2.0, 2.5, 5.0})
    if (f * power >= rough) return f * power;
  return 10 * power;
}

// The multiples of `step` from lo to hi (both included), none when there
// would be more than `most` or the numbers are not usable.
std::vector<double> multiples_between(double lo, double hi, double step, int most) {
  std::vector<double> values;
  if (!(step > 0) || !std::isfinite(lo) || !std::isfinite(hi)) return values;
  const double first = std::ceil(lo / step - 1e-9), last = std::floor(hi / step + 1e-9);
  if (!(last - first < most)) return values;
  for (double k = first; k <= last; ++k) values.push_back(k * step);
  return values;
}

// A text whose centre is at (cx, cy).
TextItem centred_text(const std::string& text, double cx, double cy, double size,
                      const TextMeasure& measure) {
  const double w = measure(text, size);
  TextItem t{text, cx - w / 2, cy + 0.35 * size, size, {}};
  t.box = {cx - w / 2 - kLabelMargin, cy - 0.5 * size - kLabelMargin, cx + w / 2 + kLabelMargin,
           cy + 0.5 * size + kLabelMargin};
  return t;
}

// A text starting at (x, baseline).
TextItem text_at(const std::string& text, double x, double baseline, double size,
                 const TextMeasure& measure) {
  const double w = measure(text, size);
  return {text, x, baseline, size, {x, baseline - 0.8 * size, x + w, baseline + 0.25 * size}};
}

void place_section(PictureLayout& l, const companion::Deck& deck) {
  double y0 = std::numeric_limits<double>::max(), y1 = -y0, z0 = y0, z1 = -y0;
  for (const companion::Point& p : deck.nodes) {
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
  }
  const double w = std::max(y1 - y0, 1e-9), h = std::max(z1 - z0, 1e-9);
  l.points_per_mm = std::min((l.plot.x1 - l.plot.x0) / w, (l.plot.y1 - l.plot.y0) / h);
  l.origin_y_mm = y0;
  l.origin_z_mm = z0;
  l.origin_page = {(l.plot.x0 + l.plot.x1) / 2 - w * l.points_per_mm / 2,
                   (l.plot.y0 + l.plot.y1) / 2 + h * l.points_per_mm / 2};
  for (const companion::Point& p : deck.nodes) l.nodes.push_back(to_page(l, p.y, p.z));
  l.triangles = deck.triangles;
}

void place_contour(PictureLayout& l, const companion::Deck& deck) {
  for (const companion::Edge& edge : companion::boundary_edges(deck))
    l.contour.push_back({l.nodes[edge.from], l.nodes[edge.to]});
}

// Where the linear field crosses `level` on each triangle.
Isoline trace_isoline(const PictureLayout& l, const std::vector<double>& phi, double level) {
  Isoline iso{level, {}};
  for (const companion::Triangle& t : l.triangles) {
    std::vector<PagePoint> crossing;
    for (int k = 0; k < 3; ++k) {
      const int a = t[k], b = t[(k + 1) % 3];
      const double fa = phi[a] - level, fb = phi[b] - level;
      if ((fa < 0) == (fb < 0)) continue;
      const double s = fa / (fa - fb);
      crossing.push_back({l.nodes[a].x + s * (l.nodes[b].x - l.nodes[a].x),
                          l.nodes[a].y + s * (l.nodes[b].y - l.nodes[a].y)});
    }
    if (crossing.size() == 2) iso.segments.push_back({crossing[0], crossing[1]});
  }
  return iso;
}

// One label per isoline, at the first place, nearest a horizontal ray from
// the stress function's summit, where its box lies in the drawing area and
// overlaps no label placed before.
void place_isoline_labels(PictureLayout& l, PagePoint summit, std::vector<Box>& taken,
                          const TextMeasure& measure) {
  for (const Isoline& iso : l.isolines) {
    std::vector<std::pair<double, PagePoint>> candidates;
    for (const Segment& s : iso.segments) {
      const PagePoint m{(s[0].x + s[1].x) / 2, (s[0].y + s[1].y) / 2};
      const double angle = std::atan2(summit.y - m.y, m.x - summit.x);
      candidates.push_back({std::abs(angle) + 1e-6 * std::abs(m.y - summit.y), m});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [score, at] : candidates) {
      const TextItem text = centred_text(number_text(iso.level), at.x, at.y, kLabelSize, measure);
      if (!l.plot.contains(text.box)) continue;
      if (std::any_of(taken.begin(), taken.end(), [&](const Box& b) { return b.overlaps(text.box); }))
        continue;
      taken.push_back(text.box);
      l.isoline_labels.push_back({iso.level, at, text});
      break;
    }
  }
}

void place_peak(PictureLayout& l, const SectionResults& r, std::vector<Box>& taken,
                const TextMeasure& measure) {
  const PeakStress& p = r.max_shear_recovered;
  l.peak = l.nodes[p.node - 1];
  const std::string text = "τmax " + number_text(p.tau_MPa) + " MPa (node " + std::to_string(p.node) + ")";
  const double w = measure(text, kLabelSize + 1);
  // Beside the node, on the side towards the page's centre.
  const double dx = l.peak.x > (l.plot.x0 + l.plot.x1) / 2 ? -w - 14 : 14;
  const double dy = l.peak.y > (l.plot.y0 + l.plot.y1) / 2 ? -14 : 20;
  l.peak_label = text_at(text, l.peak.x + dx, l.peak.y + dy, kLabelSize + 1, measure);
  l.peak_label.box = {l.peak_label.box.x0 - kLabelMargin, l.peak_label.box.y0 - kLabelMargin,
                      l.peak_label.box.x1 + kLabelMargin, l.peak_label.box.y1 + kLabelMargin};
  const double lx = dx < 0 ? l.peak_label.box.x1 : l.peak_label.box.x0;
  l.peak_leader = {l.peak, PagePoint{lx, (l.peak_label.box.y0 + l.peak_label.box.y1) / 2}};
  taken.push_back(l.peak_label.box);
  taken.push_back({l.peak.x - 5, l.peak.y - 5, l.peak.x + 5, l.peak.y + 5});
}

// Round millimetre ticks under and left of the section.
void place_axes(PictureLayout& l, const companion::Deck& deck, const TextMeasure& measure) {
  double y0 = l.origin_y_mm, z0 = l.origin_z_mm, y1 = y0, z1 = z0;
  for (const companion::Point& p : deck.nodes) y1 = std::max(y1, p.y), z1 = std::max(z1, p.z);
  const double step = round_step(std::max(y1 - y0, z1 - z0) / 6);
  const double base = to_page(l, y0, z0).y + 12, left = to_page(l, y0, z0).x - 12;
  l.axes.push_back({PagePoint{to_page(l, y0, z0).x, base}, PagePoint{to_page(l, y1, z0).x, base}});
  l.axes.push_back({PagePoint{left, to_page(l, y0, z0).y}, PagePoint{left, to_page(l, y0, z1).y}});
  for (double v : multiples_between(y0, y1, step, 20)) {
    const double x = to_page(l, v, z0).x;
    l.ticks.push_back({{PagePoint{x, base}, PagePoint{x, base + 4}},
                       centred_text(number_text(v), x, base + 12, kTickSize, measure)});
  }
  for (double v : multiples_between(z0, z1, step, 20)) {
    const double y = to_page(l, y0, v).y;
    const std::string text = number_text(v);
    const double w = measure(text, kTickSize);
    l.ticks.push_back({{PagePoint{left - 4, y}, PagePoint{left, y}},
                       text_at(text, left - 7 - w, y + 0.35 * kTickSize, kTickSize, measure)});
  }
  l.axis_titles.push_back(text_at("y, mm", to_page(l, y1, z0).x + 8, base + 4, kTickSize, measure));
  l.axis_titles.push_back(centred_text("z, mm", left, to_page(l, y0, z1).y - 12, kTickSize, measure));
}

void place_colour_bar(PictureLayout& l, const TextMeasure& measure) {
  // Beside the section, at most at the page's right edge.
  double right = l.plot.x0;
  for (const PagePoint& p : l.nodes) right = std::max(right, p.x);
  const double x0 = std::min(kPageWidth - 118, right + 90);
  l.colour_bar = {x0, 90, x0 + 18, kPageHeight - 80};
  const double x = l.colour_bar.x1 + 6;
  auto y_of = [&](double v) {
    const double range = l.colour_max - l.colour_min;
    const double t = range > 0 ? (v - l.colour_min) / range : 0;
    return l.colour_bar.y1 - t * (l.colour_bar.y1 - l.colour_bar.y0);
  };
  auto add = [&](double v, int digits) {
    const double y = y_of(v);
    l.colour_ticks.push_back({{PagePoint{l.colour_bar.x1, y}, PagePoint{x - 2, y}},
                              text_at(number_text(v, digits), x, y + 0.35 * kTickSize, kTickSize, measure)});
  };
  add(l.colour_min, 4);
  add(l.colour_max, 4);
  const double step = round_step((l.colour_max - l.colour_min) / 6);
  for (double v : multiples_between(l.colour_min, l.colour_max, step, 20))
    if (std::abs(y_of(v) - y_of(l.colour_min)) > 20 && std::abs(y_of(v) - y_of(l.colour_max)) > 20) add(v, 4);
  l.colour_title = text_at("τ, MPa", l.colour_bar.x0 - 4, l.colour_bar.y0 - 26, kTickSize + 1, measure);
}

}  // namespace

PagePoint to_page(const PictureLayout& l, double y_mm, double z_mm) {
  return {l.origin_page.x + (y_mm - l.origin_y_mm) * l.points_per_mm,
          l.origin_page.y - (z_mm - l.origin_z_mm) * l.points_per_mm};
}

std::vector<double> isoline_levels(double largest, int count) {
  std::vector<double> levels;
  if (!(largest > 0)) return levels;
  for (double v : multiples_between(0, largest, round_step(largest / count), count + 2))
    if (v > 0 && v < largest * (1 - 1e-9)) levels.push_back(v);
  return levels;
}

PictureLayout layout_picture(const companion::Deck& deck, const SectionResults& r,
                             const TextMeasure& measure) {
  PictureLayout l;
  l.width = kPageWidth;
  l.height = kPageHeight;
  l.plot = {80, 70, kPageWidth - 170, kPageHeight - 55};
  place_section(l, deck);
  place_contour(l, deck);

  std::vector<double> phi;
  for (const NodeRow& row : r.table) {
    phi.push_back(row.phi);
    l.colour_value.push_back(row.tau_recovered);
  }
  l.colour_min = *std::min_element(l.colour_value.begin(), l.colour_value.end());
  l.colour_max = *std::max_element(l.colour_value.begin(), l.colour_value.end());

  // For a negative torque the stress function is negative: trace |PHI|.
  const double sign = r.scale < 0 ? -1 : 1;
  std::vector<double> magnitude;
  for (double v : phi) magnitude.push_back(sign * v);
  const auto summit = std::max_element(magnitude.begin(), magnitude.end());
  for (double level : isoline_levels(*summit, 8)) {
    Isoline iso = trace_isoline(l, magnitude, level);
    iso.level *= sign;
    if (!iso.segments.empty()) l.isolines.push_back(iso);
  }

  std::vector<Box> taken;
  place_peak(l, r, taken, measure);
  place_isoline_labels(l, l.nodes[summit - magnitude.begin()], taken, measure);
  place_axes(l, deck, measure);
  place_colour_bar(l, measure);

  char title[400];
  std::snprintf(title, sizeof title,
                "J = %s mm⁴   T = %s N·m at %s°/m   τmax = %s MPa (recovered; report %s)   W = %s mm³",
                number_text(r.torsion_constant_m4 * 1e12, 5).c_str(), number_text(r.torque_Nm, 5).c_str(),
                number_text(r.twist_deg_per_m, 4).c_str(), number_text(r.max_shear_recovered.tau_MPa).c_str(),
                number_text(r.max_shear.tau_MPa).c_str(),
                number_text(r.section_modulus_recovered_m3 * 1e9, 5).c_str());
  l.title = text_at(title, 20, 28, kTitleSize, measure);
  l.subtitle = text_at("colour: resultant shear stress τ (recovered), MPa;   lines: stress function PHI, N/m",
                       20, 46, kTickSize + 1, measure);
  return l;
}

}  // namespace section_results
