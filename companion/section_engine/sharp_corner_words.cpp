/*
 * Builds the fixed warning text around two inserted values, the corner's name and the fillet
 * radius rounded for print.
 */
#include "companion/section_engine/sharp_corner_words.h"

#include <sstream>

namespace companion::section_engine {

std::vector<std::string> sharp_corner_lines(const std::string& corner, double fillet_mm) {
  std::ostringstream radius;
  // Two significant digits, not two decimals: 2.8125 prints as 2.8.
  radius.precision(2);
  radius << fillet_mm;
  return {"WARNING: at a sharp re-entrant corner, " + corner + ":",
          "the stress there is unbounded and this figure grows as the mesh is refined;",
          "it is not a design value. Round the corner with a fillet (radius " + radius.str() + " mm, for",
          "example) and analyse the section again."};
}

}  // namespace companion::section_engine
