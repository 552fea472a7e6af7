// Reading a polygon file: one "Y Z" pair per line, in mm; blank lines and
// everything after a '#' are ignored. Every point of the outline becomes a
// node of the deck's contour, so a file is read only up to the contour the
// solver holds, and only up to a size such a file has.
#pragma once
#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "section-mesh/section_types.h"

namespace section_mesh {

inline constexpr int kMaxPolygonPoints = companion::kMaxContour;
inline constexpr std::size_t kMaxPolygonFileBytes = std::size_t{1} << 20;

struct PolygonPoints {
  std::vector<Point> points;
  std::vector<int> lines;  // the file line of each point
};

// Throws ShapeError naming the file and line of a malformed entry or of the
// point beyond kMaxPolygonPoints.
PolygonPoints read_polygon(std::istream& in, const std::string& name);
// Also refuses a file larger than kMaxPolygonFileBytes, unread.
PolygonPoints read_polygon_file(const std::string& path);

}  // namespace section_mesh
