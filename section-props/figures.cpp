/*
 * Formats a double to kFigureDigits; NaN and both infinities give empty text.
 */
#include "section-props/figures.h"

#include <cmath>

namespace section_props {

std::string figure_text(double v) {
  if (!std::isfinite(v)) return "";
  return companion::number_text(v, kFigureDigits);
}

}  // namespace section_props
