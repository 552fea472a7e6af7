/*
 * Refuses sections whose regions overlap, nearly touch or do not hang together. Each region's
 * loops are first turned into curves with bounding boxes. Every pair of regions is then compared
 * curve by curve for crossings and narrow gaps, after which the partition's pieces show which
 * regions share boundary and whether one runs through another's material. Shared pieces join
 * regions into groups in a parent array, and a region outside the first one's group is refused,
 * with the contact points gathered earlier helping to explain why.
 */
#include "companion/section_engine/region_check.h"

#include <cmath>
#include <numeric>
#include <optional>

namespace companion::section_engine {
namespace {

// Regions are counted from 0 in the code and from 1 in messages.
std::string region_name(int r) { return "region " + std::to_string(r + 1); }

struct RegionCurves {
  // Hole h of the region is at h + 1, which is why apart() takes 1 off again for a LoopId.
  std::vector<std::vector<Curve>> loops;  // outer first
  std::vector<Curve> all;
  // Kept in step with `all`: boxes[i] belongs to all[i].
  std::vector<Box> boxes;  // of `all`
};

RegionCurves curves_of(const Region& region) {
  RegionCurves out;
  out.loops.push_back(loop_curves(region.outer));
  for (const Loop& h : region.holes) out.loops.push_back(loop_curves(h));
  for (const auto& loop : out.loops)
    for (const Curve& c : loop) {
      out.all.push_back(c);
      out.boxes.push_back(box_of(c));
    }
  return out;
}

// Whether p lies in the region's material: inside its outer loop, in no hole
// (p must not lie on its boundary).
bool in_material(const RegionCurves& r, const Point& p) {
  if (!inside(r.loops.front(), p)) return false;
  for (std::size_t k = 1; k < r.loops.size(); ++k)
    if (inside(r.loops[k], p)) return false;
  return true;
}

double distance(const Point& p, const Point& q) { return std::hypot(p.y - q.y, p.z - q.z); }

// Both curves lie on one line, circle or ellipse.
bool on_one_curve(const Curve& a, const Curve& b, double touch) {
  if (a.is_line() != b.is_line()) return false;
  if (a.is_line()) {
    const double dy = a.end.y - a.start.y, dz = a.end.z - a.start.z, l = std::hypot(dy, dz);
    // The cross product over the length of a is the distance of q from a's line; b is straight, so
    // testing its two ends is enough.
    auto off = [&](const Point& q) { return std::abs((q.y - a.start.y) * dz - (q.z - a.start.z) * dy) / l; };
    return off(b.start) <= touch && off(b.end) <= touch;
  }
  if (a.kind != b.kind || distance(a.centre, b.centre) > touch) return false;
  // Where the arcs start and end does not matter, so two separate arcs of one circle also pass.
  if (a.kind == Edge::Kind::circle_arc) return std::abs(a.a - b.a) <= touch;
  const bool same_axes = std::abs(a.a - b.a) <= touch && std::abs(a.b - b.b) <= touch;
  // The cross product vanishes for opposite directions too, so an ellipse described with its axis
  // turned by half a turn still matches.
  return same_axes && std::abs(a.u.y * b.u.z - a.u.z * b.u.y) <= 1e-9;
}

bool near_an_end(const Curve& c, const Point& p, double touch) {
  return distance(c.start, p) <= touch || distance(c.end, p) <= touch;
}

// Two regions' boundaries may meet only along a common curve, at a vertex of
// one of them, or where they touch tangentially; where they do not meet they
// stay the thin limit apart. Returns a point where they touch, if any.
std::optional<Point> check_contacts(const RegionCurves& a, int ra, const RegionCurves& b, int rb,
                                    const Limits& limits) {
  std::optional<Point> contact;
  for (std::size_t i = 0; i < a.all.size(); ++i)
    for (std::size_t j = 0; j < b.all.size(); ++j) {
      // Curves are at least as far apart as their boxes, so a pair skipped here can neither touch
      // nor leave a gap below the thin limit.
      if (box_distance(a.boxes[i], b.boxes[j]) > limits.thin) continue;
      const Curve &ca = a.all[i], &cb = b.all[j];
      const ClosestPoints p = closest_points(ca, cb);
      if (p.distance > limits.touch) {
        if (p.distance < limits.thin && faces_both(p, ca, cb))
          throw GeometryError(region_name(rb) + " and " + region_name(ra) + " come within " +
                              number(p.distance) + " mm of each other at " + at_text(p.on_b) +
                              " without touching: a gap narrower than " + of_the_size(limits),
                              LoopId{rb, -1});
        continue;
      }
      // Noted before the contact is judged, so permitted contacts are returned as well; of
      // several, the last one found is kept.
      contact = p.on_a;
      // These contacts pass here even if the regions overlap along the curve; check_pieces settles
      // that from the directions of the shared pieces.
      if (on_one_curve(ca, cb, limits.touch) || near_an_end(ca, p.on_a, limits.touch) ||
          near_an_end(cb, p.on_b, limits.touch))
        continue;
      const Point u = travel_tangent(ca, p.ta), w = travel_tangent(cb, p.tb);
      // The cross product is near zero when the tangents are parallel or opposite; a contact
      // inside both curves at any other angle is a crossing.
      if (std::abs(u.y * w.z - u.z * w.y) <= 1e-6) continue;  // touching tangentially
      throw GeometryError(region_name(rb) + " overlaps " + region_name(ra) + ": their boundaries cross at " +
                              at_text(p.on_a),
                          LoopId{rb, -1});
    }
  return contact;
}

int find(std::vector<int>& parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// Pieces two regions share run opposite ways (each region's material on its
// own side); a piece of one region's boundary never runs through another's
// material. Joins the regions that share a piece.
void check_pieces(const Partition& p, const std::vector<RegionCurves>& regions, std::vector<int>& parent) {
  std::vector<std::vector<std::pair<int, bool>>> uses(p.pieces.size());  // (region, reversed)
  // Regions are visited in rising order, so the first use of a piece belongs to the
  // lowest-numbered region, and the message below names the later one first.
  for (std::size_t r = 0; r < p.regions.size(); ++r)
    for (const PartitionLoop& loop : p.regions[r])
      for (const PieceUse& u : loop.pieces) uses[u.piece].push_back({static_cast<int>(r), u.reversed});
  for (std::size_t k = 0; k < p.pieces.size(); ++k) {
    const auto& use = uses[k];
    const Point from = p.points[p.pieces[k].from], to = p.points[p.pieces[k].to];
    if (use.size() > 1) {
      const int a = use[0].first, b = use[1].first;
      // With outer loops counter-clockwise and holes clockwise, material lies on the left of
      // travel. Two uses in the same direction therefore claim the same side, and among three uses
      // at least two must.
      if (use.size() > 2 || use[0].second == use[1].second)
        throw GeometryError(region_name(b) + " overlaps " + region_name(a) +
                                " along their common boundary from " + at_text(from) + " to " + at_text(to),
                            LoopId{b, -1});
      // Linking the roots rather than the regions themselves merges the whole groups.
      parent[find(parent, b)] = find(parent, a);
      continue;
    }
    const Curve c = piece_curve(p, {static_cast<int>(k), false, 0, false});
    // The middle is tested because the ends may lie on another region's boundary, where
    // in_material gives no reliable answer. Every piece must have at least one use for use[0]
    // below to exist.
    const Point middle = c.at(0.5 * (c.t0 + c.t1));
    const int own = use[0].first;
    for (std::size_t r = 0; r < regions.size(); ++r)
      if (static_cast<int>(r) != own && in_material(regions[r], middle))
        throw GeometryError(region_name(std::max<int>(own, r)) + " overlaps " +
                            region_name(std::min<int>(own, r)) + ": " + region_name(own) +
                                "'s boundary runs through " + region_name(r) + " at " + at_text(middle),
                            LoopId{std::max<int>(own, static_cast<int>(r)), -1});
  }
}

// Why region r is not joined to the rest.
std::string apart(const Section& section, const std::vector<RegionCurves>& regions, int r,
                  const std::vector<std::optional<Point>>& contact) {
  // One boundary point stands for the whole region, as check_pieces has already refused overlaps.
  // The island case is tried before the contact, so an island that touches its hole at a point is
  // still reported as an island.
  const Point p = regions[r].all.front().start;
  for (std::size_t q = 0; q < regions.size(); ++q) {
    if (static_cast<int>(q) == r || !inside(regions[q].loops.front(), p)) continue;
    for (std::size_t h = 1; h < regions[q].loops.size(); ++h)
      if (inside(regions[q].loops[h], p))
        return region_name(r) + " lies inside " +
               loop_name(section, {static_cast<int>(q), static_cast<int>(h) - 1}) +
               ": an island inside a hole is not joined to the rest of the section";
  }
  if (contact[r])
    return region_name(r) + " touches the rest of the section only at " + at_text(*contact[r]) +
           ": regions join along a common stretch of boundary";
  // With two regions, 1 - r is the index of the other one.
  return region_name(r) + " lies apart from " +
         (regions.size() == 2 ? region_name(1 - r) : "the rest of the section") +
         ": the section must be one piece";
}

}  // namespace

void check_regions(const Section& oriented, const Partition& partition, const Limits& limits) {
  const int n = static_cast<int>(oriented.regions.size());
  std::vector<RegionCurves> regions;
  for (const Region& r : oriented.regions) regions.push_back(curves_of(r));
  std::vector<std::optional<Point>> contact(n);
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b)
      if (const std::optional<Point> p = check_contacts(regions[a], a, regions[b], b, limits)) {
        // The first contact found for each region is kept; it serves only the message in apart().
        if (!contact[a]) contact[a] = p;
        if (!contact[b]) contact[b] = p;
      }
  std::vector<int> parent(n);
  std::iota(parent.begin(), parent.end(), 0);
  // Must run before the loop below, which reads the groups it forms in `parent`.
  check_pieces(partition, regions, parent);
  // Everything is compared with the first region's group, so the lowest-numbered region outside it
  // is the one reported; a single region passes without a comparison.
  for (int r = 1; r < n; ++r)
    if (find(parent, r) != find(parent, 0)) throw GeometryError(apart(oriented, regions, r, contact), LoopId{r, -1});
}

}  // namespace companion::section_engine
