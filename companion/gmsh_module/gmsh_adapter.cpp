// The gmsh adapter: the only file that speaks gmsh's API, built alone into
// the module companion_gmsh with gmsh linked to it (companion/gmsh/gmsh_api.h
// says what it offers). It exports one function, the entry point; the rest
// keeps its symbols to itself.
#include <gmsh.h>

#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "companion/gmsh/gmsh_api.h"

namespace companion::gmsh {
namespace {

// gmsh is set never to throw: an error it meets inside its parallel meshing
// loops cannot be caught outside them and would end the process. Errors are
// read from its log instead, which is kept for the length of each call; the
// first error line is the message.
std::string first_error(const std::vector<std::string>& log) {
  // Only a line that begins with "Error" counts. In "Error: Unknown curve" the colon is at 5, and
  // substr(7) skips it and the blank, leaving "Unknown curve".
  for (const std::string& line : log)
    if (line.rfind("Error", 0) == 0) {
      const std::size_t colon = line.find(':');
      return colon == std::string::npos ? line : line.substr(colon + 2);
    }
  return {};
}

// An error the adapter reports itself, passed on as it is.
class Reported : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Called while another exception is being handled, so whatever gmsh throws here is swallowed and
// the first failure is still the one reported. The lines are fetched before the logger is stopped.
void stop_logging(std::vector<std::string>& log) {
  try {
    ::gmsh::logger::get(log);
    ::gmsh::logger::stop();
  } catch (...) {}
}

// Runs f between the start and stop of gmsh's log and returns its result only if the log holds no
// error, since gmsh may report a failure without throwing. The result is stored before the log is
// read, so f must return a value; callers with nothing to return give 0.
template <class F>
auto logged(F&& f) {
  std::vector<std::string> log;
  try {
    ::gmsh::logger::start();
    auto result = f();
    ::gmsh::logger::get(log);
    ::gmsh::logger::stop();
    // Thrown inside the try block: the handler for Reported passes it on, so that the catch-all
    // below does not replace its message.
    if (const std::string error = first_error(log); !error.empty()) throw Reported(error);
    return result;
  } catch (const Reported&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    // Something other than Reported or bad_alloc came out of f or the logger. The lines gathered
    // so far may still name the cause.
    stop_logging(log);
    const std::string error = first_error(log);
    throw Reported(error.empty() ? std::string("gmsh failed") : error);
  }
}

// The section's y and z become gmsh's x and y, in the plane z = 0. Points are added to an empty
// model without tags of their own, so index k gets tag k + 1, which the curves below rely on.
void add_geometry(const Geometry& g) {
  for (const Point& p : g.points) ::gmsh::model::geo::addPoint(p.y, p.z, 0.0);
  for (const Curve& c : g.curves) {
    int tag = 0;
    switch (c.kind) {
      case Curve::Kind::line: tag = ::gmsh::model::geo::addLine(c.from + 1, c.to + 1); break;
      case Curve::Kind::circle_arc: tag = ::gmsh::model::geo::addCircleArc(c.from + 1, c.centre + 1, c.to + 1); break;
      case Curve::Kind::ellipse_arc:
        tag = ::gmsh::model::geo::addEllipseArc(c.from + 1, c.centre + 1, c.major + 1, c.to + 1);
        break;
    }
    // Two nodes on a transfinite curve are its two ends, so none is placed between them.
    if (c.end_nodes_only) ::gmsh::model::geo::mesh::setTransfiniteCurve(tag, 2);
  }
}

// Needs the curves of add_geometry in place, since the loops name them by signed tag. The first
// loop of a surface is its outline and the others are holes.
std::vector<int> add_surfaces(const Geometry& g) {
  std::vector<int> surfaces;
  for (const auto& loops : g.surfaces) {
    std::vector<int> tags;
    for (const std::vector<int>& loop : loops) tags.push_back(::gmsh::model::geo::addCurveLoop(loop));
    surfaces.push_back(::gmsh::model::geo::addPlaneSurface(tags));
  }
  return surfaces;
}

// The metric as a list view of tensor triangles, the background mesh of the
// anisotropic mesher.
void set_background_metric(const Metric& metric) {
  // Each "TT" triangle takes 36 numbers: three x, three y, three z, then a full 3 x 3 tensor for
  // each of its three nodes (9 + 27).
  std::vector<double> data;
  data.reserve(metric.triangles.size() * 36);
  for (const auto& t : metric.triangles) {
    for (int k = 0; k < 3; ++k) data.push_back(metric.nodes[t[k]].y);
    for (int k = 0; k < 3; ++k) data.push_back(metric.nodes[t[k]].z);
    for (int k = 0; k < 3; ++k) data.push_back(0.0);
    for (int k = 0; k < 3; ++k) {
      const auto& m = metric.tensor[t[k]];
      // The plane tensor widened to three dimensions, row by row. The 1 in the last place keeps it
      // positive definite.
      data.insert(data.end(), {m[0], m[1], 0.0, m[1], m[2], 0.0, 0.0, 0.0, 1.0});
    }
  }
  const int view = ::gmsh::view::add("metric");
  ::gmsh::view::addListData(view, "TT", static_cast<int>(metric.triangles.size()), data);
  const int field = ::gmsh::model::mesh::field::add("PostView");
  ::gmsh::model::mesh::field::setNumber(field, "ViewTag", view);
  ::gmsh::model::mesh::field::setAsBackgroundMesh(field);
}

// The size comes from the settings alone: gmsh's own sources of sizes are off.
void set_options(const MeshSettings& s) {
  using ::gmsh::option::setNumber;
  setNumber("Mesh.MeshSizeFromPoints", 0);
  setNumber("Mesh.MeshSizeFromCurvature", 0);
  setNumber("Mesh.MeshSizeExtendFromBoundary", 0);
  setNumber("Mesh.MeshSizeMin", s.size_min);
  setNumber("Mesh.MeshSizeMax", s.size_max);
  if (s.size_integration_precision > 0) setNumber("Mesh.LcIntegrationPrecision", s.size_integration_precision);
  setNumber("Mesh.Algorithm", s.algorithm);
  // With a metric the background field gives the sizes. The size callback is process-wide, so one
  // set by an earlier call has to be removed.
  if (s.metric) {
    set_background_metric(*s.metric);
    ::gmsh::model::mesh::removeSizeCallback();
    return;
  }
  setNumber("Mesh.ElementOrder", s.order);
  setNumber("Mesh.SecondOrderLinear", 0);  // edge nodes on the true curves
  setNumber("Mesh.HighOrderOptimize", 0);
  setNumber("Mesh.RecombineAll", 0);
  // The callback keeps its own copy of the function because gmsh calls it after this method has
  // returned. It receives gmsh's x and y, which are the section's y and z.
  if (s.size)
    ::gmsh::model::mesh::setSizeCallback([size = s.size](int, int, double y, double z, double) { return size(y, z); });
  else
    ::gmsh::model::mesh::removeSizeCallback();
}

int triangle_type(int order) { return ::gmsh::model::mesh::getElementType("Triangle", order); }

// Vertices 0-2 counter-clockwise: a clockwise triangle gets vertices 1 and 2
// swapped, and with them its edge nodes (0-1 <-> 2-0).
void turn_counter_clockwise(Triangles& t) {
  for (auto& e : t.elements) {
    const Point &a = t.nodes[e[0]], &b = t.nodes[e[1]], &c = t.nodes[e[2]];
    // Twice the signed area. For a = (0, 0), b = (0, 1), c = (1, 0) it is 0 * 0 - 1 * 1 = -1,
    // clockwise, so the triangle is turned; one of zero area stays as it is.
    if ((b.y - a.y) * (c.z - a.z) - (c.y - a.y) * (b.z - a.z) >= 0) continue;
    std::swap(e[1], e[2]);
    // Edge 0-1 is now the former 0-2, whose node was in slot 5, and the reverse. Slot 4, on the
    // edge between the swapped vertices, stays.
    if (t.order == 2) std::swap(e[3], e[5]);
  }
}

// Collects the triangles' node tags surface by surface, renumbers the tags in use from 0, and
// rewrites the triangles with the new indices. It reads whatever mesh the model holds and does no
// meshing.
Triangles read_triangles(int order, const std::vector<int>& surfaces) {
  std::vector<std::size_t> node_tags;
  std::vector<double> coords, params;
  ::gmsh::model::mesh::getNodes(node_tags, coords, params, -1, -1, false, false);
  const int type = triangle_type(order);
  std::vector<std::size_t> element_nodes;
  std::vector<int> element_surface;
  const std::size_t per = order == 1 ? 3 : 6;
  // With no surfaces asked for, the whole model is read at once and each triangle is given surface
  // 0; the loop below then does nothing.
  if (surfaces.empty()) {
    std::vector<std::size_t> tags;
    ::gmsh::model::mesh::getElementsByType(type, tags, element_nodes);
    element_surface.assign(element_nodes.size() / per, 0);
  }
  for (std::size_t s = 0; s < surfaces.size(); ++s) {
    std::vector<std::size_t> tags, nodes;
    ::gmsh::model::mesh::getElementsByType(type, tags, nodes, surfaces[s]);
    element_nodes.insert(element_nodes.end(), nodes.begin(), nodes.end());
    // One entry per triangle: 12 node tags of three-node triangles add 4 entries.
    element_surface.insert(element_surface.end(), nodes.size() / per, static_cast<int>(s));
  }
  std::map<std::size_t, std::size_t> slot;  // gmsh tag -> coordinate slot
  for (std::size_t i = 0; i < node_tags.size(); ++i) slot[node_tags[i]] = i;
  std::map<std::size_t, int> index;  // gmsh tag -> our node index, in tag order
  // emplace ignores a tag already present, so a node shared by several triangles is kept once.
  for (std::size_t tag : element_nodes) index.emplace(tag, 0);
  Triangles t;
  t.order = order;
  // The map runs in rising tag order, so tags 3, 7 and 12 become nodes 0, 1 and 2.
  for (auto& [tag, i] : index) {
    i = static_cast<int>(t.nodes.size());
    const auto it = slot.find(tag);
    if (it == slot.end()) throw Reported("an element refers to node " + std::to_string(tag) + ", which is not listed");
    t.nodes.push_back({coords[3 * it->second], coords[3 * it->second + 1]});
  }
  for (std::size_t e = 0; e + per <= element_nodes.size(); e += per) {
    std::array<int, 6> nodes{-1, -1, -1, -1, -1, -1};
    for (std::size_t k = 0; k < per; ++k) nodes[k] = index[element_nodes[e + k]];
    t.elements.push_back(nodes);
  }
  t.surface = std::move(element_surface);
  turn_counter_clockwise(t);
  return t;
}

// Holds no state of its own; the model, the options and the log are gmsh's. start() comes first,
// then build() or open(), then the calls that mesh or read the model.
class Adapter final : public Api {
 public:
  void start() override {
    // gmsh's logger can be started only once gmsh is.
    try {
      ::gmsh::initialize(0, nullptr, false);
    } catch (...) {
      throw Reported("gmsh could not be started");
    }
    logged([] {
      ::gmsh::option::setNumber("General.Terminal", 0);
      ::gmsh::option::setNumber("General.AbortOnError", 0);
      ::gmsh::option::setNumber("General.Verbosity", 1);
      ::gmsh::option::setNumber("General.NumThreads", 1);
      return 0;
    });
  }

