#include "companion/section_engine/section_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "companion/section_engine/curve.h"
#include "companion/section_engine/curve_distance.h"
#include "companion/section_engine/section_properties.h"

namespace companion::section_engine {
namespace {

// Boundaries closer than this fraction of the size touch.
constexpr double kTouchFraction = 1e-9;
// Neighbouring edges are compared outside this fraction of the size from
// their shared corner.
constexpr double kCornerFraction = 1e-6;

std::string number(double v) {
  std::ostringstream s;
  s.precision(6);
  s << v;
  return s.str();
}

std::string at_text(const Point& p) { return "(" + number(p.y) + ", " + number(p.z) + ")"; }

std::string edge_text(const Loop& loop, int k) {
  return "edge " + std::to_string(k + 1) + " (from " + at_text(loop.edges[k].from) + ")";
}

struct LoopData {
  LoopId id;
  std::string name;
  const Loop* loop = nullptr;
  std::vector<Curve> curves;
  std::vector<Box> boxes;  // each curve's
  double area = 0.0;
};

// The gap between two boxes (0 when they overlap).
double box_distance(const Box& a, const Box& b) {
  const double dy = std::max({a.ymin - b.ymax, b.ymin - a.ymax, 0.0});
  const double dz = std::max({a.zmin - b.zmax, b.zmin - a.zmax, 0.0});
  return std::hypot(dy, dz);
}

Box box_of(const Curve& c) {
  Box b{std::min(c.start.y, c.end.y), std::min(c.start.z, c.end.z), std::max(c.start.y, c.end.y),
        std::max(c.start.z, c.end.z)};
  for (int axis = 0; axis < 2; ++axis)
    for (double t : stationary_parameters(c, axis)) {
      const Point p = c.at(t);
      b = {std::min(b.ymin, p.y), std::min(b.zmin, p.z), std::max(b.ymax, p.y), std::max(b.zmax, p.z)};
    }
  return b;
}

LoopData loop_data(const Section& section, LoopId id) {
  LoopData d{id, loop_name(section, id), &loop_of(section, id), {}, {}, 0.0};
  const Loop& loop = *d.loop;
  const int n = static_cast<int>(loop.edges.size());
  if (n < 2)
    throw GeometryError(d.name + " has " + std::to_string(n) + (n == 1 ? " edge" : " edges") +
                        "; a closed loop needs at least two");
  for (int k = 0; k < n; ++k) {
    try {
      d.curves.push_back(make_curve(loop.edges[k], loop.edges[(k + 1) % n].from));
    } catch (const CurveError& e) {
      throw GeometryError(d.name + ", " + edge_text(loop, k) + ": " + e.what());
    }
  }
  for (const Curve& c : d.curves) d.boxes.push_back(box_of(c));
  d.area = loop_area(loop);
  return d;
}

// The direction of travel along c at parameter t.
Point travel_tangent(const Curve& c, double t) {
  const Point d = c.derivative(t);
  const double sense = c.t1 >= c.t0 ? 1.0 : -1.0;
  const double l = std::hypot(d.y, d.z);
  return {sense * d.y / l, sense * d.z / l};
}

// c with a stretch of about `gap` mm cut off at its start and/or end.
Curve cut_ends(const Curve& c, bool at_start, bool at_end, double gap) {
  const double span = c.t1 - c.t0;
  auto step = [&](double t) {
    const Point d = c.derivative(t);
    return std::min(0.25 * std::abs(span), gap / std::hypot(d.y, d.z)) * (span > 0 ? 1.0 : -1.0);
  };
  return trimmed(c, at_start ? c.t0 + step(c.t0) : c.t0, at_end ? c.t1 - step(c.t1) : c.t1);
}

struct Limits {
  double size = 0.0;
  double touch = 0.0;  // mm
  double thin = 0.0;   // mm
  double reach = 0.0;  // mm: walls thicker than this do not count as the thinnest
  std::string size_text() const { return number(size) + " mm"; }
};

std::string of_the_size(const Limits& l) {
  return number(kThinnestFraction) + " of the section's size (" + l.size_text() + ")";
}

void check_edge_lengths(const LoopData& d, const Limits& limits) {
  for (std::size_t k = 0; k < d.curves.size(); ++k) {
    const double l = length(d.curves[k]);
    if (l < limits.thin)
      throw GeometryError(d.name + ", " + edge_text(*d.loop, static_cast<int>(k)) + " is " + number(l) +
                          " mm long, shorter than " + of_the_size(limits));
  }
}

// Whether p lies in the region's material: inside its outer loop and in no hole.
bool in_material(const std::vector<LoopData>& region, const Point& p) {
  if (!inside(region.front().curves, p)) return false;
  for (std::size_t k = 1; k < region.size(); ++k)
    if (inside(region[k].curves, p)) return false;
  return true;
}

// Whether the segment between the closest points faces both curves: it
// makes 30 degrees or more with each one's direction there. Across a wall or
// a gap it stands square to both faces; between edges that follow each other
// along a curve drawn as a polyline it runs almost along them.
bool faces_both(const ClosestPoints& p, const Curve& a, const Curve& b) {
  const double dy = p.on_b.y - p.on_a.y, dz = p.on_b.z - p.on_a.z, l = std::hypot(dy, dz);
  auto facing = [&](const Curve& c, double t) {
    const Point u = travel_tangent(c, t);
    return std::abs(u.y * dz - u.z * dy) >= 0.5 * l;  // |sin| >= sin 30
  };
  return facing(a, p.ta) && facing(b, p.tb);
}

// Edges i < j of loop `d` of `region`: neighbours (sharing a corner) must
// meet only there and not fold back; others must not meet, nor, where they
// face each other, come closer than the thin limit, across material (a
// wall) or across a void (a gap).
void check_edge_pair(const std::vector<LoopData>& region, const LoopData& d, int i, int j,
                     const Limits& limits, double& thinnest) {
  const int n = static_cast<int>(d.curves.size());
  const bool j_follows_i = j == i + 1, i_follows_j = i == 0 && j == n - 1;
  const std::string pair = "edges " + std::to_string(i + 1) + " and " + std::to_string(j + 1);
  if (j_follows_i || i_follows_j) {
    const double gap = kCornerFraction * limits.size;
    const Curve a = cut_ends(d.curves[i], i_follows_j, j_follows_i, gap);
    const Curve b = cut_ends(d.curves[j], j_follows_i, i_follows_j, gap);
    const ClosestPoints p = closest_points(a, b);
    if (p.distance <= limits.touch)
      throw GeometryError(d.name + " crosses or folds back on itself: " + pair + " meet at " +
                          at_text(p.on_a));
    return;
  }
  if (box_distance(d.boxes[i], d.boxes[j]) > limits.reach) return;
  const ClosestPoints p = closest_points(d.curves[i], d.curves[j]);
  if (p.distance <= limits.touch)
    throw GeometryError(d.name + " crosses itself: " + pair + " meet at " + at_text(p.on_a));
  if (p.distance >= std::max(limits.thin, std::min(thinnest, limits.reach)) ||
      !faces_both(p, d.curves[i], d.curves[j]))
    return;
  const bool wall = in_material(region, {0.5 * (p.on_a.y + p.on_b.y), 0.5 * (p.on_a.z + p.on_b.z)});
  if (wall) thinnest = std::min(thinnest, p.distance);
  if (p.distance >= limits.thin) return;
  throw GeometryError(d.name + ": " + pair + " come within " + number(p.distance) + " mm of each other at " +
                      at_text(p.on_a) + (wall ? ", a wall thinner than " : ", a gap narrower than ") +
                      of_the_size(limits));
}

// The closest points of two loops, over the pairs of edges whose boxes lie
// within `reach` of each other (infinitely far when none do).
ClosestPoints loops_closest(const LoopData& a, const LoopData& b, double reach) {
  ClosestPoints best;
  best.distance = INFINITY;
  for (std::size_t i = 0; i < a.curves.size(); ++i)
    for (std::size_t j = 0; j < b.curves.size(); ++j) {
      if (box_distance(a.boxes[i], b.boxes[j]) > std::min(reach, best.distance)) continue;
      const ClosestPoints p = closest_points(a.curves[i], b.curves[j]);
      if (p.distance < best.distance) best = p;
    }
  return best;
}

void check_loop_pair(const LoopData& hole, const LoopData& other, const Limits& limits, double& thinnest) {
  const ClosestPoints p = loops_closest(hole, other, limits.reach);
  if (p.distance <= limits.touch)
    throw GeometryError(hole.name + " touches or crosses " + other.name + " at " + at_text(p.on_a));
  thinnest = std::min(thinnest, p.distance);
  if (p.distance < limits.thin)
    throw GeometryError("the wall between " + hole.name + " and " + other.name + " is " + number(p.distance) +
                        " mm thick at " + at_text(p.on_a) + ", thinner than " + of_the_size(limits));
}

Point point_on(const LoopData& d) {
  const Curve& c = d.curves.front();
  return c.at(0.5 * (c.t0 + c.t1));
}

void check_holes_inside(const std::vector<LoopData>& region) {
  const LoopData& outer = region.front();
  for (std::size_t k = 1; k < region.size(); ++k) {
    const Point p = point_on(region[k]);
    if (!inside(outer.curves, p)) throw GeometryError(region[k].name + " lies outside " + outer.name);
    for (std::size_t m = 1; m < region.size(); ++m)
      if (m != k && inside(region[m].curves, p))
        throw GeometryError(region[k].name + " lies inside " + region[m].name + ", in no material");
  }
}

// A second region is refused with the reason it does not join the first.
void refuse_other_region(const std::vector<LoopData>& first, const std::vector<LoopData>& other,
                         const Limits& limits) {
  const std::string name = "region " + std::to_string(other.front().id.region + 1);
  for (const LoopData& d : first) {
    const ClosestPoints p = loops_closest(other.front(), d, limits.reach);
    if (p.distance <= limits.touch)
      throw GeometryError(name + " touches or crosses region 1 at " + at_text(p.on_a) +
                          "; a section is solved as one region");
  }
  const Point p = point_on(other.front());
  if (inside(first.front().curves, p)) {
    for (std::size_t k = 1; k < first.size(); ++k)
      if (inside(first[k].curves, p))
        throw GeometryError(name + " lies inside " + first[k].name +
                            ": an island inside a hole is not joined to the rest of the section");
    throw GeometryError(name + " overlaps region 1");
  }
  if (inside(other.front().curves, point_on(first.front()))) throw GeometryError(name + " overlaps region 1");
  throw GeometryError(name + " lies apart from region 1: the section must be one piece");
}

std::vector<ReentrantCorner> reentrant_corners(const LoopData& d) {
  std::vector<ReentrantCorner> out;
  // The material lies on the left of an outer loop run counter-clockwise and
  // of a hole run clockwise.
  const double left = (d.id.hole < 0) == (d.area > 0) ? 1.0 : -1.0;
  const int n = static_cast<int>(d.curves.size());
  for (int k = 0; k < n; ++k) {
    const Curve& in = d.curves[(k + n - 1) % n];
    const Curve& outc = d.curves[k];
    const Point u = travel_tangent(in, in.t1), w = travel_tangent(outc, outc.t0);
    // The turn from u to w, positive to the left.
    const double turn = left * std::atan2(u.y * w.z - u.z * w.y, u.y * w.y + u.z * w.z);
    if (turn > -1e-6) continue;
    const double angle = 180.0 - turn * 180.0 / std::numbers::pi;
    out.push_back({d.id, k, outc.start, angle,
                   "corner " + std::to_string(k + 1) + " of " + d.name + " at " + at_text(outc.start)});
  }
  return out;
}

Section oriented(const Section& section) {
  Section out = section;
  for (Region& r : out.regions) {
    if (loop_area(r.outer) < 0) r.outer = reversed(r.outer);
    for (Loop& h : r.holes)
      if (loop_area(h) > 0) h = reversed(h);
  }
  return out;
}

}  // namespace

CheckedSection check_section(const Section& section) {
  if (section.regions.empty()) throw GeometryError("the section has no outline");
  std::vector<std::vector<LoopData>> regions(section.regions.size());
  for (const LoopId id : all_loops(section)) regions[id.region].push_back(loop_data(section, id));
  Box box = bounding_box(*regions.front().front().loop);
  for (const auto& region : regions) {
    const Box b = bounding_box(*region.front().loop);
    box = {std::min(box.ymin, b.ymin), std::min(box.zmin, b.zmin), std::max(box.ymax, b.ymax),
           std::max(box.zmax, b.zmax)};
  }
  Limits limits;
  limits.size = std::max(box.width(), box.height());
  if (!(limits.size > 0.0)) throw GeometryError("the section has no extent (all its points coincide)");
  limits.touch = kTouchFraction * limits.size;
  limits.thin = kThinnestFraction * limits.size;
  limits.reach = limits.size / 8.0;
  for (const auto& region : regions)
    for (const LoopData& d : region)
      if (std::abs(d.area) <= 1e-12 * limits.size * limits.size)
        throw GeometryError(d.name + " encloses no area");
  for (const auto& region : regions)
    for (const LoopData& d : region) check_edge_lengths(d, limits);
  CheckedSection out;
  out.thinnest = limits.reach;
  for (const auto& region : regions) {
    for (const LoopData& d : region) {
      const int n = static_cast<int>(d.curves.size());
      for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) check_edge_pair(region, d, i, j, limits, out.thinnest);
    }
    for (std::size_t k = 1; k < region.size(); ++k)
      for (std::size_t m = 0; m < k; ++m) check_loop_pair(region[k], region[m], limits, out.thinnest);
    check_holes_inside(region);
  }
  for (std::size_t r = 1; r < regions.size(); ++r) refuse_other_region(regions.front(), regions[r], limits);
  out.section = oriented(section);
  out.size = limits.size;
  for (const auto& region : regions)
    for (const LoopData& d : region)
      for (ReentrantCorner& c : reentrant_corners(d)) out.reentrant_corners.push_back(std::move(c));
  return out;
}

}  // namespace companion::section_engine
