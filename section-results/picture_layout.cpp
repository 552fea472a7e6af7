/*
 * Computes where each part of the stress picture goes, in page points with y downward, before
 * anything is drawn. layout_picture sets the caption at the foot of the page and hands the space
 * above it to place_drawing, which runs the stages in a fixed order. The stages share one
 * PictureLayout, which they fill by appending, and one label placer, which keeps later labels off
 * places already taken. place_section has to run first, because to_page and the later stages need
 * its scale, origin and page nodes. The number helpers round steps and format figures for the
 * axes, the bar, the isolines and the caption.
 */
#include "section-results/picture_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "companion/canvas/face_cover.h"
#include "companion/mesh_geometry.h"
#include "section-results/picture_parts.h"

namespace section_results {
namespace {

constexpr double kMargin = 8, kBarWidth = 9, kBarRoom = 40;

// Fits the section's bounding box into the plot and centres it. The smaller of the two ratios is
// the scale, so both directions fit: 100 x 50 mm in a plot of 400 x 300 points gives min(4, 6) = 4
// points per mm.
void place_section(PictureLayout& l, const companion::Deck& deck) {
  double y0 = std::numeric_limits<double>::max(), y1 = -y0, z0 = y0, z1 = -y0;
  for (const companion::Point& p : deck.nodes) {
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
  }
  // The lower bound keeps the divisions below finite when the section has no extent in one
  // direction.
  const double w = std::max(y1 - y0, 1e-9), h = std::max(z1 - z0, 1e-9);
  l.points_per_mm = std::min((l.plot.x1 - l.plot.x0) / w, (l.plot.y1 - l.plot.y0) / h);
  l.origin_y_mm = y0;
  l.origin_z_mm = z0;
  // The page point of the smallest y and z, which is the lower left corner: half the height is
  // added because page y grows downward.
  l.origin_page = {(l.plot.x0 + l.plot.x1) / 2 - w * l.points_per_mm / 2,
                   (l.plot.y0 + l.plot.y1) / 2 + h * l.points_per_mm / 2};
  // to_page reads the scale and the origins, so these must be set by now.
  for (const companion::Point& p : deck.nodes) l.nodes.push_back(to_page(l, p.y, p.z));
  l.triangles = deck.triangles;
}

void place_contour(PictureLayout& l, const companion::Deck& deck, bool mesh) {
  for (const companion::Edge& edge : companion::boundary_edges(deck))
    l.contour.push_back({l.nodes[edge.from], l.nodes[edge.to]});
  if (!mesh) return;
  for (const companion::Triangle& t : l.triangles)
    for (int k = 0; k < 3; ++k)
      l.mesh.push_back({l.nodes[t[k]], l.nodes[t[(k + 1) % 3]]});
}

// Round millimetre ticks under and left of the section.
void place_axes(PictureLayout& l, const companion::Deck& deck, companion::LabelPlacer& placer,
                const TextMeasure& measure) {
  // The origin already holds the smallest coordinates, so only the largest are searched for.
  double y0 = l.origin_y_mm, z0 = l.origin_z_mm, y1 = y0, z1 = z0;
  for (const companion::Point& p : deck.nodes) y1 = std::max(y1, p.y), z1 = std::max(z1, p.z);
  // One step serves both axes, taken from the longer side: 100 mm gives 16.7, rounded up to 20.
  const double step = round_step(std::max(y1 - y0, z1 - z0) / 6);
  const double base = to_page(l, y0, z0).y + 8, left = to_page(l, y0, z0).x - 8;
  l.axes.push_back({PagePoint{to_page(l, y0, z0).x, base}, PagePoint{to_page(l, y1, z0).x, base}});
  l.axes.push_back({PagePoint{left, to_page(l, y0, z0).y}, PagePoint{left, to_page(l, y0, z1).y}});
  for (double v : multiples_between(y0, y1, step, 20)) {
    const double x = to_page(l, v, z0).x;
    l.ticks.push_back({{PagePoint{x, base}, PagePoint{x, base + 3}},
                       companion::text_centred_on(figure_text(v), {x, base + 8}, kTickSize, measure)});
  }
  for (double v : multiples_between(z0, z1, step, 20)) {
    const double y = to_page(l, y0, v).y;
    const std::string text = figure_text(v);
    // The measured width lets the text end 5 points left of the axis, whatever its length.
    const double w = measure(text, kTickSize);
    l.ticks.push_back({{PagePoint{left - 3, y}, PagePoint{left, y}},
                       companion::text_from(text, left - 5 - w, y + 0.26 * kTickSize, kTickSize, measure)});
  }
  // The axes' names past their last ticks' labels.
  double after_ticks = to_page(l, y1, z0).x + 6;
  for (const Tick& t : l.ticks) after_ticks = std::max(after_ticks, t.label.box.x1 + 3);
  l.axis_titles.push_back(companion::text_from("y, mm", after_ticks, base + 3, kTickSize, measure));
  l.axis_titles.push_back(
      companion::text_centred_on("z, mm", {left, to_page(l, y0, z1).y - 11}, kTickSize, measure));
  // Reserved only once everything here is placed, so that peak and isoline labels keep clear of
  // the axes.
  for (const Segment& a : l.axes) placer.avoid(a);
  for (const Tick& t : l.ticks) placer.avoid(t.label.box);
  for (const TextItem& t : l.axis_titles) placer.avoid(t.box);
}

// The scale from 0: to the largest stress, or in round bands past it.
void place_colour_bar(PictureLayout& l, Box bar, const TextMeasure& measure) {
  const double largest = *std::max_element(l.colour_value.begin(), l.colour_value.end());
  l.colour_min = 0;
  l.colour_max = std::max(largest, 0.0);
  double step = round_step(l.colour_max / 5);
  // The step is rounded up first and the number of bands then follows from it, so it can differ
  // from the number asked for: a largest stress of 37 in 5 bands gives step 10, then 4 bands and a
  // scale up to 40. The 1e-9 stops rounding error from adding a band when the stress is an exact
  // multiple.
  if (l.bands > 0 && round_step(l.colour_max / l.bands) > 0) {
    step = round_step(l.colour_max / l.bands);
    l.bands = static_cast<int>(std::ceil(l.colour_max / step - 1e-9));
    l.colour_max = l.bands * step;
    // With many bands the ticks get a coarser step than the bands, so that their labels do not
    // crowd.
    if (l.bands > 12) step = round_step(l.colour_max / 6);
  }
  l.colour_bar = bar;
  auto y_of = [&](double v) {
    const double t = l.colour_max > 0 ? v / l.colour_max : 0;
    return bar.y1 - t * (bar.y1 - bar.y0);
  };
  auto add = [&](double v) {
    const double y = y_of(v), x = bar.x1 + 4;
    l.colour_ticks.push_back({{PagePoint{bar.x1, y}, PagePoint{x - 1, y}},
                              companion::text_from(figure_text(v), x, y + 0.26 * kTickSize, kTickSize, measure)});
  };
  add(0);
  add(l.colour_max);
  // Both ends are labelled already; a tick in between is added only if it is more than 9 points
  // from each, which leaves room for the 7 point type.
  for (double v : multiples_between(0, l.colour_max, step, 20))
    if (y_of(v) < y_of(0) - 9 && y_of(v) > y_of(l.colour_max) + 9) add(v);
  l.colour_title = companion::text_from("τ, MPa", bar.x0, bar.y0 - 10, kTickSize + 0.5, measure);
}

// Everything but the caption, in the area above it.
void place_drawing(PictureLayout& l, const companion::Deck& deck, const SectionResults& r,
                   const TextMeasure& measure, const PictureOptions& o, double caption_top) {
  const double bar_x = l.width - kMargin - kBarRoom;
  // The gaps leave room for the z labels on the left and the y axis below. A taller caption raises
  // caption_top and so shrinks the section.
  l.plot = {kMargin + 34, kMargin + 12, bar_x - 28, caption_top - 26};
  place_section(l, deck);
  place_contour(l, deck, o.mesh);
  // Row i of the table belongs to node i; the triangles index both.
  for (const NodeRow& row : r.table) l.colour_value.push_back(row.tau_recovered);

  companion::LabelPlacer placer({kMargin, kMargin, bar_x - 12, caption_top - 4}, measure);
  for (const Segment& s : l.contour) placer.avoid(s);
  place_axes(l, deck, placer, measure);
  // The peaks claim their label places before the isolines do, and the inset must exist before
  // place_isolines, which falls back on it for lines without room.
  place_peaks(l, r, placer);
  place_inset(l, r, placer, measure);
  place_isolines(l, r, placer, measure);
  place_shear_arrows(l, r);
  for (const std::string& note : placer.notes()) l.notes.push_back(note);

  // The bar a little right of the drawing and its labels, at most at the page's edge.
  double right = l.plot.x0;
  for (const PagePoint& p : l.nodes) right = std::max(right, p.x);
  for (const TextItem& t : l.peak_labels) right = std::max(right, t.box.x1);
  for (const TextItem& t : l.axis_titles) right = std::max(right, t.box.x1);
  if (l.inset) right = std::max(right, l.inset->box.x1);
  const double x0 = std::min(bar_x, right + 36);
  place_colour_bar(l, {x0, kMargin + 20, x0 + kBarWidth, caption_top - 12}, measure);
}

}  // namespace

// Fixed notation from 0.001 up to a million, %g outside. The decimals follow from the leading
// digit: 12.3456 with 4 digits has 2 decimals and reads 12.35, while 12345 gets none and keeps all
// its digits.
std::string figure_text(double v, int digits) {
  char text[48];
  const double a = std::abs(v);
  // Also keeps zero away from log10 below.
  if (a < 1e-12) return "0";
  if (a >= 1e6 || a < 1e-3) {
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    return text;
  }
  const int decimals = std::max(0, digits - 1 - static_cast<int>(std::floor(std::log10(a))));
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  std::string t = text;
  // Zeros are trimmed only behind a decimal point: 12.50 becomes 12.5, but 1200 stays whole.
  if (t.find('.') != std::string::npos) {
    t.erase(t.find_last_not_of('0') + 1);
    if (t.back() == '.') t.pop_back();
  }
  return t;
}

// Tries the factors in rising order, so the first that reaches `rough` is the smallest: 30 gives
// 50, and 70 passes them all and gives 100. The negated test also turns away NaN.
double round_step(double rough) {
  if (!(rough > 0) || !std::isfinite(rough)) return 0;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  // For an extremely small `rough` the power can underflow to zero.
  if (!(power > 0) || !std::isfinite(power)) return 0;
  for (double f : {1.0, 2.0, 2.5, 5.0})
    if (f * power >= rough) return f * power;
  return 10 * power;
}

std::vector<double> multiples_between(double lo, double hi, double step, int most) {
  std::vector<double> values;
  if (!(step > 0) || !std::isfinite(lo) || !std::isfinite(hi)) return values;
  // Counts in whole steps, so no rounding error builds up along the list; the tolerance keeps an
  // end that is itself a multiple. From -12 to 38 by 10, k runs from -1 to 3.
  const double first = std::ceil(lo / step - 1e-9), last = std::floor(hi / step + 1e-9);
  if (!(last - first < most)) return values;
  for (double k = first; k <= last; ++k) values.push_back(k * step);
  return values;
}

bool covers_face(const PictureLayout& l, const Box& box) {
  return companion::covers_face(l.nodes, l.triangles, l.contour, box);
}

// z is subtracted because it points up while page y points down. With origin (42, 270) for (0, 0)
// mm and 4 points per mm, (100, 50) lands on (442, 70).
PagePoint to_page(const PictureLayout& l, double y_mm, double z_mm) {
  return {l.origin_page.x + (y_mm - l.origin_y_mm) * l.points_per_mm,
          l.origin_page.y - (z_mm - l.origin_z_mm) * l.points_per_mm};
}

std::vector<double> isoline_levels(double largest, int count) {
  std::vector<double> levels;
  if (!(largest > 0)) return levels;
  // Zero and the largest value itself are dropped, hence the allowance of two: for 50 and count 8
  // the step is 10 and the levels are 10, 20, 30 and 40.
  for (double v : multiples_between(0, largest, round_step(largest / count), count + 2))
    if (v > 0 && v < largest * (1 - 1e-9)) levels.push_back(v);
  return levels;
}

// The caption first, its height known; then the drawing above it. Should
// labels find no place, the drawing is laid out again above a caption that
// lists them.
PictureLayout layout_picture(const companion::Deck& deck, const SectionResults& r, const TextMeasure& measure,
                             const PictureOptions& o) {
  std::vector<std::string> notes;
  for (int pass = 0; pass < 2; ++pass) {
    // A fresh layout for each pass, since the stages append to its lists.
    PictureLayout l;
    const companion::Page page = companion::report_page(o.size);
    l.width = page.width;
    l.height = page.height;
    l.bands = o.bands;
    l.caption = companion::layout_caption(caption_lines(r, o, notes), kMargin, l.width - kMargin,
                                          l.height - kMargin, kCaptionSize, measure);
    place_drawing(l, deck, r, measure, o, l.caption.box.y0);
    // The caption is built again from this layout's own notes, so it describes the drawing that is
    // returned and not the one before it.
    if (pass == 1 || l.notes.empty()) {
      const std::vector<companion::CaptionLine> lines = caption_lines(r, o, l.notes);
      l.caption = companion::layout_caption(lines, kMargin, l.width - kMargin, l.height - kMargin, kCaptionSize,
                                            measure);
      l.title = lines.front().text;
      return l;
    }
    // Carried into the next pass, whose caption then reserves height for them.
    notes = l.notes;
  }
  return {};
}

}  // namespace section_results
