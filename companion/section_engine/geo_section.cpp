#include "companion/section_engine/mesher.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <vector>

#include "companion/section_engine/geo_regions.h"
#include "companion/section_engine/isolated_call.h"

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

// The model travels from the child as text. Per plane surface a line
// "surface TAG LOOPS", then per loop a line with its edge count and per edge
// "kind y z centre_y centre_z" at full precision; per physical surface a
// line "group TAG COUNT SURFACE_TAGS... NAME", the name the rest of the line
// (a script's quoted text holds no line break).
void put_loops(std::ostream& s, const std::vector<Loop>& loops) {
  for (const Loop& loop : loops) {
    s << loop.edges.size() << "\n";
    for (const Edge& e : loop.edges)
      s << static_cast<int>(e.kind) << " " << e.from.y << " " << e.from.z << " " << e.centre.y << " "
        << e.centre.z << "\n";
  }
}

Loop loop_of_text(std::istream& s) {
  std::size_t n = 0;
  if (!(s >> n)) throw MeshError("the mesher's answer was cut short");
  Loop loop;
  for (std::size_t k = 0; k < n; ++k) {
    int kind = 0;
    Edge e;
    if (!(s >> kind >> e.from.y >> e.from.z >> e.centre.y >> e.centre.z))
      throw MeshError("the mesher's answer was cut short");
    e.kind = static_cast<Edge::Kind>(kind);
    loop.edges.push_back(e);
  }
  return loop;
}

struct GeoModel {
  std::vector<GeoSurface> surfaces;
  std::vector<GeoGroup> groups;
};

GeoModel model_of_text(const std::string& text) {
  std::istringstream s(text);
  GeoModel model;
  for (std::string word; s >> word;) {
    std::size_t count = 0;
    if (word == "surface") {
      GeoSurface surface;
      if (!(s >> surface.tag >> count)) throw MeshError("the mesher's answer was cut short");
      for (std::size_t k = 0; k < count; ++k) surface.loops.push_back(loop_of_text(s));
      model.surfaces.push_back(surface);
    } else if (word == "group") {
      GeoGroup group;
      if (!(s >> group.tag >> count)) throw MeshError("the mesher's answer was cut short");
      group.surfaces.resize(count);
      for (int& tag : group.surfaces)
        if (!(s >> tag)) throw MeshError("the mesher's answer was cut short");
      s.get();
      std::getline(s, group.name);
      model.groups.push_back(group);
    } else {
      throw MeshError("the mesher's answer could not be read");
    }
  }
  return model;
}

std::string geo_in_child(gmsh::Api& api, const std::string& path) {
  api.start();
  api.open(path);
  std::ostringstream s;
  s << std::setprecision(17);
  for (const int surface : api.entities(2)) {
    const std::vector<Loop> loops = boundary_loops(api, surface);
    s << "surface " << surface << " " << loops.size() << "\n";
    put_loops(s, loops);
  }
  for (const gmsh::PhysicalGroup& g : api.physical_groups(2)) {
    s << "group " << g.tag << " " << g.entities.size();
    for (const int tag : g.entities) s << " " << tag;
    s << " " << g.name << "\n";
  }
  return s.str();
}

}  // namespace

Section read_geo_section(const companion::CheckedGeoScript& script, const std::string& name,
                         const std::vector<std::string>& materials, double time_limit_s) {
  // The checked statements in a file of their own: gmsh reads that, never
  // the user's file; the file goes when the reading is done.
  std::string path = (std::filesystem::temp_directory_path() / "section-geo-XXXXXX.geo").string();
  const int fd = mkstemps(path.data(), 4);
  if (fd < 0) throw MeshError(name + ": no temporary file for the checked script");
  const bool written = ::write(fd, script.text.data(), script.text.size()) == static_cast<ssize_t>(script.text.size());
  ::close(fd);
  GeoModel model;
  try {
    if (!written) throw MeshError("the checked script could not be written to a temporary file");
    gmsh::Api& api = loaded_mesher();
    model = model_of_text(run_isolated([&] { return geo_in_child(api, path); }, time_limit_s, "the mesher"));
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
  return geo_regions(model.surfaces, model.groups, materials, script, name);
}

}  // namespace companion::section_engine
