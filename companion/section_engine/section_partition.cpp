/*
 * Cuts the loops of a section into pieces between numbered points, so that a stretch of boundary
 * two regions share becomes one piece used by both. Vertices of all loops are first merged into
 * points, then each edge is cut where other regions' points lie on it, and each part is matched to
 * an existing piece or added. The regions hold only piece indices with a direction, from which the
 * curves are rebuilt and the ends of interfaces found by counting uses.
 */
#include "companion/section_engine/section_partition.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "companion/section_engine/curve_distance.h"

namespace companion::section_engine {
namespace {

double distance(const Point& p, const Point& q) { return std::hypot(p.y - q.y, p.z - q.z); }

// The points, found by y within the touch distance.
class PointSet {
 public:
  // The coordinates stay in the caller's vector and the map holds only indices into it, so the
  // same vector must be passed on every call.
  explicit PointSet(double touch) : touch_(touch) {}
  // The index of a point within the touch distance of q, or of q added.
  int index_of(const Point& q, std::vector<Point>& points) {
    // Two points within the touch distance also differ in y by no more than that, so this window
    // misses none. The first match in order of y wins, not the nearest.
    for (auto it = by_y_.lower_bound(q.y - touch_); it != by_y_.end() && it->first <= q.y + touch_; ++it)
      if (distance(points[it->second], q) <= touch_) return it->second;
    points.push_back(q);
    by_y_.emplace(q.y, static_cast<int>(points.size()) - 1);
    return static_cast<int>(points.size()) - 1;
  }
  // The points whose y lies in [lo, hi].
  template <class F>
  void each_in(double lo, double hi, F&& f) const {
    for (auto it = by_y_.lower_bound(lo); it != by_y_.end() && it->first <= hi; ++it) f(it->second);
  }

