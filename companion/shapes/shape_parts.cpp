/*
 * Holds the common steps of the shape builders: checks that throw a Refusal, and the path from a
 * list of corners to a finished geometry. from_corners leads that path, rounding the corners into
 * an outline, then taking its area and finding the re-entrant corners. Corners must run
 * counter-clockwise with neighbours distinct, since the sign of a turn tells inside from outside
 * and unit divides by the distance between them.
 */
#include "companion/shapes/shape_parts.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "companion/error.h"

namespace companion::shape_parts {

using Kind = OutlineEdge::Kind;

// The stream's default six significant digits suit messages; 1234567 comes out as 1.23457e+06, so
// the text does not always give the value back.
std::string number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

void require_in_range(const std::string& shape, const char* name, double v) {
  if (v < kShortest || v > kLongest)
    throw Refusal(shape + ": " + name + " = " + number(v) + " mm is outside " + number(kShortest) + " to " +
                  number(kLongest) + " mm, the lengths the solver's 32-bit reals can carry");
}

void require_positive(const std::string& shape, const char* name, double v) {
  // The negated comparison also catches NaN, which would pass require_in_range because it compares
  // false with both limits.
  if (!(v > 0.0) || !std::isfinite(v))
    throw Refusal(shape + ": " + name + " must be a positive length in mm (got " + number(v) + ")");
  require_in_range(shape, name, v);
}

void require_not_negative(const std::string& shape, const char* name, double v) {
  if (!(v >= 0.0) || !std::isfinite(v))
    throw Refusal(shape + ": " + name + " must be zero or a positive length in mm (got " + number(v) + ")");
  // Zero skips the range check, as it stands for a sharp corner.
  if (v > 0.0) require_in_range(shape, name, v);
}

void require_profile(const std::string& shape, std::initializer_list<std::pair<const char*, double>> lengths,
                     double r) {
  for (const auto& [name, v] : lengths) require_positive(shape, name, v);
  require_not_negative(shape, "R", r);
}

void require_less(const std::string& shape, const std::string& what, double small, double large,
                  const std::string& why) {
  // Equal values are refused too, and so is a NaN on either side.
  if (!(small < large))
    throw Refusal(shape + ": " + what + " (" + number(small) + " >= " + number(large) + "): " + why);
}

// Positive when w turns left of u, negative when it turns right.
double cross(const Point& u, const Point& w) { return u.y * w.z - u.z * w.y; }
Point unit(const Point& a, const Point& b) {
  const double l = std::hypot(b.y - a.y, b.z - a.z);
  return {(b.y - a.y) / l, (b.z - a.z) / l};
}

// A rounded corner becomes a circle arc tangent to both sides, set back from
// the corner by r tan(turn/2); the centre lies on the inner side of the turn.
Fillet fillet_at(const Point& prev, const Corner& c, const Point& next) {
  const Point u = unit(prev, c.p), w = unit(c.p, next);
  // Rounding can push the dot product of two unit vectors just past 1, where acos would give NaN.
  const double turn = std::acos(std::clamp(u.y * w.y + u.z * w.z, -1.0, 1.0));
  // At a right angle the set-back equals r. Corner (50, 50) with r = 10, reached from (50, -50)
  // and left towards (-50, 50), gives t1 (50, 40), t2 (40, 50) and centre (40, 40).
  const double setback = c.r * std::tan(turn / 2.0);
  const Point t1{c.p.y - u.y * setback, c.p.z - u.z * setback};
  const Point t2{c.p.y + w.y * setback, c.p.z + w.z * setback};
  const double side = cross(u, w) < 0 ? -1.0 : 1.0;
  return {c.p, t1, t2, {t1.y - side * u.z * c.r, t1.z + side * u.y * c.r}};
}

// A rounded corner gives two edges, its arc and the line on to the next corner; a sharp one gives
// just the line. Fillets are appended to the caller's list. Set-backs are not compared with the
// side they share, so radii must already fit.
Outline rounded_outline(const std::vector<Corner>& corners, std::vector<Fillet>& fillets) {
  Outline o;
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Corner& c = corners[i];
    if (c.r <= 0.0) {
      o.edges.push_back({c.p, Kind::line, {}, {}});
      continue;
    }
    const Fillet f = fillet_at(corners[(i + n - 1) % n].p, c, corners[(i + 1) % n].p);
    fillets.push_back(f);
    o.edges.push_back({f.t1, Kind::circle_arc, f.centre, {}});
    o.edges.push_back({f.t2, Kind::line, {}, {}});
  }
  // A side used up by two set-backs leaves a zero-length line: drop it.
  std::vector<OutlineEdge> kept;
  for (std::size_t i = 0; i < o.edges.size(); ++i) {
    const OutlineEdge& e = o.edges[i];
    const Point& to = o.edges[(i + 1) % o.edges.size()].from;
    // Dropping the line leaves no gap, since an edge stores just its start: the arc before it now
    // ends at the next edge's start, less than 1e-9 away. A 100 mm square with r = 50 keeps four
    // arcs.
    if (e.kind == Kind::line && std::hypot(to.y - e.from.y, to.z - e.from.z) < 1e-9) continue;
    kept.push_back(e);
  }
  o.edges = kept;
  return o;
}

// On a counter-clockwise boundary a right turn is re-entrant. Radii are ignored, so a rounded
// re-entrant corner is listed at its sharp position.
std::vector<Point> reentrant(const std::vector<Corner>& corners) {
  std::vector<Point> out;
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point u = unit(corners[(i + n - 1) % n].p, corners[i].p);
    const Point w = unit(corners[i].p, corners[(i + 1) % n].p);
    if (cross(u, w) < 0) out.push_back(corners[i].p);
  }
  return out;
}

SectionGeometry from_corners(std::string description, const std::vector<Corner>& corners, double thinnest) {
  SectionGeometry g;
  g.description = std::move(description);
  g.outline = rounded_outline(corners, g.fillets);
  for (const Corner& c : corners) g.sharp_corners.push_back(c.p);
  // Measured on the rounded outline and without holes; a builder that adds a hole must set the
  // area again.
  g.area = outline_area(g.outline);
  g.reentrant_corners = reentrant(corners);
  g.thinnest = thinnest;
  return g;
}

}  // namespace companion::shape_parts
