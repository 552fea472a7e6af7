// The caption block under a picture for a report: what is shown, of which
// section or model, under which case, in which units, with the figures the
// reader needs to use it (G and the torque or twist, the scale of a deformed
// shape) and every warning. Lines are wrapped at spaces to the block's width
// and set from its bottom up; a warning line is bold and says so in words.
#pragma once
#include <string>
#include <vector>

#include "companion/canvas/placed_text.h"

namespace companion {

struct CaptionLine {
  std::string text;
  bool bold = false;
  bool warning = false;  // its text starts with "Warning:"; drawn bold in the warning colour
};

struct Caption {
  std::vector<PlacedText> texts;
  std::vector<bool> warning;  // per text
  Box box;                    // all of it
};

// The block between `left` and `right` whose last line ends at `bottom`.
Caption layout_caption(const std::vector<CaptionLine>& lines, double left, double right, double bottom,
                       double size, const TextMeasure& measure);

// The caption's texts, warnings in dark red.
void append_caption(std::vector<Mark>& marks, const Caption& caption);

}  // namespace companion
