#include "companion/section_engine/gmsh_adapter.h"

#include <gmsh.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <vector>

#include "companion/error.h"
#include "companion/io/mesh_file_counts.h"
#include "companion/io/whole_file.h"
#include "companion/section_engine/isolated_call.h"
#include "companion/section_engine/section_properties.h"

namespace companion::section_engine {
namespace {

// gmsh is set never to throw: errors met inside its parallel loops could not
// be caught. Its log is read instead; the first error line is the message.
std::string first_error(const std::vector<std::string>& log) {
  for (const std::string& line : log)
    if (line.rfind("Error", 0) == 0) {
      const std::size_t colon = line.find(':');
      return colon == std::string::npos ? line : line.substr(colon + 2);
    }
  return {};
}

void start_gmsh() {
  gmsh::initialize(0, nullptr, false);
  gmsh::option::setNumber("General.Terminal", 0);
  gmsh::option::setNumber("General.AbortOnError", 0);
  gmsh::option::setNumber("General.Verbosity", 1);
  gmsh::option::setNumber("General.NumThreads", 1);
  gmsh::logger::start();
}

void stop_gmsh_on_error() {
  std::vector<std::string> log;
  gmsh::logger::get(log);
  if (const std::string error = first_error(log); !error.empty()) throw MeshError(error);
}

// The mesh travels from the child as: order, node count, element count and
// material count (each an int64), then the coordinates, the node indices and
// the materials (none when the mesh has one).
std::string serialise(const Mesh& mesh) {
  const std::int64_t head[4] = {mesh.order, static_cast<std::int64_t>(mesh.nodes.size()),
                                static_cast<std::int64_t>(mesh.elements.size()),
                                static_cast<std::int64_t>(mesh.material.size())};
  std::string bytes(reinterpret_cast<const char*>(head), sizeof head);
  bytes.append(reinterpret_cast<const char*>(mesh.nodes.data()), mesh.nodes.size() * sizeof(Point));
  bytes.append(reinterpret_cast<const char*>(mesh.elements.data()),
               mesh.elements.size() * sizeof(std::array<int, 6>));
  if (!mesh.material.empty())
    bytes.append(reinterpret_cast<const char*>(mesh.material.data()), mesh.material.size() * sizeof(int));
  return bytes;
}

Mesh deserialise(const std::string& bytes) {
  std::int64_t head[4];
  if (bytes.size() < sizeof head) throw MeshError("the mesher's answer was cut short");
  std::memcpy(head, bytes.data(), sizeof head);
  const std::size_t nodes = head[1] * sizeof(Point), elements = head[2] * sizeof(std::array<int, 6>);
  const std::size_t want = sizeof head + nodes + elements + head[3] * sizeof(int);
  if (bytes.size() != want) throw MeshError("the mesher's answer was cut short");
  Mesh mesh;
  mesh.order = static_cast<int>(head[0]);
  mesh.nodes.resize(head[1]);
  mesh.elements.resize(head[2]);
  mesh.material.resize(head[3]);
  std::memcpy(mesh.nodes.data(), bytes.data() + sizeof head, nodes);
  std::memcpy(mesh.elements.data(), bytes.data() + sizeof head + nodes, elements);
  if (head[3] > 0)
    std::memcpy(mesh.material.data(), bytes.data() + sizeof head + nodes + elements, head[3] * sizeof(int));
  return mesh;
}

int add_point(const Point& p) { return gmsh::model::geo::addPoint(p.y, p.z, 0.0); }

int add_curve(const PartitionPiece& piece, int a, int b) {
  switch (piece.kind) {
    case Edge::Kind::circle_arc: return gmsh::model::geo::addCircleArc(a, add_point(piece.centre), b);
    case Edge::Kind::ellipse_arc:
      return gmsh::model::geo::addEllipseArc(a, add_point(piece.centre), add_point(piece.major), b);
    case Edge::Kind::line: break;
  }
  return gmsh::model::geo::addLine(a, b);
}

// The partition's points and pieces become gmsh points and curves once
// each, when a loop first needs them (its points first, then its curves);
// a loop runs its pieces forwards or backwards (a negative tag).
class GeoModel {
 public:
  explicit GeoModel(const Partition& p) : p_(p), point_(p.points.size(), 0), curve_(p.pieces.size(), 0) {}
  int add_loop(const PartitionLoop& loop) {
    for (const PieceUse& u : loop.pieces) point_tag(start_of(u));
    std::vector<int> curves;
    for (const PieceUse& u : loop.pieces) {
      int& tag = curve_[u.piece];
      const PartitionPiece& piece = p_.pieces[u.piece];
      if (tag == 0) tag = add_curve(piece, point_tag(piece.from), point_tag(piece.to));
      curves.push_back(u.reversed ? -tag : tag);
    }
    return gmsh::model::geo::addCurveLoop(curves);
  }

