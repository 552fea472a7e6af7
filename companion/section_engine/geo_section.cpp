#include "companion/section_engine/mesher.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <vector>

#include "companion/section_engine/isolated_call.h"
#include "companion/section_engine/section_properties.h"

namespace companion::section_engine {
namespace {

// A curve of the model as the edges that run along it in the direction of
// its parameter: a line as one edge, a circle arc as pieces of at most a
// quarter turn (gmsh parametrises a circle by its angle), its centre found
// from three of its points.
struct CurveEdges {
  std::vector<Edge> edges;  // from the curve's start
  Point end;
};

Point value_at(gmsh::Api& api, int curve, double t) { return api.points_at(curve, {t}).at(0); }

// The centre of the circle through a, b and c.
Point circumcentre(const Point& a, const Point& b, const Point& c) {
  const double d = 2 * (a.y * (b.z - c.z) + b.y * (c.z - a.z) + c.y * (a.z - b.z));
  const double a2 = a.y * a.y + a.z * a.z, b2 = b.y * b.y + b.z * b.z, c2 = c.y * c.y + c.z * c.z;
  return {(a2 * (b.z - c.z) + b2 * (c.z - a.z) + c2 * (a.z - b.z)) / d,
          (a2 * (c.y - b.y) + b2 * (a.y - c.y) + c2 * (b.y - a.y)) / d};
}

CurveEdges curve_edges(gmsh::Api& api, int curve) {
  const std::string type = api.curve_type(curve);
  const auto [t0, t1] = api.parameter_range(curve);
  CurveEdges out{{}, value_at(api, curve, t1)};
  if (type == "Line") {
    out.edges.push_back({value_at(api, curve, t0), Edge::Kind::line, {}, {}});
    return out;
  }
  if (type != "Circle")
    throw MeshError("curve " + std::to_string(curve) + " is " + (type == "Ellipse" ? "an ellipse arc" : "a " + type) +
                    "; the section of a geometry script may be bounded by lines and circle arcs");
  const Point centre =
      circumcentre(value_at(api, curve, t0), value_at(api, curve, 0.5 * (t0 + t1)), value_at(api, curve, t1));
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(t1 - t0) / (0.5 * std::acos(-1.0)) - 1e-9)));
  for (int k = 0; k < pieces; ++k)
    out.edges.push_back({value_at(api, curve, t0 + (t1 - t0) * k / pieces), Edge::Kind::circle_arc, centre, {}});
  return out;
}

// The same curve run the other way: edge j of it runs from point k - j
// (p_k the end) along the piece of edge k - 1 - j.
CurveEdges reversed_edges(const CurveEdges& c) {
  const std::size_t k = c.edges.size();
  auto point = [&](std::size_t i) { return i == k ? c.end : c.edges[i].from; };
  CurveEdges out{{}, c.edges.front().from};
  for (std::size_t j = 0; j < k; ++j) {
    Edge e = c.edges[k - 1 - j];
    e.from = point(k - j);
    out.edges.push_back(e);
  }
  return out;
}

// The loops of the surface's oriented boundary curves, chained end to start.
std::vector<Loop> boundary_loops(gmsh::Api& api, int surface) {
  std::vector<CurveEdges> curves;
  for (const int tag : api.boundary(surface)) {
    const CurveEdges c = curve_edges(api, std::abs(tag));
    curves.push_back(tag < 0 ? reversed_edges(c) : c);
  }
  std::vector<Loop> loops;
  std::vector<bool> used(curves.size(), false);
  const double close = 1e-9 * (1.0 + [&] {
    double m = 0;
    for (const CurveEdges& c : curves) m = std::max({m, std::abs(c.end.y), std::abs(c.end.z)});
    return m;
  }());
  auto near = [&](const Point& a, const Point& b) { return std::hypot(a.y - b.y, a.z - b.z) <= close; };
  for (std::size_t first = 0; first < curves.size(); ++first) {
    if (used[first]) continue;
    Loop loop;
    std::size_t at = first;
    while (true) {
      used[at] = true;
      loop.edges.insert(loop.edges.end(), curves[at].edges.begin(), curves[at].edges.end());
      if (near(curves[at].end, curves[first].edges.front().from)) break;
      std::size_t next = curves.size();
      for (std::size_t k = 0; k < curves.size(); ++k)
        if (!used[k] && near(curves[k].edges.front().from, curves[at].end)) next = k;
      if (next == curves.size()) throw MeshError("the plane surface's boundary curves do not close into loops");
      at = next;
    }
    loops.push_back(loop);
  }
  return loops;
}

