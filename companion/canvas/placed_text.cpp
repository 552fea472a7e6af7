#include "companion/canvas/placed_text.h"

#include <algorithm>

namespace companion {

PlacedText text_from(const std::string& text, double x, double baseline, double size, const TextMeasure& measure,
                     bool bold) {
  // Bold glyphs of this face are about 10 % wider than the normal ones.
  const double w = measure(text, size) * (bold ? 1.1 : 1.0);
  return {text, x, baseline, size,
          {x - kTextMargin, baseline - 0.76 * size - kTextMargin, x + w + kTextMargin,
           baseline + 0.24 * size + kTextMargin},
          bold};
}

PlacedText text_centred_on(const std::string& text, PagePoint centre, double size, const TextMeasure& measure) {
  const double w = measure(text, size);
  // The box of text_from spans 0.76 size above the baseline and 0.24 below:
  // its middle is 0.26 size above the baseline.
  return text_from(text, centre.x - w / 2, centre.y + 0.26 * size, size, measure);
}

PlacedText moved(PlacedText t, double dx, double dy) {
  t.x += dx, t.y += dy;
  t.box = {t.box.x0 + dx, t.box.y0 + dy, t.box.x1 + dx, t.box.y1 + dy};
  return t;
}

void append_text(std::vector<Mark>& marks, const PlacedText& t, const Rgba& colour, bool halo) {
  if (halo) marks.push_back(Rectangle{t.box, Rgba{1, 1, 1, 0.82}, std::nullopt});
  marks.push_back(Text{{t.x, t.y}, t.text, t.size, colour, Align::left, t.bold});
}

// Liang-Barsky: the part of the segment p + s (q - p), 0 <= s <= 1, inside
// each slab x0 <= x <= x1, y0 <= y <= y1; it crosses when a part is left.
bool segment_crosses(const Segment& seg, const Box& b) {
  const double dx = seg[1].x - seg[0].x, dy = seg[1].y - seg[0].y;
  double lo = 0, hi = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {seg[0].x - b.x0, b.x1 - seg[0].x, seg[0].y - b.y0, b.y1 - seg[0].y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double s = q[k] / p[k];
    if (p[k] < 0)
      lo = std::max(lo, s);
    else
      hi = std::min(hi, s);
    if (lo > hi) return false;
  }
  return true;
}

PagePoint nearest_on_box(const Box& b, PagePoint p) {
  return {std::clamp(p.x, b.x0, b.x1), std::clamp(p.y, b.y0, b.y1)};
}

}  // namespace companion