 private:
  double touch_;
  std::multimap<double, int> by_y_;
};

// Where the points of other regions lie on curve c (strictly between its
// ends `from` and `to`), in the order c runs through them.
std::vector<int> cuts_on(const Curve& c, int from, int to, const std::vector<Point>& points,
                         const PointSet& set, const std::vector<int>& point_region, int region,
                         double touch) {
  double lo = std::min(c.start.y, c.end.y), hi = std::max(c.start.y, c.end.y);
  // An arc can bulge past its end points, so the whole ellipse's widest reach bounds the search;
  // the distance test below discards the surplus.
  if (!c.is_line()) {
    lo = c.centre.y - std::max(c.a, c.b);
    hi = c.centre.y + std::max(c.a, c.b);
  }
  std::vector<std::pair<double, int>> found;
  set.each_in(lo - touch, hi + touch, [&](int k) {
    // Points seen only in this region are skipped; those marked -1 belong to several regions and
    // may still cut the edge.
    if (k == from || k == to || point_region[k] == region) return;
    const double t = nearest_parameter(c, points[k]);
    if (distance(c.at(t), points[k]) <= touch) found.push_back({std::abs(t - c.t0), k});
  });
  // Sorting by the distance from t0 gives the order of travel even where the parameter falls along
  // the curve.
  std::sort(found.begin(), found.end());
  std::vector<int> out;
  for (const auto& f : found) out.push_back(f.second);
  return out;
}

using PieceKey = std::tuple<int, int, int>;

// Expects pieces with the same two ends and kind, as the key in partition_of ensures. For ellipses
// the major axes need only be parallel, so opposite directions match.
bool same_piece(const PartitionPiece& a, const PartitionPiece& b, double touch) {
  if (a.kind == Edge::Kind::line) return true;
  if (distance(a.centre, b.centre) > touch) return false;
  if (a.kind == Edge::Kind::circle_arc) return true;
  const Point u{a.major.y - a.centre.y, a.major.z - a.centre.z},
      v{b.major.y - b.centre.y, b.major.z - b.centre.z};
  return std::abs(u.y * v.z - u.z * v.y) <= 1e-9 * std::hypot(u.y, u.z) * std::hypot(v.y, v.z);
}

}  // namespace

Curve piece_curve(const Partition& p, const PieceUse& use) {
  const PartitionPiece& piece = p.pieces[use.piece];
  const int from = use.reversed ? piece.to : piece.from, to = use.reversed ? piece.from : piece.to;
  return make_curve(Edge{p.points[from], piece.kind, piece.centre, piece.major}, p.points[to]);
}

// A piece used once is free boundary and one used twice is an interface; an end is a point where
// both kinds meet. Regions are gathered in ascending order, so a pair reads the same at every
// piece and duplicates are found without swapping.
std::vector<InterfaceEnd> interface_ends(const Partition& p) {
  std::vector<std::vector<int>> regions(p.pieces.size());  // of each piece
  for (std::size_t r = 0; r < p.regions.size(); ++r)
    for (const PartitionLoop& loop : p.regions[r])
      for (const PieceUse& u : loop.pieces) regions[u.piece].push_back(static_cast<int>(r));
  std::vector<char> free_end(p.points.size(), 0);
  for (std::size_t k = 0; k < p.pieces.size(); ++k)
    if (regions[k].size() == 1) free_end[p.pieces[k].from] = free_end[p.pieces[k].to] = 1;
  std::vector<InterfaceEnd> out;
  for (std::size_t k = 0; k < p.pieces.size(); ++k) {
    if (regions[k].size() != 2) continue;
    for (const int point : {p.pieces[k].from, p.pieces[k].to}) {
      const InterfaceEnd end{point, regions[k][0], regions[k][1]};
      const bool known = std::any_of(out.begin(), out.end(), [&](const InterfaceEnd& e) {
        return e.point == end.point && e.region_a == end.region_a && e.region_b == end.region_b;
      });
      if (free_end[point] && !known) out.push_back(end);
    }
  }
  return out;
}

Partition partition_of(const Section& section, double touch) {
  Partition p;
  PointSet set(touch);
  // Every vertex, merged with an earlier one it touches; each point keeps
  // the region it was first seen in (-1 once a second region has it).
  std::vector<int> point_region;
  std::vector<std::vector<std::vector<int>>> vertex(section.regions.size());
  for (const LoopId id : all_loops(section)) {
    std::vector<int> indices;
    for (const Edge& e : loop_of(section, id).edges) {
      const int k = set.index_of(e.from, p.points);
      // The index equals the size only when the point was just added, which keeps point_region in
      // step with p.points.
      if (k == static_cast<int>(point_region.size())) point_region.push_back(id.region);
      if (point_region[k] != id.region) point_region[k] = -1;
      indices.push_back(k);
    }
    vertex[id.region].push_back(std::move(indices));
  }
  const bool several = section.regions.size() > 1;
  std::map<PieceKey, std::vector<int>> by_ends;
  p.regions.resize(section.regions.size());
  // A second pass, because a later region's vertex may cut an earlier region's edge.
  for (const LoopId id : all_loops(section)) {
    const Loop& loop = loop_of(section, id);
    // Needs all_loops to give each region's outline first and its holes in order.
    const std::vector<int>& v = vertex[id.region][id.hole + 1];
    PartitionLoop out{id, {}};
    const int n = static_cast<int>(loop.edges.size());
    for (int k = 0; k < n; ++k) {
      const Edge& e = loop.edges[k];
      const int from = v[k], to = v[(k + 1) % n];
      std::vector<int> chain{from};
      if (several) {
        const Curve c = make_curve(e, loop.edges[(k + 1) % n].from);
        for (int cut : cuts_on(c, from, to, p.points, set, point_region, id.region, touch))
          chain.push_back(cut);
      }
      chain.push_back(to);
      // If an edge from point 1 to 2 is touched by another region's points 4 and 7, the chain 1,
      // 4, 7, 2 gives three pieces. The neighbour's edge from 7 to 4 then finds piece 4-7 under
      // the same key and uses it reversed.
      for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        const PartitionPiece piece{chain[i], chain[i + 1], e.kind, e.centre, e.major};
        const PieceKey key{std::min(piece.from, piece.to), std::max(piece.from, piece.to),
                           static_cast<int>(e.kind)};
        std::vector<int>& same = by_ends[key];
        int index = -1;
        for (int candidate : same)
          if (same_piece(p.pieces[candidate], piece, touch)) index = candidate;
        if (index < 0) {
          index = static_cast<int>(p.pieces.size());
          p.pieces.push_back(piece);
          same.push_back(index);
        }
        out.pieces.push_back({index, p.pieces[index].from != piece.from, k, i == 0});
      }
    }
    p.regions[id.region].push_back(std::move(out));
  }
  return p;
}

}  // namespace companion::section_engine