 private:
  int start_of(const PieceUse& u) const {
    return u.reversed ? p_.pieces[u.piece].to : p_.pieces[u.piece].from;
  }
  int point_tag(int k) {
    if (point_[k] == 0) point_[k] = add_point(p_.points[k]);
    return point_[k];
  }
  const Partition& p_;
  std::vector<int> point_, curve_;
};

// Vertices 0-2 counter-clockwise: a clockwise triangle gets vertices 1 and 2
// swapped, and with them its edge nodes (0-1 <-> 2-0).
void turn_counter_clockwise(Mesh& mesh) {
  for (auto& e : mesh.elements) {
    const Point &a = mesh.nodes[e[0]], &b = mesh.nodes[e[1]], &c = mesh.nodes[e[2]];
    if ((b.y - a.y) * (c.z - a.z) - (c.y - a.y) * (b.z - a.z) >= 0) continue;
    std::swap(e[1], e[2]);
    if (mesh.order == 2) std::swap(e[3], e[5]);
  }
}

// The triangles of gmsh's element type `type` in the current model (of the
// given surfaces, each of the material beside it, or of all), nodes numbered
// in gmsh's tag order, nodes of no triangle left out.
Mesh extract(int type, int order, const std::vector<int>& surfaces = {},
             const std::vector<int>& material = {}) {
  std::vector<std::size_t> node_tags;
  std::vector<double> coords, params;
  gmsh::model::mesh::getNodes(node_tags, coords, params, -1, -1, true, false);
  std::vector<std::size_t> element_tags, element_nodes;
  std::vector<int> element_material;
  if (surfaces.empty()) gmsh::model::mesh::getElementsByType(type, element_tags, element_nodes);
  const std::size_t per = order == 1 ? 3 : 6;
  for (std::size_t s = 0; s < surfaces.size(); ++s) {
    std::vector<std::size_t> tags, nodes;
    gmsh::model::mesh::getElementsByType(type, tags, nodes, surfaces[s]);
    element_nodes.insert(element_nodes.end(), nodes.begin(), nodes.end());
    element_material.insert(element_material.end(), nodes.size() / per, material.empty() ? 0 : material[s]);
  }
  std::map<std::size_t, std::size_t> slot;
  for (std::size_t i = 0; i < node_tags.size(); ++i) slot[node_tags[i]] = i;
  std::map<std::size_t, int> index;
  for (std::size_t tag : element_nodes) index.emplace(tag, 0);
  Mesh mesh;
  mesh.order = order;
  for (auto& [tag, i] : index) {
    i = static_cast<int>(mesh.nodes.size());
    const auto it = slot.find(tag);
    if (it == slot.end())
      throw MeshError("an element refers to node " + std::to_string(tag) + ", which is not listed");
    mesh.nodes.push_back({coords[3 * it->second], coords[3 * it->second + 1]});
  }
  for (std::size_t e = 0; e + per <= element_nodes.size(); e += per) {
    std::array<int, 6> t{-1, -1, -1, -1, -1, -1};
    for (std::size_t k = 0; k < per; ++k) t[k] = index[element_nodes[e + k]];
    mesh.elements.push_back(t);
  }
  if (std::any_of(element_material.begin(), element_material.end(), [](int m) { return m != 0; }))
    mesh.material = element_material;
  turn_counter_clockwise(mesh);
  return mesh;
}

constexpr int kTriangle3 = 2, kTriangle6 = 9;  // gmsh's element types

// The engine's largest mesh, section_analysis.h's max_nodes; six-node meshes
// have about half as many triangles, three-node ones about twice.
const companion::MeshFileLimits kMeshFileLimits{
    4'000'000, 8'000'000, "the engine reads mesh files of at most 4000000 nodes and 8000000 elements"};

std::string mesh_in_child(const Partition& partition, const MeshRequest& request) {
  start_gmsh();
  gmsh::model::add("section");
  GeoModel model(partition);
  std::vector<int> surfaces;
  for (const auto& region : partition.regions) {
    std::vector<int> loops;
    for (const PartitionLoop& loop : region) loops.push_back(model.add_loop(loop));
    surfaces.push_back(gmsh::model::geo::addPlaneSurface(loops));
  }
  gmsh::model::geo::synchronize();
  // The size comes from the request alone (a field decides it).
  gmsh::option::setNumber("Mesh.MeshSizeFromPoints", 0);
  gmsh::option::setNumber("Mesh.MeshSizeFromCurvature", 0);
  gmsh::option::setNumber("Mesh.MeshSizeExtendFromBoundary", 0);
  gmsh::option::setNumber("Mesh.MeshSizeMin", 0.0);
  gmsh::option::setNumber("Mesh.MeshSizeMax", request.size);
  // The sizes vary smoothly: integrating them along the curves to 1e-3 (not
  // gmsh's 1e-9) places the same nodes with a fortieth of the size calls.
  gmsh::option::setNumber("Mesh.LcIntegrationPrecision", 1e-3);
  gmsh::option::setNumber("Mesh.ElementOrder", request.order);
  gmsh::option::setNumber("Mesh.SecondOrderLinear", 0);  // edge nodes on the true curves
  gmsh::option::setNumber("Mesh.HighOrderOptimize", 0);
  const SizeField field = request.field;
  const double size = request.size;
  gmsh::model::mesh::setSizeCallback([field, size](int, int, double y, double z, double) {
    return field ? std::min(size, field(y, z)) : size;
  });
  const int type = gmsh::model::mesh::getElementType("Triangle", request.order);
  // The Delaunay mesher first: gmsh's frontal-Delaunay one makes slightly
  // better shaped triangles, but the address sanitizer reports a bad free
  // inside it on graded size fields. Where sizes fall steeply towards a
  // corner a mesher can leave a flat triangle on the boundary; the other one
  // is asked then.
  std::string failure;
  for (const int algorithm : {5, 6}) {
    gmsh::option::setNumber("Mesh.Algorithm", algorithm);
    gmsh::model::mesh::clear();
    gmsh::model::mesh::generate(2);
    stop_gmsh_on_error();
    Mesh mesh = extract(type, request.order, surfaces, request.region_material);
    if (mesh.elements.empty()) throw MeshError("gmsh made no triangles");
    try {
      check_mesh(mesh);
      return "M" + serialise(mesh);
    } catch (const MeshError& e) {
      failure = e.what();
    }
  }
  return "U" + failure;
}

std::string read_in_child(const std::string& path) {
  start_gmsh();
  gmsh::open(path);
  stop_gmsh_on_error();
  std::vector<int> types;
  gmsh::model::mesh::getElementTypes(types, 2);
  if (types.empty()) throw MeshError("holds no triangles");
  if (types.size() > 1 || (types[0] != kTriangle3 && types[0] != kTriangle6)) {
    std::string names;
    for (int type : types) {
      std::string name;
      int dim = 0, order = 0, nodes = 0, primary = 0;
      std::vector<double> local;
      gmsh::model::mesh::getElementProperties(type, name, dim, order, nodes, local, primary);
      names += (names.empty() ? "" : ", ") + name;
    }
    throw MeshError("holds surface elements " + names +
                    "; one kind of triangle, of three or six nodes, can be used");
  }
  return serialise(extract(types[0], types[0] == kTriangle3 ? 1 : 2));
}


// A curve of the model as the edges that run along it in the direction of
// its parameter: a line as one edge, a circle arc as pieces of at most a
// quarter turn (gmsh parametrises a circle by its angle), its centre found
// from three of its points.
struct CurveEdges {
  std::vector<Edge> edges;  // from the curve's start
  Point end;
};

Point value_at(int curve, double t) {
  std::vector<double> xyz;
  gmsh::model::getValue(1, curve, {t}, xyz);
  return {xyz[0], xyz[1]};
}

// The centre of the circle through a, b and c.
Point circumcentre(const Point& a, const Point& b, const Point& c) {
  const double d = 2 * (a.y * (b.z - c.z) + b.y * (c.z - a.z) + c.y * (a.z - b.z));
  const double a2 = a.y * a.y + a.z * a.z, b2 = b.y * b.y + b.z * b.z, c2 = c.y * c.y + c.z * c.z;
  return {(a2 * (b.z - c.z) + b2 * (c.z - a.z) + c2 * (a.z - b.z)) / d,
          (a2 * (c.y - b.y) + b2 * (a.y - c.y) + c2 * (b.y - a.y)) / d};
}

CurveEdges curve_edges(int curve) {
  std::string type;
  gmsh::model::getType(1, curve, type);
  std::vector<double> lo, hi;
  gmsh::model::getParametrizationBounds(1, curve, lo, hi);
  const double t0 = lo.at(0), t1 = hi.at(0);
  CurveEdges out{{}, value_at(curve, t1)};
  if (type == "Line") {
    out.edges.push_back({value_at(curve, t0), Edge::Kind::line, {}, {}});
    return out;
  }
  if (type != "Circle")
    throw MeshError("curve " + std::to_string(curve) + " is " + (type == "Ellipse" ? "an ellipse arc" : "a " + type) +
                    "; the section of a geometry script may be bounded by lines and circle arcs");
  const Point centre = circumcentre(value_at(curve, t0), value_at(curve, 0.5 * (t0 + t1)), value_at(curve, t1));
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(t1 - t0) / (0.5 * std::acos(-1.0)) - 1e-9)));
  for (int k = 0; k < pieces; ++k)
    out.edges.push_back({value_at(curve, t0 + (t1 - t0) * k / pieces), Edge::Kind::circle_arc, centre, {}});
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
std::vector<Loop> boundary_loops(int surface) {
  gmsh::vectorpair boundary;
  gmsh::model::getBoundary({{2, surface}}, boundary, false, true, false);
  std::vector<CurveEdges> curves;
  for (const auto& [dim, tag] : boundary) {
    const CurveEdges c = curve_edges(std::abs(tag));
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

std::string geo_in_child(const std::string& path) {
  start_gmsh();
  gmsh::open(path);
  stop_gmsh_on_error();
  gmsh::vectorpair surfaces;
  gmsh::model::getEntities(surfaces, 2);
  if (surfaces.size() != 1)
    throw MeshError("the script makes " + std::to_string(surfaces.size()) +
                    " plane surfaces; the section must be one (holes are curve loops of its surface)");
  return section_text(boundary_loops(surfaces.front().second));
}

}  // namespace

Mesh mesh_section(const Partition& partition, const MeshRequest& request) {
  std::string answer;
  try {
    answer =
        run_isolated([&] { return mesh_in_child(partition, request); }, request.time_limit_s, "the mesher");
  } catch (const IsolatedWorkError& e) {
    throw MeshError(std::string("the mesher failed: ") + e.what());
  }
  if (answer.empty() || answer.front() == 'U')
    throw UnusableMeshError("gmsh made a mesh that cannot be used: " + answer.substr(answer.empty() ? 0 : 1));
  return deserialise(answer.substr(1));
}

Mesh mesh_region(const Region& region, const MeshRequest& request) {
  const Section section{{region}};
  const Box box = bounding_box(section);
  return mesh_section(partition_of(section, 1e-9 * std::max(box.width(), box.height())), request);
}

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
    loops = loops_of_text(run_isolated([&] { return geo_in_child(path); }, time_limit_s, "the mesher"));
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

Mesh read_msh_file(const std::string& path, double time_limit_s) {
  // gmsh chooses its reader by the name's ending: anything but .msh could be
  // read as a script.
  std::string ending = std::filesystem::path(path).extension().string();
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ending != ".msh") throw MeshError(path + ": a mesh file must be named *.msh");
  if (!std::filesystem::is_regular_file(path)) throw MeshError(path + ": cannot be opened");
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) > companion::kInputBytesLimit)
    throw MeshError(path + ": larger than " + std::to_string(companion::kInputBytesLimit) +
                    " bytes, more than this program reads");
  // gmsh reads a file that does not start as a mesh file as a script, which
  // could run commands: only mesh files go to it, and only with counts it
  // can hold.
  std::string bytes;
  try {
    bytes = companion::read_whole_file(path);
  } catch (const companion::Refusal& e) {
    throw MeshError(e.what());
  }
  std::istringstream in(bytes);
  std::string head;
  in >> std::setw(12) >> head;
  if (head != "$MeshFormat")
    throw MeshError(path + ": is not a gmsh mesh file (it must start with $MeshFormat)");
  try {
    companion::require_mesh_file_counts_within(bytes, kMeshFileLimits);
  } catch (const companion::MeshFileCountError& e) {
    throw MeshError(path + ": " + e.what());
  }
  Mesh mesh;
  try {
    mesh = deserialise(run_isolated([&] { return read_in_child(path); }, time_limit_s, "reading " + path));
  } catch (const IsolatedWorkError& e) {
    throw MeshError(path + ": " + e.what());
  }
  try {
    check_mesh(mesh);
  } catch (const MeshError& e) {
    throw MeshError(path + ": " + e.what());
  }
  return mesh;
}

}  // namespace companion::section_engine
