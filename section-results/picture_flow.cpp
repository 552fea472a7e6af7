// The flow of the stress picture: the stress-function isolines with their
// values along them, and arrows of the shear stress.
#include <algorithm>
#include <cmath>

#include "section-results/picture_parts.h"

namespace section_results {
namespace {

constexpr double kLabelEvery = 260;  // points of isoline per label
constexpr int kMostLabelsPerLine = 3;

// Where the linear field crosses `level` on each triangle drawn at `nodes`.
Isoline trace_isoline(const std::vector<PagePoint>& nodes, const std::vector<companion::Triangle>& triangles,
                      const std::vector<double>& phi, double level) {
  Isoline iso{level, {}};
  for (const companion::Triangle& t : triangles) {
    std::vector<PagePoint> crossing;
    for (int k = 0; k < 3; ++k) {
      const int a = t[k], b = t[(k + 1) % 3];
      const double fa = phi[a] - level, fb = phi[b] - level;
      if ((fa < 0) == (fb < 0)) continue;
      const double s = fa / (fa - fb);
      crossing.push_back({nodes[a].x + s * (nodes[b].x - nodes[a].x), nodes[a].y + s * (nodes[b].y - nodes[a].y)});
    }
    if (crossing.size() == 2) iso.segments.push_back({crossing[0], crossing[1]});
  }
  return iso;
}

double length_of(const Isoline& iso) {
  double length = 0;
  for (const Segment& s : iso.segments) length += std::hypot(s[1].x - s[0].x, s[1].y - s[0].y);
  return length;
}

// An arrow of `length` centred on p along the unit direction (ux, uy).
Arrow arrow_at(PagePoint p, double ux, double uy, double length) {
  const PagePoint tail{p.x - ux * length / 2, p.y - uy * length / 2};
  const PagePoint tip{p.x + ux * length / 2, p.y + uy * length / 2};
  // The head: two strokes back from the tip at +-25 degrees.
  const double head = std::min(0.38 * length, 3.2), c = std::cos(0.436), s = std::sin(0.436);
  const PagePoint left{tip.x - head * (c * ux - s * uy), tip.y - head * (s * ux + c * uy)};
  const PagePoint right{tip.x - head * (c * ux + s * uy), tip.y - head * (-s * ux + c * uy)};
  return {{tail, tip}, {Segment{tip, left}, Segment{tip, right}}};
}

struct Sample {
  PagePoint at;
  double txy, txz;
};

// The grid points i spacing, j spacing from the region's corner that lie in
// a triangle, with the components interpolated there: for barycentric s of
// b and u of c, t = t_a + s (t_b - t_a) + u (t_c - t_a).
std::vector<Sample> grid_samples(const std::vector<PagePoint>& nodes, const std::vector<companion::Triangle>& triangles,
                                 const SectionResults& r, const Box& region, double spacing) {
  std::vector<Sample> samples;
  const double x0 = region.x0 + spacing / 2, y0 = region.y0 + spacing / 2;
  const int columns = static_cast<int>((region.x1 - x0) / spacing) + 1;
  const int rows = static_cast<int>((region.y1 - y0) / spacing) + 1;
  std::vector<char> taken(static_cast<std::size_t>(std::max(0, columns * rows)), 0);
  for (const companion::Triangle& t : triangles) {
    const PagePoint a = nodes[t[0]], b = nodes[t[1]], c = nodes[t[2]];
    const double det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (!(std::abs(det) > 0)) continue;
    const int i0 = std::max(0, static_cast<int>(std::ceil((std::min({a.x, b.x, c.x}) - x0) / spacing)));
    const int i1 = std::min(columns - 1, static_cast<int>(std::floor((std::max({a.x, b.x, c.x}) - x0) / spacing)));
    const int j0 = std::max(0, static_cast<int>(std::ceil((std::min({a.y, b.y, c.y}) - y0) / spacing)));
    const int j1 = std::min(rows - 1, static_cast<int>(std::floor((std::max({a.y, b.y, c.y}) - y0) / spacing)));
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) {
        const PagePoint p{x0 + i * spacing, y0 + j * spacing};
        const double s = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / det;
        const double u = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / det;
        if (s < 0 || u < 0 || s + u > 1 || taken[j * columns + i]) continue;
        taken[j * columns + i] = 1;
        const NodeRow &ra = r.table[t[0]], &rb = r.table[t[1]], &rc = r.table[t[2]];
        samples.push_back({p, ra.txy + s * (rb.txy - ra.txy) + u * (rc.txy - ra.txy),
                           ra.txz + s * (rb.txz - ra.txz) + u * (rc.txz - ra.txz)});
      }
  }
  return samples;
}

// Labels an isoline with up to `most` copies of its value along it; false
// when none finds room.
bool labelled(const Isoline& iso, companion::LabelPlacer& placer, int most, std::vector<IsolineLabel>& labels) {
  std::vector<PagePoint> along;
  for (const Segment& s : iso.segments) along.push_back({(s[0].x + s[1].x) / 2, (s[0].y + s[1].y) / 2});
  const std::vector<TextItem> texts = placer.place_on(figure_text(iso.level), along, kLabelSize, most);
  for (const TextItem& t : texts)
    labels.push_back({iso.level, {(t.box.x0 + t.box.x1) / 2, (t.box.y0 + t.box.y1) / 2}, t});
  return !texts.empty();
}

// The isoline drawn in the inset, clipped to its box.
Isoline in_inset(const Inset& inset, const std::vector<companion::Triangle>& triangles,
                 const std::vector<double>& magnitude, double level, double sign) {
  Isoline whole = trace_isoline(inset.nodes, triangles, magnitude, level);
  Isoline iso{level * sign, {}};
  for (const Segment& s : whole.segments)
    if (const std::optional<Segment> part = clipped(s, inset.box)) iso.segments.push_back(*part);
  return iso;
}

std::string listed(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& v : values) text += (text.empty() ? "" : ", ") + v;
  return text;
}

}  // namespace

