// Reading a polygon file: one "Y Z" pair per line, in mm; blank lines and
// everything after a '#' are ignored.
#pragma once
#include <istream>
#include <string>
#include <vector>

#include "section-mesh/section_types.h"

namespace section_mesh {

struct PolygonPoints {
  std::vector<Point> points;
  std::vector<int> lines;  // the file line of each point
};

// Throws ShapeError naming the file and line of a malformed entry.
PolygonPoints read_polygon(std::istream& in, const std::string& name);
PolygonPoints read_polygon_file(const std::string& path);

}  // namespace section_mesh
