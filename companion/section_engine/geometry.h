// A cross-section as a plain value: one or more regions, each an outer loop
// with any number of hole loops; a loop is a closed chain of edges, each a
// straight line, a circle arc or an ellipse arc. y is horizontal (to the
// right), z vertical (upward), lengths in millimetres.
//
// An edge runs from its `from` point to the next edge's `from` (the last to
// the first). An arc turns the shorter way about its centre, less than a half
// turn. An ellipse arc names a point on its major axis (`major`, only its
// direction from the centre counts); its semi-axes are the ones that put both
// ends on the ellipse. Loops may run either way round.
#pragma once
#include <string>
#include <vector>

#include "companion/decks/torsion_deck.h"

namespace companion::section_engine {

using companion::Point;

struct Edge {
  enum class Kind { line, circle_arc, ellipse_arc };
  Point from;
  Kind kind = Kind::line;
  Point centre;  // arcs
  Point major;   // ellipse arcs: a point on the major axis
};

struct Loop {
  std::vector<Edge> edges;
};

// A region is one piece of one material (named; empty: the section's first
// or only material). Regions of a composite section touch along shared
// boundaries and never overlap.
struct Region {
  Loop outer;
  std::vector<Loop> holes;
  std::string material;
};

struct Section {
  std::vector<Region> regions;
};

// A loop of straight edges through the points, in their order.
Loop polygon_loop(const std::vector<Point>& points);

// The same loop run the other way round.
Loop reversed(const Loop& loop);

// Which loop of a section: region index and hole index (-1 for the outer loop).
struct LoopId {
  int region = 0;
  int hole = -1;
};

// "the outline", "hole 2" (one region), "region 2's outline", "hole 1 of
// region 2" (several); numbers from 1.
std::string loop_name(const Section& section, LoopId id);

const Loop& loop_of(const Section& section, LoopId id);

// Every loop of the section, outer loops first within each region.
std::vector<LoopId> all_loops(const Section& section);

}  // namespace companion::section_engine
