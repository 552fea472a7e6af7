/*
 * Turns a finished layout into a list of marks. Positions and texts come from the layout; what is
 * added here is the colours, line widths and circle sizes, and the line joining the peak to its
 * label. The order of the push_back calls matters, since a later mark covers an earlier one where
 * they overlap.
 */
#include "section-props/picture.h"

#include "companion/canvas/colour_map.h"
#include "companion/canvas/report_page.h"

namespace section_props {
namespace {

using companion::Lines;
using companion::Rgba;
using companion::Text;

constexpr Rgba kInk{0.1, 0.1, 0.1, 1}, kPaper{1, 1, 1, 1}, kHalo{1, 1, 1, 0.8};
constexpr Rgba kPeak{0.9, 0.1, 0.1, 1}, kAxis{0.15, 0.15, 0.6, 1}, kShearCentre{0.85, 0.3, 0.0, 1};
constexpr Rgba kNeutralAxis{0.8, 0.0, 0.5, 1};

Text text(const TextItem& t, const Rgba& colour = kInk, bool bold = false) {
  return {{t.x, t.y}, t.text, t.size, colour, companion::Align::left, bold, true};
}

// Samples the colour map at 21 even steps of 0.05, both ends included: k = 10 gives viridis(0.5).
std::vector<Rgba> scale_colours() {
  std::vector<Rgba> colours;
  for (int k = 0; k <= 20; ++k) {
    const companion::Rgb c = companion::viridis(k / 20.0);
    colours.push_back({c.r, c.g, c.b, 1});
  }
  return colours;
}

// An empty text draws nothing, not even its halo. That happens to the shear centre's label when it
// shares one with the centroid.
void label(std::vector<companion::Mark>& m, const TextItem& t, const Rgba& colour) {
  if (t.text.empty()) return;
  m.push_back(companion::Rectangle{t.box, kHalo, std::nullopt});
  m.push_back(text(t, colour));
}

}  // namespace

companion::Picture section_picture(const PictureLayout& l) {
  companion::Picture p;
  // A point is 1/72 inch, so dpi / 72 is pixels per point.
  p.page = {l.width, l.height, kPaper, companion::kReportPngDpi / 72.0, true, false};
  p.title = l.title;
  auto& m = p.marks;
  // The outline under the field: only its outer half shows, none of the face.
  m.push_back(Lines{l.outline, kInk, 1.0});
  // The image and the rectangle it fills must use the same scale, or the field would shift against
  // the outline.
  const double ppp = p.page.png_pixels_per_point;
  m.push_back(companion::Image{companion::render_colour_field(l.field, ppp), companion::pixel_cover(l.plot, ppp)});
  m.push_back(Lines{l.principal_axes, kAxis, 0.6, true});
  for (const TextItem& t : l.axis_labels) label(m, t, kAxis);
  // Empty unless the picture shows sigma and the governing set has a neutral axis.
  if (!l.neutral_axis.empty()) m.push_back(Lines{{l.neutral_axis}, kNeutralAxis, 0.9});
  if (l.neutral_axis_label) label(m, *l.neutral_axis_label, kNeutralAxis);
  m.push_back(companion::Circle{l.peak, 2.6, kPeak, kPaper, 0.8});
  // A box without width means there is no label to lead to.
  if (l.peak_label.box.x1 > l.peak_label.box.x0)
    m.push_back(Lines{{{l.peak, companion::nearest_on_box(l.peak_label.box, l.peak)}}, kInk, 0.5});
  label(m, l.peak_label, kInk);
  m.push_back(companion::Circle{l.shear_centre, 2.8, kShearCentre, kPaper, 0.8});
  label(m, l.shear_centre_label, kInk);
  // Drawn after the shear centre with the same radius, so the centroid stays on top where the two
  // coincide.
  m.push_back(companion::Circle{l.centroid, 2.8, kPaper, kInk, 1.0});
  label(m, l.centroid_label, kInk);
  m.push_back(companion::ColourScale{l.colour_bar, scale_colours()});
  m.push_back(companion::Rectangle{l.colour_bar, std::nullopt, kInk, 0.5});
  for (const TextItem& t : l.colour_ticks) m.push_back(text(t));
  m.push_back(text(l.colour_title));
  companion::append_caption(m, l.caption);
  return p;
}

}  // namespace section_props
