// The warning printed beside a largest shear stress found at a sharp
// re-entrant corner, the same in every program that prints one: the stress
// there is unbounded, the figure is no design value, and a fillet is advised.
#pragma once
#include <string>
#include <vector>

namespace companion::section_engine {

// Lines without line ends, for a table's value column:
//   "WARNING: at a sharp re-entrant corner, corner 4 of the outline at (2.8, 91.5):"
//   "the stress there is unbounded and this figure grows as the mesh is refined;"
//   "it is not a design value. Round the corner with a fillet (radius 2.8 mm, for"
//   "example) and analyse the section again."
std::vector<std::string> sharp_corner_lines(const std::string& corner, double fillet_mm);

}  // namespace companion::section_engine