  // Not run through logged(), which would read the log after gmsh had been finalised. Errors are
  // dropped, so stopping does not throw.
  void stop() override {
    try {
      ::gmsh::finalize();
    } catch (...) {}
  }

  // The clear comes first so that tags start again from 1, as the index + 1 in add_geometry needs.
  // The surfaces can be meshed only after synchronize has carried the geometry into the model.
  std::vector<int> build(const Geometry& geometry) override {
    return logged([&] {
      ::gmsh::clear();
      ::gmsh::model::add("section");
      add_geometry(geometry);
      std::vector<int> surfaces = add_surfaces(geometry);
      ::gmsh::model::geo::synchronize();
      return surfaces;
    });
  }

  void open(const std::string& path) override {
    logged([&] {
      ::gmsh::clear();
      ::gmsh::open(path);
      return 0;
    });
  }

  Triangles mesh(const MeshSettings& settings, const std::vector<int>& surfaces) override {
    return logged([&] {
      // The options must be set before generate, which reads them, and the old mesh is dropped so
      // that the surfaces are meshed afresh. If gmsh only logs an error, the triangles are still
      // read, but logged() throws instead of returning them.
      set_options(settings);
      ::gmsh::model::mesh::clear();
      ::gmsh::model::mesh::generate(2);
      return read_triangles(settings.order, surfaces);
    });
  }

