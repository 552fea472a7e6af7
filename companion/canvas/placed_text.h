// A text as a layout places it before anything is drawn: its baseline
// origin, its size and the box it covers with a small margin, so that
// layouts can keep texts apart; and the marks that draw it.
#pragma once
#include <string>
#include <vector>

#include "companion/canvas/picture.h"

namespace companion {

inline constexpr double kTextMargin = 1.5;

struct PlacedText {
  std::string text;  // UTF-8
  double x = 0, y = 0, size = 8;  // baseline origin, points
  Box box;
  bool bold = false;
};

// From its left end on `baseline`.
PlacedText text_from(const std::string& text, double x, double baseline, double size, const TextMeasure& measure,
                     bool bold = false);

// Centred on a page point.
PlacedText text_centred_on(const std::string& text, PagePoint centre, double size, const TextMeasure& measure);

// Moved by (dx, dy), box and all.
PlacedText moved(PlacedText t, double dx, double dy);

// The text in `colour`, on a light halo that keeps it readable over a colour
// field when `halo`.
void append_text(std::vector<Mark>& marks, const PlacedText& text, const Rgba& colour, bool halo = false);

// Whether the segment passes through the box (either end inside counts).
bool segment_crosses(const Segment& s, const Box& box);

// The point of the box nearest to p.
PagePoint nearest_on_box(const Box& box, PagePoint p);

}  // namespace companion
