// The largest stress of the picture: every node that carries it marked, one
// label outside the section with a leader from each, and, for walls too thin
// to read on the page, a magnified inset of the region around it.
#include <algorithm>
#include <cmath>

#include "section-results/picture_parts.h"

namespace section_results {
namespace {

constexpr double kPeakClearance = 4.5;  // around a peak's mark
constexpr double kThinWall = 14;        // points: walls thinner than this get an inset
constexpr double kInsetWall = 48;       // points: a wall's thickness in the inset
constexpr std::size_t kOwnLabels = 4;

// Nodes whose recovered stress prints as the largest at four digits: within
// 5e-5 of it, relatively.
std::vector<int> peak_nodes(const SectionResults& r) {
  const double top = r.max_shear_recovered.tau_MPa;
  std::vector<int> nodes;
  for (std::size_t i = 0; i < r.table.size(); ++i)
    if (r.table[i].tau_recovered >= top - 5e-5 * std::abs(top)) nodes.push_back(static_cast<int>(i));
  return nodes;
}

std::string peak_text(const SectionResults& r, const std::vector<int>& nodes) {
  std::string text = "τmax = " + figure_text(r.max_shear_recovered.tau_MPa) + " MPa";
  if (nodes.size() > 1) return text + " at " + std::to_string(nodes.size()) + " nodes";
  return text + " at node " + std::to_string(nodes.front() + 1);
}

// The wall thickness of the section on the page, taken as 2 A / P (exact for
// a long strip, a ring or a thin-walled tube).
double wall_on_page(const PictureLayout& l, const SectionResults& r) {
  double perimeter = 0;
  for (const Segment& s : l.contour) perimeter += std::hypot(s[1].x - s[0].x, s[1].y - s[0].y);
  const double area = r.area_mm2 * l.points_per_mm * l.points_per_mm;
  return perimeter > 0 ? 2 * area / perimeter : 0;
}

// The middle of the region the inset shows (w x h page points): the peak,
// moved so that the region stays within the section's extent where the
// section is larger than it, or the extent's middle where it is not.
PagePoint inset_focus(const PictureLayout& l, double w, double h) {
  Box extent{l.nodes.front().x, l.nodes.front().y, l.nodes.front().x, l.nodes.front().y};
  for (const PagePoint& p : l.nodes)
    extent = {std::min(extent.x0, p.x), std::min(extent.y0, p.y), std::max(extent.x1, p.x), std::max(extent.y1, p.y)};
  auto within = [](double v, double lo, double hi, double half) {
    return hi - lo > 2 * half ? std::clamp(v, lo + half, hi - half) : (lo + hi) / 2;
  };
  const PagePoint peak = l.peaks.front();
  return {within(peak.x, extent.x0, extent.x1, w / 2), within(peak.y, extent.y0, extent.y1, h / 2)};
}

}  // namespace

// Liang-Barsky, as segment_crosses, keeping the part's ends.
std::optional<Segment> clipped(const Segment& seg, const Box& b) {
  const double dx = seg[1].x - seg[0].x, dy = seg[1].y - seg[0].y;
  double lo = 0, hi = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {seg[0].x - b.x0, b.x1 - seg[0].x, seg[0].y - b.y0, b.y1 - seg[0].y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return std::nullopt;
      continue;
    }
    const double s = q[k] / p[k];
    (p[k] < 0 ? lo : hi) = p[k] < 0 ? std::max(lo, s) : std::min(hi, s);
    if (lo > hi) return std::nullopt;
  }
  return Segment{PagePoint{seg[0].x + lo * dx, seg[0].y + lo * dy}, PagePoint{seg[0].x + hi * dx, seg[0].y + hi * dy}};
}