  Triangles triangles(int order, const std::vector<int>& surfaces) override {
    return logged([&] { return read_triangles(order, surfaces); });
  }

  std::vector<ElementKind> surface_element_kinds() override {
    return logged([] {
      std::vector<int> types;
      ::gmsh::model::mesh::getElementTypes(types, 2);
      std::vector<ElementKind> kinds;
      for (int type : types) {
        ElementKind k;
        int dim = 0, order = 0, nodes = 0, primary = 0;
        std::vector<double> local;
        ::gmsh::model::mesh::getElementProperties(type, k.name, dim, order, nodes, local, primary);
        // Compared by gmsh's type number, so a quadrangle or a triangle of third order gets 0.
        k.triangle_order = type == triangle_type(1) ? 1 : type == triangle_type(2) ? 2 : 0;
        kinds.push_back(k);
      }
      return kinds;
    });
  }

  std::vector<int> entities(int dim) override {
    return logged([dim] {
      ::gmsh::vectorpair found;
      ::gmsh::model::getEntities(found, dim);
      std::vector<int> tags;
      for (const auto& [d, tag] : found) tags.push_back(tag);
      return tags;
    });
  }

  std::vector<PhysicalGroup> physical_groups(int dim) override {
    return logged([dim] {
      ::gmsh::vectorpair found;
      ::gmsh::model::getPhysicalGroups(found, dim);
      std::vector<PhysicalGroup> groups;
      for (const auto& [d, tag] : found) {
        PhysicalGroup g;
        g.tag = tag;
        ::gmsh::model::getPhysicalName(d, tag, g.name);
        ::gmsh::model::getEntitiesForPhysicalGroup(d, tag, g.entities);
        groups.push_back(g);
      }
      return groups;
    });
  }

