// The readers section-mesh runs on a file before gmsh or the mesher sees it,
// on arbitrary bytes: the polygon file and the weighing of a mesh file by its
// announced counts. A refusal is a normal outcome; a polygon that reads must
// hold as many points as lines, within the limit, each on a line of the
// file. Anything else that escapes, or a sanitizer report, is a finding.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "section-mesh/gmsh_mesher.h"
#include "section-mesh/mesh_file_header.h"
#include "section-mesh/polygon_file.h"
#include "companion/shapes/shapes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    section_mesh::require_mesh_file_counts_within(bytes, "fuzz.msh");
  } catch (const section_mesh::MeshingError&) {
  }
  std::istringstream in(bytes);
  try {
    const section_mesh::PolygonPoints p = section_mesh::read_polygon(in, "fuzz.txt");
    if (p.points.size() != p.lines.size() || p.points.size() > section_mesh::kMaxPolygonPoints) std::abort();
    const int last = 1 + static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
    for (int line : p.lines)
      if (line < 1 || line > last) std::abort();
  } catch (const section_mesh::ShapeError&) {
  }
  return 0;
}
