#include "section-props/picture.h"

#include "companion/canvas/colour_map.h"

namespace section_props {
namespace {

using companion::Lines;
using companion::Rgba;
using companion::Text;

constexpr Rgba kInk{0.1, 0.1, 0.1, 1}, kPaper{1, 1, 1, 1}, kHalo{1, 1, 1, 0.8};
constexpr Rgba kPeak{0.9, 0.1, 0.1, 1}, kAxis{0.15, 0.15, 0.6, 1}, kShearCentre{0.85, 0.3, 0.0, 1};
constexpr Rgba kWarning{0.75, 0.0, 0.0, 1}, kNeutralAxis{0.8, 0.0, 0.5, 1};

Text text(const TextItem& t, const Rgba& colour = kInk, bool bold = false) {
  return {{t.x, t.y}, t.text, t.size, colour, companion::Align::left, bold, true};
}

std::vector<Rgba> scale_colours() {
  std::vector<Rgba> colours;
  for (int k = 0; k <= 20; ++k) {
    const companion::Rgb c = companion::viridis(k / 20.0);
    colours.push_back({c.r, c.g, c.b, 1});
  }
  return colours;
}

void label(std::vector<companion::Mark>& m, const TextItem& t, const Rgba& colour) {
  if (t.text.empty()) return;
  m.push_back(companion::Rectangle{t.box, kHalo, std::nullopt});
  m.push_back(text(t, colour, true));
}

}  // namespace

companion::Picture section_picture(const PictureLayout& l) {
  companion::Picture p;
  p.page = {l.width, l.height, kPaper, 1.5, true, false};
  p.title = l.title.text;
  auto& m = p.marks;
  m.push_back(companion::Image{companion::render_colour_field(l.field, 2.0), l.plot});
  m.push_back(Lines{l.outline, kInk, 1.4});
  m.push_back(Lines{l.principal_axes, kAxis, 0.9, true});
  for (const TextItem& t : l.axis_labels) label(m, t, kAxis);
  if (!l.neutral_axis.empty()) m.push_back(Lines{{l.neutral_axis}, kNeutralAxis, 1.3});
  if (l.neutral_axis_label) label(m, *l.neutral_axis_label, kNeutralAxis);
  m.push_back(companion::Circle{l.peak, 3.5, kPeak, kPaper, 1.2});
  label(m, l.peak_label, kPeak);
  m.push_back(companion::Circle{l.shear_centre, 4, kShearCentre, kPaper, 1.2});
  label(m, l.shear_centre_label, kShearCentre);
  m.push_back(companion::Circle{l.centroid, 4, kPaper, kInk, 1.4});
  label(m, l.centroid_label, kInk);
  m.push_back(companion::ColourScale{l.colour_bar, scale_colours()});
  m.push_back(companion::Rectangle{l.colour_bar, std::nullopt, kInk, 0.6});
  for (const TextItem& t : l.colour_ticks) m.push_back(text(t));
  m.push_back(text(l.colour_title));
  m.push_back(text(l.title, kInk, true));
  m.push_back(text(l.subtitle));
  m.push_back(text(l.legend));
  if (l.warning) m.push_back(text(*l.warning, kWarning));
  return p;
}

}  // namespace section_props