// A section travels from the child as text: per loop a line with its edge
// count, then per edge "kind y z centre_y centre_z" at full precision.
std::string section_text(const std::vector<Loop>& loops) {
  std::ostringstream s;
  s << std::setprecision(17);
  for (const Loop& loop : loops) {
    s << loop.edges.size() << "\n";
    for (const Edge& e : loop.edges)
      s << static_cast<int>(e.kind) << " " << e.from.y << " " << e.from.z << " " << e.centre.y << " "
        << e.centre.z << "\n";
  }
  return s.str();
}

std::vector<Loop> loops_of_text(const std::string& text) {
  std::istringstream s(text);
  std::vector<Loop> loops;
  for (std::size_t n; s >> n;) {
    Loop loop;
    for (std::size_t k = 0; k < n; ++k) {
      int kind = 0;
      Edge e;
      if (!(s >> kind >> e.from.y >> e.from.z >> e.centre.y >> e.centre.z))
        throw MeshError("the mesher's answer was cut short");
      e.kind = static_cast<Edge::Kind>(kind);
      loop.edges.push_back(e);
    }
    loops.push_back(loop);
  }
  return loops;
}

std::string geo_in_child(gmsh::Api& api, const std::string& path) {
  api.start();
  api.open(path);
  const std::vector<int> surfaces = api.entities(2);
  if (surfaces.size() != 1)
    throw MeshError("the script makes " + std::to_string(surfaces.size()) +
                    " plane surfaces; the section must be one (holes are curve loops of its surface)");
  return section_text(boundary_loops(api, surfaces.front()));
}

}  // namespace

Section read_geo_section(const companion::CheckedGeoScript& script, const std::string& name,
                         double time_limit_s) {
  // The checked statements in a file of their own: gmsh reads that, never
  // the user's file; the file goes when the reading is done.
  std::string path = (std::filesystem::temp_directory_path() / "section-geo-XXXXXX.geo").string();
  const int fd = mkstemps(path.data(), 4);
  if (fd < 0) throw MeshError(name + ": no temporary file for the checked script");
  const bool written = ::write(fd, script.text.data(), script.text.size()) == static_cast<ssize_t>(script.text.size());
  ::close(fd);
  std::vector<Loop> loops;
  try {
    if (!written) throw MeshError("the checked script could not be written to a temporary file");
    gmsh::Api& api = loaded_mesher();
    loops = loops_of_text(run_isolated([&] { return geo_in_child(api, path); }, time_limit_s, "the mesher"));
  } catch (const IsolatedWorkError& e) {
    std::filesystem::remove(path);
    const std::string told = companion::about_script(e.what(), path, script, name);
    throw MeshError(told == e.what() ? name + ": " + told : told);
  } catch (const MeshError& e) {
    std::filesystem::remove(path);
    throw MeshError(name + ": " + e.what());
  } catch (...) {
    std::filesystem::remove(path);
    throw;
  }
  std::filesystem::remove(path);
  const auto outer = std::max_element(loops.begin(), loops.end(), [](const Loop& a, const Loop& b) {
    return std::abs(loop_area(a)) < std::abs(loop_area(b));
  });
  Region region{*outer, {}, {}};
  for (auto it = loops.begin(); it != loops.end(); ++it)
    if (it != outer) region.holes.push_back(*it);
  return Section{{region}};
}

}  // namespace companion::section_engine
