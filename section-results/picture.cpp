#include "section-results/picture.h"

#include "section-results/colour_map.h"
#include "section-results/colour_raster.h"

namespace section_results {
namespace {

using companion::Lines;
using companion::Rgba;
using companion::Text;

constexpr Rgba kInk{0.1, 0.1, 0.1, 1}, kIsoline{0, 0, 0, 0.55}, kPaper{1, 1, 1, 1}, kHalo{1, 1, 1, 0.8};
constexpr Rgba kPeak{0.9, 0.1, 0.1, 1};

Lines lines(const std::vector<Segment>& segments, const Rgba& colour, double width) {
  Lines l{{}, colour, width};
  for (const Segment& s : segments) l.paths.push_back({s[0], s[1]});
  return l;
}

Text text(const TextItem& t) { return {{t.x, t.y}, t.text, t.size, kInk}; }

// The scale's colours at t = 0, 0.05, ..., 1.
std::vector<Rgba> scale_colours() {
  std::vector<Rgba> colours;
  for (int k = 0; k <= 20; ++k) {
    const Rgb c = viridis(k / 20.0);
    colours.push_back({c.r, c.g, c.b, 1});
  }
  return colours;
}

}  // namespace

companion::Picture stress_picture(const PictureLayout& l) {
  companion::Picture p;
  p.page = {l.width, l.height, kPaper, 1.5, true, false};
  auto& m = p.marks;
  m.push_back(companion::Image{render_colour_field(l, 2.0), l.plot});
  for (const Isoline& iso : l.isolines) m.push_back(lines(iso.segments, kIsoline, 0.7));
  m.push_back(lines(l.contour, kInk, 1.4));
  m.push_back(lines(l.axes, kInk, 0.8));
  for (const Tick& t : l.ticks) {
    m.push_back(lines({t.mark}, kInk, 0.8));
    m.push_back(text(t.label));
  }
  for (const TextItem& t : l.axis_titles) m.push_back(text(t));
  for (const IsolineLabel& label : l.isoline_labels) {
    m.push_back(companion::Rectangle{label.text.box, kHalo, std::nullopt});
    m.push_back(text(label.text));
  }
  m.push_back(lines({l.peak_leader}, kInk, 0.8));
  m.push_back(companion::Circle{l.peak, 3.5, kPeak, kPaper, 1.2});
  m.push_back(companion::Rectangle{l.peak_label.box, kHalo, std::nullopt});
  m.push_back(text(l.peak_label));
  m.push_back(companion::ColourScale{l.colour_bar, scale_colours()});
  m.push_back(companion::Rectangle{l.colour_bar, std::nullopt, kInk, 0.6});
  for (const Tick& t : l.colour_ticks) {
    m.push_back(lines({t.mark}, kInk, 0.8));
    m.push_back(text(t.label));
  }
  m.push_back(text(l.colour_title));
  m.push_back(text(l.title));
  m.push_back(text(l.subtitle));
  return p;
}

}  // namespace section_results
