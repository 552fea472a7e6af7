#include "companion/section_engine/mesher.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <vector>

#include "companion/error.h"
#include "companion/gmsh/gmsh_loader.h"
#include "companion/io/mesh_file_counts.h"
#include "companion/io/whole_file.h"
#include "companion/section_engine/isolated_call.h"
#include "companion/section_engine/section_properties.h"

namespace companion::section_engine {
namespace {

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

// The partition's points and pieces become gmsh points and curves once
// each, when a loop first needs them (its points first, then its curves, an
// arc's centre with it); a loop runs its pieces forwards or backwards (a
// negative tag).
class GeoModel {
 public:
  explicit GeoModel(const Partition& p) : p_(p), point_(p.points.size(), -1), curve_(p.pieces.size(), 0) {}
  std::vector<int> add_loop(const PartitionLoop& loop) {
    for (const PieceUse& u : loop.pieces) point_index(start_of(u));
    std::vector<int> curves;
    for (const PieceUse& u : loop.pieces) {
      int& tag = curve_[u.piece];
      if (tag == 0) tag = add_curve(p_.pieces[u.piece]);
      curves.push_back(u.reversed ? -tag : tag);
    }
    return curves;
  }
  const gmsh::Geometry& geometry() const { return g_; }
  gmsh::Geometry& geometry() { return g_; }

 private:
  int start_of(const PieceUse& u) const {
    return u.reversed ? p_.pieces[u.piece].to : p_.pieces[u.piece].from;
  }
  int point_index(int k) {
    if (point_[k] < 0) point_[k] = add_point(p_.points[k]);
    return point_[k];
  }
  int add_point(const Point& p) {
    g_.points.push_back(p);
    return static_cast<int>(g_.points.size()) - 1;
  }
  int add_curve(const PartitionPiece& piece) {
    gmsh::Curve c{gmsh::Curve::Kind::line, point_index(piece.from), point_index(piece.to)};
    if (piece.kind == Edge::Kind::circle_arc) {
      c.kind = gmsh::Curve::Kind::circle_arc;
      c.centre = add_point(piece.centre);
    } else if (piece.kind == Edge::Kind::ellipse_arc) {
      c.kind = gmsh::Curve::Kind::ellipse_arc;
      c.centre = add_point(piece.centre);
      c.major = add_point(piece.major);
    }
    g_.curves.push_back(c);
    return static_cast<int>(g_.curves.size());
  }
  const Partition& p_;
  std::vector<int> point_, curve_;
  gmsh::Geometry g_;
};

// The module's triangles as the engine's mesh, each element of its
// surface's material (none when all are of material 0).
Mesh mesh_of(const gmsh::Triangles& t, const std::vector<int>& surface_material = {}) {
  Mesh mesh;
  mesh.order = t.order;
  mesh.nodes = t.nodes;
  mesh.elements = t.elements;
  std::vector<int> material;
  for (int s : t.surface) material.push_back(surface_material.empty() ? 0 : surface_material[s]);
  if (std::any_of(material.begin(), material.end(), [](int m) { return m != 0; })) mesh.material = material;
  return mesh;
}

// The engine's largest mesh, section_analysis.h's max_nodes; six-node meshes
// have about half as many triangles, three-node ones about twice.
const companion::MeshFileLimits kMeshFileLimits{
    4'000'000, 8'000'000, "the engine reads mesh files of at most 4000000 nodes and 8000000 elements"};

std::string mesh_in_child(gmsh::Api& api, const Partition& partition, const MeshRequest& request) {
  api.start();
  GeoModel model(partition);
  for (const auto& region : partition.regions) {
    std::vector<std::vector<int>> loops;
    for (const PartitionLoop& loop : region) loops.push_back(model.add_loop(loop));
    model.geometry().surfaces.push_back(loops);
  }
  const std::vector<int> surfaces = api.build(model.geometry());
  gmsh::MeshSettings settings;
  settings.order = request.order;
  // The size comes from the request alone (a field decides it).
  settings.size_max = request.size;
  // The sizes vary smoothly: integrating them along the curves to 1e-3 (not
  // gmsh's 1e-9) places the same nodes with a fortieth of the size calls.
  settings.size_integration_precision = 1e-3;
  const SizeField field = request.field;
  const double size = request.size;
  settings.size = [field, size](double y, double z) { return field ? std::min(size, field(y, z)) : size; };
  // The Delaunay mesher first: gmsh's frontal-Delaunay one makes slightly
  // better shaped triangles, but the address sanitizer reports a bad free
  // inside it on graded size fields. Where sizes fall steeply towards a
  // corner a mesher can leave a flat triangle on the boundary; the other one
  // is asked then.
  std::string failure;
  for (const int algorithm : {5, 6}) {
    settings.algorithm = algorithm;
    Mesh mesh = mesh_of(api.mesh(settings, surfaces), request.region_material);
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

std::string read_in_child(gmsh::Api& api, const std::string& path) {
  api.start();
  api.open(path);
  const std::vector<gmsh::ElementKind> kinds = api.surface_element_kinds();
  if (kinds.empty()) throw MeshError("holds no triangles");
  if (kinds.size() > 1 || kinds[0].triangle_order == 0) {
    std::string names;
    for (const gmsh::ElementKind& kind : kinds) names += (names.empty() ? "" : ", ") + kind.name;
    throw MeshError("holds surface elements " + names +
                    "; one kind of triangle, of three or six nodes, can be used");
  }
  return serialise(mesh_of(api.triangles(kinds[0].triangle_order)));
}

}  // namespace

gmsh::Api& loaded_mesher() {
  try {
    return gmsh::mesher();
  } catch (const gmsh::MesherUnavailable& e) {
    throw MeshError(e.what());
  }
}

Mesh mesh_section(const Partition& partition, const MeshRequest& request) {
  std::string answer;
  try {
    gmsh::Api& api = loaded_mesher();
    answer =
        run_isolated([&] { return mesh_in_child(api, partition, request); }, request.time_limit_s, "the mesher");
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
    gmsh::Api& api = loaded_mesher();
    mesh = deserialise(run_isolated([&] { return read_in_child(api, path); }, time_limit_s, "reading " + path));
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