// Up to kOwnLabels peaks each get a label of their own beside them; more
// share one label, with a leader from the first.
void place_peaks(PictureLayout& l, const SectionResults& r, companion::LabelPlacer& placer) {
  const std::vector<int> nodes = peak_nodes(r);
  for (int n : nodes) {
    l.peaks.push_back(l.nodes[n]);
    placer.avoid(Box{l.nodes[n].x - kPeakClearance, l.nodes[n].y - kPeakClearance, l.nodes[n].x + kPeakClearance,
                     l.nodes[n].y + kPeakClearance});
  }
  const auto outside = [&l](const Box& box) { return covers_face(l, box); };
  auto add = [&](const companion::PlacedLabel& label) {
    l.peak_labels.push_back(label.text);
    l.peak_leaders.push_back({label.anchor, companion::nearest_on_box(label.text.box, label.anchor)});
  };
  if (nodes.size() <= kOwnLabels) {
    std::vector<companion::LabelRequest> requests;
    for (int n : nodes) requests.push_back({l.nodes[n], peak_text(r, {n})});
    for (const companion::PlacedLabel& label : placer.place_beside(requests, kLabelSize + 0.5, 0.5, outside))
      add(label);
    return;
  }
  // One label for all, beside the first peak where it finds room.
  const std::string text = peak_text(r, nodes) + " (marked)";
  for (const PagePoint& p : l.peaks)
    if (const std::optional<companion::PlacedLabel> label = placer.place_one(p, text, kLabelSize + 0.5, outside)) {
      add(*label);
      return;
    }
  add(placer.place_beside({{l.peaks.front(), text}}, kLabelSize + 0.5, 0.5, outside).front());
}

void place_inset(PictureLayout& l, const SectionResults& r, companion::LabelPlacer& placer,
                 const TextMeasure& measure) {
  const double wall = wall_on_page(l, r);
  if (!(wall > 0) || wall >= kThinWall || l.peaks.empty()) return;
  Inset inset;
  inset.magnification = std::min(kInsetWall / wall, 40.0);
  const double w = std::min(150.0, 0.4 * (l.plot.x1 - l.plot.x0)), h = std::min(100.0, 0.45 * (l.plot.y1 - l.plot.y0));
  // Free places for it: the drawing area's corners, then the middles of its sides.
  const Box& a = l.plot;
  const double cx = (a.x0 + a.x1 - w) / 2, cy = (a.y0 + a.y1 - h) / 2;
  std::optional<Box> place;
  for (const auto& [x, y] : {std::pair{a.x1 - w, a.y0}, {a.x0, a.y0}, {a.x1 - w, a.y1 - h}, {a.x0, a.y1 - h},
                             {cx, a.y0}, {cx, a.y1 - h}, {a.x0, cy}, {a.x1 - w, cy}}) {
    const Box b{x, y, x + w, y + h};
    const Box with_label{b.x0, b.y0 - kLabelSize - 4, b.x1, b.y1};
    if (placer.is_free(with_label)) {
      place = b;
      placer.take(with_label);
      break;
    }
  }
  if (!place) return;
  inset.box = *place;
  const double m = inset.magnification;
  const PagePoint focus = inset_focus(l, w / m, h / m);
  const PagePoint centre{(inset.box.x0 + inset.box.x1) / 2, (inset.box.y0 + inset.box.y1) / 2};
  // A page point p of the drawing shows at centre + m (p - focus) in the inset.
  auto shown = [&](PagePoint p) { return PagePoint{centre.x + m * (p.x - focus.x), centre.y + m * (p.y - focus.y)}; };
  for (const PagePoint& p : l.nodes) inset.nodes.push_back(shown(p));
  inset.peak = shown(l.peaks.front());
  inset.peak_clearance = {inset.peak.x - kPeakClearance, inset.peak.y - kPeakClearance,
                          inset.peak.x + kPeakClearance, inset.peak.y + kPeakClearance};
  inset.source = {focus.x - w / (2 * m), focus.y - h / (2 * m), focus.x + w / (2 * m), focus.y + h / (2 * m)};
  for (const Segment& s : l.contour)
    if (const std::optional<Segment> part = clipped({shown(s[0]), shown(s[1])}, inset.box))
      inset.contour.push_back(*part);
  double longest = 0;
  inset.arrows = shear_arrows(inset.nodes, l.triangles, r, inset.box, 12, longest);
  inset.label = companion::text_from("detail at the peak, " + figure_text(m, 3) + " x", inset.box.x0,
                                     inset.box.y0 - 4, kLabelSize, measure);
  l.inset = std::move(inset);
}

}  // namespace section_results
