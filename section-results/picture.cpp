/*
 * Turns a finished PictureLayout into the flat list of canvas marks that makes up the stress
 * picture. Positions come from the layout, while colours, line widths and mark sizes are chosen
 * here. stress_picture appends the marks from back to front, since a later mark covers an earlier
 * one, and the append helpers add their groups to the same list. The order of the calls is
 * therefore part of the result: moving one can hide a label or let the field cover a line.
 */
#include "section-results/picture.h"

#include "companion/canvas/colour_field.h"
#include "companion/canvas/colour_map.h"
#include "section-results/colour_raster.h"

namespace section_results {
namespace {

using companion::Lines;
using companion::Rgb;
using companion::Rgba;
using companion::viridis;

constexpr Rgba kInk{0.1, 0.1, 0.1, 1}, kIsoline{0, 0, 0, 0.55}, kPaper{1, 1, 1, 1};
constexpr Rgba kPeak{0.85, 0.1, 0.1, 1}, kMeshLine{1, 1, 1, 0.35}, kArrowHalo{1, 1, 1, 0.55};

// Each segment becomes a path of its own with two points; neighbouring segments are not joined.
Lines lines(const std::vector<Segment>& segments, const Rgba& colour, double width) {
  Lines l{{}, colour, width};
  for (const Segment& s : segments) l.paths.push_back({s[0], s[1]});
  return l;
}

// Dark strokes on a light halo, readable on dark and light colours alike.
void append_arrows(std::vector<companion::Mark>& m, const std::vector<Arrow>& arrows) {
  std::vector<Segment> strokes;
  for (const Arrow& a : arrows) strokes.insert(strokes.end(), {a.shaft, a.head[0], a.head[1]});
  // All halos go in before all dark strokes, so the halo of one arrow cannot cover the ink of its
  // neighbour.
  m.push_back(lines(strokes, kArrowHalo, 1.3));
  m.push_back(lines(strokes, kInk, 0.45));
}

Rgba scale_colour(double t) {
  const Rgb c = viridis(t);
  return {c.r, c.g, c.b, 1};
}

// The scale's colours at t = 0, 0.05, ..., 1, or one rectangle per band.
void append_colour_bar(std::vector<companion::Mark>& m, const PictureLayout& l) {
  const Box& b = l.colour_bar;
  if (l.bands > 0) {
    // Band 0 is at the bottom, where y is largest, and takes the colour of its middle: with 4
    // bands on a bar from y = 20 to 420 it fills 320 to 420 at t = 0.125.
    const double h = (b.y1 - b.y0) / l.bands;
    for (int k = 0; k < l.bands; ++k)
      m.push_back(companion::Rectangle{{b.x0, b.y1 - (k + 1) * h, b.x1, b.y1 - k * h},
                                       scale_colour((k + 0.5) / l.bands), std::nullopt});
  } else {
    std::vector<Rgba> colours;
    for (int k = 0; k <= 20; ++k) colours.push_back(scale_colour(k / 20.0));
    m.push_back(companion::ColourScale{b, colours});
  }
  // The frame comes after the fill, which would otherwise cover its inner half.
  m.push_back(companion::Rectangle{b, std::nullopt, kInk, 0.5});
  for (const Tick& t : l.colour_ticks) {
    m.push_back(lines({t.mark}, kInk, 0.5));
    companion::append_text(m, t.label, kInk);
  }
  companion::append_text(m, l.colour_title, kInk);
}

void append_peak_mark(std::vector<companion::Mark>& m, PagePoint at, double radius = 2.6) {
  m.push_back(companion::Circle{at, radius, kPeak, kPaper, radius / 3});
}

void append_inset(std::vector<companion::Mark>& m, const PictureLayout& l, const Inset& inset, double ppp) {
  m.push_back(companion::Rectangle{inset.source, std::nullopt, kInk, 0.5});
  // Opaque paper hides whatever the main drawing put under the inset.
  m.push_back(companion::Rectangle{inset.box, kPaper, std::nullopt});
  m.push_back(lines(inset.contour, kInk, 0.8));
  m.push_back(companion::Image{render_inset_field(l, inset, ppp), companion::pixel_cover(inset.box, ppp)});
  for (const Isoline& iso : inset.isolines) m.push_back(lines(iso.segments, kIsoline, 0.5));
  append_arrows(m, inset.arrows);
  for (const IsolineLabel& label : inset.isoline_labels) companion::append_text(m, label.text, kInk, true);
  append_peak_mark(m, inset.peak);
  m.push_back(companion::Rectangle{inset.box, std::nullopt, kInk, 0.6});
  companion::append_text(m, inset.label, kInk);
}

}  // namespace

companion::Picture stress_picture(const PictureLayout& l) {
  companion::Picture p;
  // A point is 1/72 inch, so dpi / 72 is pixels per point; both raster fields use this same ratio.
  p.page = {l.width, l.height, kPaper, companion::kReportPngDpi / 72.0, true, false};
  const double ppp = p.page.png_pixels_per_point;
  auto& m = p.marks;
  // The outline under the field: only its outer half shows, none of the face.
  m.push_back(lines(l.contour, kInk, 1.0));
  m.push_back(companion::Image{render_colour_field(l, ppp), companion::pixel_cover(l.plot, ppp)});
  if (!l.mesh.empty()) m.push_back(lines(l.mesh, kMeshLine, 0.25));
  for (const Isoline& iso : l.isolines) m.push_back(lines(iso.segments, kIsoline, 0.5));
  append_arrows(m, l.arrows);
  m.push_back(lines(l.axes, kInk, 0.5));
  for (const Tick& t : l.ticks) {
    m.push_back(lines({t.mark}, kInk, 0.5));
    companion::append_text(m, t.label, kInk);
  }
  for (const TextItem& t : l.axis_titles) companion::append_text(m, t, kInk);
  for (const IsolineLabel& label : l.isoline_labels) companion::append_text(m, label.text, kInk, true);
  // Comes after the main lines and labels, which its background must cover, and before the leaders
  // and peak marks, which stay on top.
  if (l.inset) append_inset(m, l, *l.inset, ppp);
  m.push_back(lines(l.peak_leaders, kInk, 0.5));
  // Many equal peaks (a long strip's faces) get small marks.
  for (const PagePoint& at : l.peaks) append_peak_mark(m, at, l.peaks.size() > 4 ? 1.9 : 2.6);
  for (const TextItem& t : l.peak_labels) companion::append_text(m, t, kInk, true);
  append_colour_bar(m, l);
  companion::append_caption(m, l.caption);
  p.title = l.title;
  return p;
}

}  // namespace section_results
