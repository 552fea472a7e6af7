/*
 * Turns caption lines into placed texts, and those into marks. layout_caption wraps each line
 * between left and right, flattens the results into rows and sets them downward from a first
 * baseline worked back from the bottom edge. It stores one warning flag per row, and
 * append_caption reads texts and flags by the same index to choose the ink.
 */
#include "companion/canvas/caption.h"

#include <sstream>

namespace companion {
namespace {

constexpr double kLineSpacing = 1.45;  // of the text size: the boxes of two lines do not overlap
constexpr Rgba kInk{0.1, 0.1, 0.1, 1}, kWarningInk{0.62, 0.05, 0.05, 1};

// The words of `text` in lines no wider than `width`; a word wider than it
// stands alone on its line.
std::vector<std::string> wrapped(const std::string& text, double width, double size, bool bold,
                                 const TextMeasure& measure) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word, line;
  // Bold rows are tested 10% wider than measured, since measure is told the text and size but not
  // the weight.
  const double widen = bold ? 1.1 : 1.0;
  while (words >> word) {
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && measure(longer, size) * widen > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

Caption layout_caption(const std::vector<CaptionLine>& lines, double left, double right, double bottom,
                       double size, const TextMeasure& measure) {
  std::vector<std::pair<std::string, const CaptionLine*>> rows;
  for (const CaptionLine& line : lines)
    for (const std::string& row : wrapped(line.text, right - left, size, line.bold || line.warning, measure))
      rows.push_back({row, &line});
  Caption caption;
  const double step = kLineSpacing * size;
  // With size 10, bottom 100 and three rows the baselines are 68.6, 83.1 and 97.6. Subtracting 1.0
  // works in double, so zero rows give -1 and not a wrapped unsigned count.
  double baseline = bottom - 0.24 * size - (rows.size() - 1.0) * step;
  for (const auto& [row, line] : rows) {
    caption.texts.push_back(text_from(row, left, baseline, size, measure, line->bold || line->warning));
    caption.warning.push_back(line->warning);
    baseline += step;
  }
  caption.box = {left, bottom, right, bottom};
  if (!caption.texts.empty()) caption.box.y0 = caption.texts.front().box.y0;
  return caption;
}

void append_caption(std::vector<Mark>& marks, const Caption& caption) {
  for (std::size_t i = 0; i < caption.texts.size(); ++i)
    append_text(marks, caption.texts[i], caption.warning[i] ? kWarningInk : kInk);
}

}  // namespace companion
