// The boundary of a section cut into pieces that regions touching along a
// stretch of boundary share: vertices closer than the touch distance become
// one point, every edge is cut where a vertex of another region lies on it,
// and a piece two regions share is one curve (run one way by one region and
// the other way by the other). The mesher meshes each piece once, so the
// mesh is conforming across every interface; the checks compare the pieces
// to find overlaps; a corner's angle is summed over the regions that meet
// there.
#pragma once
#include <vector>

#include "companion/section_engine/curve.h"
#include "companion/section_engine/geometry.h"

namespace companion::section_engine {

struct PartitionPiece {
  int from = 0, to = 0;  // indices into Partition::points
  Edge::Kind kind = Edge::Kind::line;
  Point centre, major;  // arcs, as in Edge
};

// A piece as a loop runs it.
struct PieceUse {
  int piece = 0;
  bool reversed = false;
  int edge = 0;              // the loop's edge it is a part of (from 0)
  bool starts_edge = false;  // its start is the edge's own start (a vertex of the loop)
};

struct PartitionLoop {
  LoopId id;
  std::vector<PieceUse> pieces;
};

struct Partition {
  std::vector<Point> points;
  std::vector<PartitionPiece> pieces;
  std::vector<std::vector<PartitionLoop>> regions;  // each region's loops, outer first
};

// The partition of a section whose loops are valid (check_section's
// per-region checks passed); `touch` is the distance within which points
// coincide (mm).
Partition partition_of(const Section& section, double touch);

// Where an interface (a piece two regions share) meets the free boundary (a
// piece of one region only): the point and the two regions.
struct InterfaceEnd {
  int point = 0;
  int region_a = 0, region_b = 0;
};
std::vector<InterfaceEnd> interface_ends(const Partition& p);

// The curve of piece k, run as the use runs it.
Curve piece_curve(const Partition& p, const PieceUse& use);

}  // namespace companion::section_engine