void place_isolines(PictureLayout& l, const SectionResults& r, companion::LabelPlacer& placer,
                    const TextMeasure& measure) {
  // For a negative torque the stress function is negative: trace |PHI|.
  const double sign = r.scale < 0 ? -1 : 1;
  std::vector<double> magnitude;
  for (const NodeRow& row : r.table) magnitude.push_back(sign * row.phi);
  const double summit = *std::max_element(magnitude.begin(), magnitude.end());
  std::optional<companion::LabelPlacer> inset_placer;
  if (l.inset) {
    inset_placer.emplace(l.inset->box, measure);
    for (const Segment& s : l.inset->contour) inset_placer->avoid(s);
    inset_placer->avoid(l.inset->peak_clearance);
  }
  std::vector<std::string> inset_only, left_out;
  for (double level : isoline_levels(summit, 8)) {
    Isoline iso = trace_isoline(l.nodes, l.triangles, magnitude, level);
    iso.level *= sign;
    if (iso.segments.empty()) continue;
    const int most = std::clamp(static_cast<int>(std::lround(length_of(iso) / kLabelEvery)), 1, kMostLabelsPerLine);
    if (labelled(iso, placer, most, l.isoline_labels)) {
      l.isolines.push_back(std::move(iso));
      continue;
    }
    Isoline shown = l.inset ? in_inset(*l.inset, l.triangles, magnitude, level, sign) : Isoline{};
    if (!shown.segments.empty() && labelled(shown, *inset_placer, 1, l.inset->isoline_labels)) {
      inset_only.push_back(figure_text(shown.level));
      l.inset->isolines.push_back(std::move(shown));
    } else {
      left_out.push_back(figure_text(iso.level));
    }
  }
  if (!inset_only.empty())
    l.notes.push_back("The isolines " + listed(inset_only) +
                      " N/m are drawn in the inset only: no room for their values at the page's scale.");
  if (!left_out.empty())
    l.notes.push_back("The isolines " + listed(left_out) + " N/m are left out: no room for their values.");
}

std::vector<Arrow> shear_arrows(const std::vector<PagePoint>& nodes, const std::vector<companion::Triangle>& triangles,
                                const SectionResults& r, const Box& region, double spacing, double& longest) {
  const std::vector<Sample> samples = grid_samples(nodes, triangles, r, region, spacing);
  longest = 0;
  for (const Sample& s : samples) longest = std::max(longest, std::hypot(s.txy, s.txz));
  std::vector<Arrow> arrows;
  if (!(longest > 0)) return arrows;
  for (const Sample& s : samples) {
    const double tau = std::hypot(s.txy, s.txz);
    const double length = 0.8 * spacing * tau / longest;
    if (length < 0.15 * spacing) continue;
    // The section's y runs right on the page, its z up: the page direction
    // of (txy, txz) is (txy, -txz).
    arrows.push_back(arrow_at(s.at, s.txy / tau, -s.txz / tau, length));
  }
  return arrows;
}

void place_shear_arrows(PictureLayout& l, const SectionResults& r) {
  const double spacing = std::clamp(std::max(l.plot.x1 - l.plot.x0, l.plot.y1 - l.plot.y0) / 24, 10.0, 18.0);
  l.arrows = shear_arrows(l.nodes, l.triangles, r, l.plot, spacing, l.arrow_stress_MPa);
}

}  // namespace section_results