  std::vector<int> boundary(int surface) override {
    // The flags ask for the surface's own boundary, not combined with others, with signed tags,
    // and without going down to the points.
    return logged([surface] {
      ::gmsh::vectorpair curves;
      ::gmsh::model::getBoundary({{2, surface}}, curves, false, true, false);
      std::vector<int> tags;
      for (const auto& [d, tag] : curves) tags.push_back(tag);
      return tags;
    });
  }

  std::string curve_type(int curve) override {
    return logged([curve] {
      std::string type;
      ::gmsh::model::getType(1, curve, type);
      return type;
    });
  }

  std::array<double, 2> parameter_range(int curve) override {
    // A curve has one parameter, so each vector holds one number. Should gmsh leave them empty,
    // at() throws and logged() turns that into its own error.
    return logged([curve] {
      std::vector<double> low, high;
      ::gmsh::model::getParametrizationBounds(1, curve, low, high);
      return std::array<double, 2>{low.at(0), high.at(0)};
    });
  }

  std::vector<Point> points_at(int curve, const std::vector<double>& parameters) override {
    return logged([&] {
      std::vector<double> xyz;
      ::gmsh::model::getValue(1, curve, parameters, xyz);
      std::vector<Point> points;
      // gmsh returns three coordinates for each parameter; the third is dropped.
      for (std::size_t i = 0; i + 2 < xyz.size(); i += 3) points.push_back({xyz[i], xyz[i + 1]});
      return points;
    });
  }
};

}  // namespace
}  // namespace companion::gmsh

// C linkage keeps the name unmangled, so the loader can find it as kApiEntryName. The adapter is
// made on the first call and stays owned by the module; callers must not delete it.
extern "C" __attribute__((visibility("default"))) companion::gmsh::Api* companion_gmsh_api() {
  static companion::gmsh::Adapter adapter;
  return &adapter;
}
