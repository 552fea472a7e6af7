// Reading a section's outlines from a polygon file: one "Y Z" pair per line
// (mm), outlines separated by a blank line, the first the outer one; an
// outline whose first line is `hole` is a hole of the outline before it.
// A composite section's regions each start with a line `region NAME`, NAME
// its material (the first outline may leave it out: the first material);
// a hole belongs to the region before it.
// Outlines may run either way round; everything after a '#' is a comment
// (a line that is only a comment separates nothing). The section's refusals
// are said at the file's lines.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "companion/section_engine/section_check.h"

namespace section_props {

inline constexpr std::size_t kMaxPolygonFileBytes = std::size_t{4} << 20;
inline constexpr std::size_t kMaxPolygonPoints = 100000;

struct PolygonSection {
  std::string name;  // the file's name, for the messages
  companion::section_engine::Section section;
  // The file line of each point of each loop, by (region, hole).
  std::map<std::pair<int, int>, std::vector<int>> lines;
  std::vector<int> region_lines;  // each region's first line (its `region NAME`)
};

// Throws Refusal naming the file and line of a malformed entry.
PolygonSection read_polygon_text(const std::string& text, const std::string& name);
PolygonSection read_polygon_file(const std::string& path);

// A refusal of the section's check said at the lines it names:
// "L.txt line 7: hole 1 touches or crosses the outline at (5, 0)",
// "L.txt lines 3 and 6: the outline crosses itself: edges 2 and 5 meet at (0, 15)".
std::string at_file_lines(const PolygonSection& polygon, const companion::section_engine::GeometryError& e);

}  // namespace section_props
