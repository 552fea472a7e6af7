#include "companion/section_engine/section_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "companion/section_engine/check_helpers.h"
#include "companion/section_engine/curve.h"
#include "companion/section_engine/curve_distance.h"
#include "companion/section_engine/region_check.h"
#include "companion/section_engine/section_properties.h"

namespace companion::section_engine {
namespace {

// Boundaries closer than this fraction of the size touch.
constexpr double kTouchFraction = 1e-9;
// Neighbouring edges are compared outside this fraction of the size from
// their shared corner.
constexpr double kCornerFraction = 1e-6;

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

// c with a stretch of about `gap` mm cut off at its start and/or end.
Curve cut_ends(const Curve& c, bool at_start, bool at_end, double gap) {
  const double span = c.t1 - c.t0;
  auto step = [&](double t) {
    const Point d = c.derivative(t);
    return std::min(0.25 * std::abs(span), gap / std::hypot(d.y, d.z)) * (span > 0 ? 1.0 : -1.0);
  };
  return trimmed(c, at_start ? c.t0 + step(c.t0) : c.t0, at_end ? c.t1 - step(c.t1) : c.t1);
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

// The interior angles of the corners between consecutive pieces of every
// loop (the material on the left of the oriented loops), added up at each
// point: the angle of material around it. Between 180 and 360 degrees the
// point is a re-entrant corner of the section, named by the first loop
// vertex there (a region's corner against a straight stretch of its
// neighbour's boundary is one; corners that regions fill between them are
// not).
std::vector<ReentrantCorner> reentrant_corners(const Section& section, const Partition& p) {
  struct Vertex {
    LoopId id;
    int edge, point;
  };
  std::vector<double> material(p.points.size(), 0.0);
  std::vector<Vertex> vertices;
  for (const auto& region : p.regions)
    for (const PartitionLoop& loop : region) {
      const std::size_t m = loop.pieces.size();
      for (std::size_t i = 0; i < m; ++i) {
        const PieceUse &in = loop.pieces[(i + m - 1) % m], &out = loop.pieces[i];
        const Curve a = piece_curve(p, in), b = piece_curve(p, out);
        const Point u = travel_tangent(a, a.t1), w = travel_tangent(b, b.t0);
        // The turn from u to w, positive to the left; the interior angle pi - turn.
        const double turn = std::atan2(u.y * w.z - u.z * w.y, u.y * w.y + u.z * w.z);
        const PartitionPiece& piece = p.pieces[out.piece];
        const int point = out.reversed ? piece.to : piece.from;
        material[point] += std::numbers::pi - turn;
        if (out.starts_edge) vertices.push_back({loop.id, out.edge, point});
      }
    }
  std::vector<ReentrantCorner> out;
  std::vector<char> named(p.points.size(), 0);
  for (const Vertex& v : vertices) {
    const double angle = material[v.point];
    if (named[v.point] || angle <= std::numbers::pi + 1e-6 || angle >= 2 * std::numbers::pi - 1e-6) continue;
    named[v.point] = 1;
    const Point at = p.points[v.point];
    out.push_back(
        {v.id, v.edge, at, angle * 180.0 / std::numbers::pi,
         "corner " + std::to_string(v.edge + 1) + " of " + loop_name(section, v.id) + " at " + at_text(at)});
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
  out.section = oriented(section);
  out.size = limits.size;
  out.partition = partition_of(out.section, limits.touch);
  if (regions.size() > 1) check_regions(out.section, out.partition, limits);
  out.reentrant_corners = reentrant_corners(out.section, out.partition);
  return out;
}

}  // namespace companion::section_engine
