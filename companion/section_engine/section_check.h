// The geometry check: a section is taken only when every loop is a proper
// closed curve and the loops bound one piece of material. A refusal names
// the loop, the edge or corner and the place:
//   "hole 2 touches or crosses the outline at (12.5, 40)"
//   "the outline crosses itself: edges 3 and 7 meet at (0, 15)"
//   "the wall between hole 1 and the outline is 0.001 mm thick at (..), thinner
//    than 1e-4 of the section's size (200 mm)"
// Edges are numbered from 1 in the order given, corner k being where edge k
// starts.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "companion/section_engine/geometry.h"
#include "companion/section_engine/section_partition.h"

namespace companion::section_engine {

class GeometryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Walls and edges must be at least this fraction of the section's size.
inline constexpr double kThinnestFraction = 1e-4;

// A corner where the material's boundary turns away from the material: its
// interior angle exceeds 180 degrees (for a composite, the angles of all the
// regions that meet there added up), and a sharp one has unbounded shear
// stress under torsion.
struct ReentrantCorner {
  LoopId loop;
  int vertex = 0;  // where edge `vertex` starts (from 0)
  Point at;
  double interior_angle_deg = 0.0;
  std::string name;  // "corner 4 of the outline at (2.8, 91.5)"
};

struct CheckedSection {
  Section section;    // outer loops counter-clockwise, holes clockwise
  double size = 0.0;  // the larger side of the bounding box, mm
  // The narrowest wall, mm: where two parts of the boundary face each other
  // across material; size/8 when every wall is thicker.
  double thinnest = 0.0;
  std::vector<ReentrantCorner> reentrant_corners;
  // The boundary cut into the pieces the regions share (section_partition.h).
  Partition partition;
};

// Checks the section and returns it with its loops turned the standard way
// round. Throws GeometryError. The regions of a composite section must touch
// along shared stretches of boundary, form one piece and not overlap
// (region_check.h).
CheckedSection check_section(const Section& section);

}  // namespace companion::section_engine
