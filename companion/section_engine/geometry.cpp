#include "companion/section_engine/geometry.h"

namespace companion::section_engine {

Loop polygon_loop(const std::vector<Point>& points) {
  Loop loop;
  for (const Point& p : points) loop.edges.push_back({p, Edge::Kind::line, {}, {}});
  return loop;
}

// Edge i runs from P_i to P_{i+1}; reversed, the edge with the same curve runs
// from P_{i+1} to P_i, so the new list holds, for i = n-1 .. 0, that edge.
Loop reversed(const Loop& loop) {
  Loop out;
  const std::size_t n = loop.edges.size();
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = n - 1 - k;
    Edge e = loop.edges[i];
    e.from = loop.edges[(i + 1) % n].from;
    out.edges.push_back(e);
  }
  return out;
}

std::string loop_name(const Section& section, LoopId id) {
  const bool several = section.regions.size() > 1;
  const std::string region = "region " + std::to_string(id.region + 1);
  if (id.hole < 0) return several ? region + "'s outline" : "the outline";
  const std::string hole = "hole " + std::to_string(id.hole + 1);
  return several ? hole + " of " + region : hole;
}

const Loop& loop_of(const Section& section, LoopId id) {
  const Region& r = section.regions[id.region];
  return id.hole < 0 ? r.outer : r.holes[id.hole];
}

std::vector<LoopId> all_loops(const Section& section) {
  std::vector<LoopId> ids;
  for (int r = 0; r < static_cast<int>(section.regions.size()); ++r) {
    ids.push_back({r, -1});
    for (int h = 0; h < static_cast<int>(section.regions[r].holes.size()); ++h) ids.push_back({r, h});
  }
  return ids;
}

}  // namespace companion::section_engine
