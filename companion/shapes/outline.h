// The geometry stage: a section's outer boundary as a closed chain of edges,
// each a straight line, a circle arc or an ellipse arc (each arc less than a
// half turn), running counter-clockwise. Coordinates in millimetres.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "companion/decks/torsion_deck.h"

namespace companion {

struct OutlineEdge {
  enum class Kind { line, circle_arc, ellipse_arc };
  Point from;  // the edge runs from here to the next edge's from
  Kind kind = Kind::line;
  Point centre;  // arcs
  Point major;   // ellipse arcs: a point on the major axis
};

struct Outline {
  std::vector<OutlineEdge> edges;
};

// A rounded corner: the arc from t1 to t2 about centre replaces the sharp
// corner of the straight-sided outline.
struct Fillet {
  Point corner, t1, t2, centre;
};

// What the program knows about a section before meshing it.
struct SectionGeometry {
  std::string description;  // "rect 30 x 30 mm"
  Outline outline;
  double area = 0.0;                     // exact, mm^2
  std::optional<double> reference_j;     // mm^4, closed form or table
  std::string reference_basis;           // what reference_j is
  bool reference_is_exact = false;       // a closed form, not an estimate
  std::vector<Point> reentrant_corners;  // where the stress peaks
  double thinnest = 0.0;                 // the smallest wall or side the mesh must resolve, mm
  // Straight-sided shapes: the outline's corners before any rounding, and the
  // rounded ones (empty for circles and ellipses).
  std::vector<Point> sharp_corners;
  std::vector<Fillet> fillets;
};

// The outline's own enclosed area (arcs included), mm^2; positive when
// counter-clockwise.
double outline_area(const Outline& outline);

// Signed area of a closed polygon (shoelace), mm^2.
double polygon_area(const std::vector<Point>& polygon);

// The straight-line polygon through the outline's edge ends and, for arcs,
// points every few degrees: for crossing tests and the bounding box.
std::vector<Point> outline_polygon(const Outline& outline);

}  // namespace companion
