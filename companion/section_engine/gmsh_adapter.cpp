#include "companion/section_engine/gmsh_adapter.h"

#include <gmsh.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <vector>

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

Mesh read_msh_file(const std::string& path, double time_limit_s) {
  // gmsh chooses its reader by the name's ending: anything but .msh could be
  // read as a script.
  std::string ending = std::filesystem::path(path).extension().string();
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ending != ".msh") throw MeshError(path + ": a mesh file must be named *.msh");
  if (!std::filesystem::is_regular_file(path)) throw MeshError(path + ": cannot be opened");
  // gmsh reads a file that does not start as a mesh file as a script, which
  // could run commands: only mesh files go to it.
  std::ifstream in(path, std::ios::binary);
  std::string head;
  in >> std::setw(12) >> head;
  if (head != "$MeshFormat")
    throw MeshError(path + ": is not a gmsh mesh file (it must start with $MeshFormat)");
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
