#include "section-mesh/gmsh_mesher.h"

#include <gmsh.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>

#include "companion/mesh_geometry.h"

namespace section_mesh {
namespace {

constexpr int kTriangle3 = 2;  // gmsh's element type of the three-node triangle

// gmsh is set never to throw: an error it meets inside its parallel meshing
// loops cannot be caught outside them and would end the process. Errors are
// read from its log instead, which is kept for the length of each call.
std::string first_error(const std::vector<std::string>& log) {
  for (const std::string& line : log)
    if (line.rfind("Error", 0) == 0) {
      const std::size_t colon = line.find(':');
      return colon == std::string::npos ? line : line.substr(colon + 2);
    }
  return {};
}

template <class F>
auto guarded(const std::string& what, F&& f) {
  std::vector<std::string> log;
  try {
    gmsh::logger::start();
    auto result = f();
    gmsh::logger::get(log);
    gmsh::logger::stop();
    if (const std::string error = first_error(log); !error.empty()) throw MeshingError(what + ": " + error);
    return result;
  } catch (const MeshingError&) {
    throw;
  } catch (...) {
    try {
      gmsh::logger::get(log);
      gmsh::logger::stop();
    } catch (...) {}
    const std::string error = first_error(log);
    throw MeshingError(what + ": " + (error.empty() ? std::string("gmsh failed") : error));
  }
}

void set_size_options(double size, const SizeField& field) {
  gmsh::option::setNumber("Mesh.MeshSizeFromPoints", 0);
  gmsh::option::setNumber("Mesh.MeshSizeFromCurvature", 0);
  gmsh::option::setNumber("Mesh.MeshSizeExtendFromBoundary", 0);
  gmsh::option::setNumber("Mesh.MeshSizeMin", field ? size : 0.0);
  gmsh::option::setNumber("Mesh.MeshSizeMax", field ? 1e22 : size);
  gmsh::option::setNumber("Mesh.Algorithm", 6);  // frontal-Delaunay: near-equilateral triangles
  gmsh::option::setNumber("Mesh.ElementOrder", 1);
  gmsh::option::setNumber("Mesh.RecombineAll", 0);
  if (field)
    gmsh::model::mesh::setSizeCallback([field](int, int, double x, double y, double) { return field(x, y); });
  else
    gmsh::model::mesh::setSizeCallback([size](int, int, double, double, double) { return size; });
}

// The triangles of the current model, their nodes numbered in gmsh's order,
// nodes of no triangle left out, every triangle turned counter-clockwise.
RawMesh extract_triangles() {
  std::vector<std::size_t> node_tags;
  std::vector<double> coords, params;
  gmsh::model::mesh::getNodes(node_tags, coords, params, -1, -1, false, false);
  std::vector<std::size_t> element_tags, element_nodes;
  gmsh::model::mesh::getElementsByType(kTriangle3, element_tags, element_nodes);

  std::map<std::size_t, std::size_t> position;  // gmsh tag -> coordinate slot
  for (std::size_t i = 0; i < node_tags.size(); ++i) position[node_tags[i]] = i;
  std::map<std::size_t, int> index;  // gmsh tag -> our node index, in tag order
  for (std::size_t tag : element_nodes) index.emplace(tag, 0);
  RawMesh mesh;
  for (auto& [tag, i] : index) {
    i = static_cast<int>(mesh.nodes.size());
    const std::size_t slot = position.at(tag);
    mesh.nodes.push_back({coords[3 * slot], coords[3 * slot + 1]});
  }
  for (std::size_t e = 0; e + 2 < element_nodes.size(); e += 3) {
    companion::Triangle t{index[element_nodes[e]], index[element_nodes[e + 1]], index[element_nodes[e + 2]]};
    if (companion::signed_area(mesh.nodes[t[0]], mesh.nodes[t[1]], mesh.nodes[t[2]]) < 0)
      std::swap(t[1], t[2]);
    mesh.triangles.push_back(t);
  }
  return mesh;
}

// The metric as a list view of tensor triangles, the background mesh of the
// anisotropic mesher.
void set_metric_options(const MetricField& metric) {
  std::vector<double> data;
  data.reserve(metric.mesh.triangles.size() * 36);
  for (const companion::Triangle& t : metric.mesh.triangles) {
    for (int k = 0; k < 3; ++k) data.push_back(metric.mesh.nodes[t[k]].y);
    for (int k = 0; k < 3; ++k) data.push_back(metric.mesh.nodes[t[k]].z);
    for (int k = 0; k < 3; ++k) data.push_back(0.0);
    for (int k = 0; k < 3; ++k) {
      const auto& m = metric.tensor[t[k]];
      data.insert(data.end(), {m[0], m[1], 0.0, m[1], m[2], 0.0, 0.0, 0.0, 1.0});
    }
  }
  const int view = gmsh::view::add("metric");
  gmsh::view::addListData(view, "TT", static_cast<int>(metric.mesh.triangles.size()), data);
  const int field = gmsh::model::mesh::field::add("PostView");
  gmsh::model::mesh::field::setNumber(field, "ViewTag", view);
  gmsh::model::mesh::field::setAsBackgroundMesh(field);
  gmsh::option::setNumber("Mesh.MeshSizeFromPoints", 0);
  gmsh::option::setNumber("Mesh.MeshSizeFromCurvature", 0);
  gmsh::option::setNumber("Mesh.MeshSizeExtendFromBoundary", 0);
  gmsh::option::setNumber("Mesh.MeshSizeMin", 0.0);
  gmsh::option::setNumber("Mesh.MeshSizeMax", 1e22);
  gmsh::option::setNumber("Mesh.Algorithm", 7);  // the anisotropic mesher
  gmsh::model::mesh::removeSizeCallback();
}

// The words of gmsh's script language that reach outside the geometry: run
// a command, write, rename or delete files, read other files, end the process.
constexpr const char* kOutsideWords[] = {"SystemCall",    "NonBlockingSystemCall",
                                         "OnelabRun",     "Save",
                                         "Print",         "DeleteFile",
                                         "RenameFile",    "CreateDir",
                                         "Include",       "Merge",
                                         "ShapeFromFile", "Exit",
                                         "Abort",         "Sleep"};

// A geometry script is opened only when it describes geometry and nothing
// else: a script that could run a command or touch files is refused, with the
// line of the first such word (comments are skipped).
void require_plain_geometry_script(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw MeshingError(path + ": cannot be opened");
  std::string line;
  bool in_block_comment = false;
  for (int number = 1; std::getline(in, line); ++number) {
    std::string code;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (in_block_comment) {
        if (line.compare(i, 2, "*/") == 0) {
          in_block_comment = false;
          ++i;
        }
        continue;
      }
      if (line.compare(i, 2, "/*") == 0) {
        in_block_comment = true;
        ++i;
        continue;
      }
      if (line.compare(i, 2, "//") == 0) break;
      code += line[i];
    }
    std::string word;
    for (std::size_t i = 0; i <= code.size(); ++i) {
      const char c = i < code.size() ? code[i] : ' ';
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
        word += c;
        continue;
      }
      for (const char* w : kOutsideWords)
        if (word == w)
          throw MeshingError(path + " line " + std::to_string(number) + ": \"" + word +
                             "\" reaches outside the geometry (commands, files); only geometry is read");
      word.clear();
    }
  }
}

int add_point(const Point& p) { return gmsh::model::geo::addPoint(p.y, p.z, 0.0); }

void build_outline(const Outline& outline) {
  const std::size_t n = outline.edges.size();
  std::vector<int> corner(n);
  for (std::size_t i = 0; i < n; ++i) corner[i] = add_point(outline.edges[i].from);
  std::vector<int> curves;
  for (std::size_t i = 0; i < n; ++i) {
    const OutlineEdge& e = outline.edges[i];
    const int a = corner[i], b = corner[(i + 1) % n];
    switch (e.kind) {
      case OutlineEdge::Kind::line: curves.push_back(gmsh::model::geo::addLine(a, b)); break;
      case OutlineEdge::Kind::circle_arc:
        curves.push_back(gmsh::model::geo::addCircleArc(a, add_point(e.centre), b));
        break;
      case OutlineEdge::Kind::ellipse_arc:
        curves.push_back(gmsh::model::geo::addEllipseArc(a, add_point(e.centre), add_point(e.major), b));
        break;
    }
  }
  const int loop = gmsh::model::geo::addCurveLoop(curves);
  gmsh::model::geo::addPlaneSurface({loop});
  gmsh::model::geo::synchronize();
}

}  // namespace

GmshSession::GmshSession() {
  guarded("starting gmsh", [] {
    gmsh::initialize(0, nullptr, false);
    gmsh::option::setNumber("General.Terminal", 0);
    gmsh::option::setNumber("General.AbortOnError", 0);
    gmsh::option::setNumber("General.Verbosity", 1);
    return 0;
  });
}

GmshSession::~GmshSession() {
  try {
    gmsh::finalize();
  } catch (...) {}
}

RawMesh GmshSession::mesh_outline(const Outline& outline, double size, const SizeField& field) {
  return guarded("meshing the outline", [&] {
    gmsh::clear();
    gmsh::model::add("section");
    build_outline(outline);
    set_size_options(size, field);
    gmsh::model::mesh::generate(2);
    return extract_triangles();
  });
}

RawMesh GmshSession::mesh_outline(const Outline& outline, const MetricField& metric) {
  return guarded("meshing the outline", [&] {
    gmsh::clear();
    gmsh::model::add("section");
    build_outline(outline);
    set_metric_options(metric);
    gmsh::model::mesh::generate(2);
    return extract_triangles();
  });
}

RawMesh GmshSession::mesh_patches(const std::vector<ArcPatch>& patches, double size) {
  return guarded("meshing the fillets", [&] {
    gmsh::clear();
    gmsh::model::add("patches");
    for (const ArcPatch& patch : patches) {
      std::vector<int> points;
      for (const Point& p : patch.polyline) points.push_back(add_point(p));
      std::vector<int> curves;
      for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        curves.push_back(gmsh::model::geo::addLine(points[i], points[i + 1]));
        gmsh::model::geo::mesh::setTransfiniteCurve(curves.back(), 2);
      }
      curves.push_back(
          gmsh::model::geo::addCircleArc(points.back(), add_point(patch.centre), points.front()));
      gmsh::model::geo::addPlaneSurface({gmsh::model::geo::addCurveLoop(curves)});
    }
    gmsh::model::geo::synchronize();
    set_size_options(size, {});
    gmsh::model::mesh::generate(2);
    return extract_triangles();
  });
}

RawMesh GmshSession::mesh_geo_file(const std::string& path, double size, const SizeField& field) {
  require_plain_geometry_script(path);
  return guarded(path, [&] {
    gmsh::clear();
    gmsh::open(path);
    set_size_options(size, field);
    gmsh::model::mesh::generate(2);
    return extract_triangles();
  });
}

RawMesh GmshSession::read_mesh_file(const std::string& path) {
  // gmsh chooses the reader by the name's ending: anything but .msh could
  // be read as a script.
  std::string ending = std::filesystem::path(path).extension().string();
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ending != ".msh") throw MeshingError(path + ": a mesh file must be named *.msh");
  return guarded(path, [&] {
    gmsh::clear();
    gmsh::open(path);
    std::vector<int> types;
    gmsh::model::mesh::getElementTypes(types, 2);
    for (int type : types)
      if (type != kTriangle3) {
        std::string name;
        int dim = 0, order = 0, nodes = 0, primary = 0;
        std::vector<double> local;
        gmsh::model::mesh::getElementProperties(type, name, dim, order, nodes, local, primary);
        throw MeshingError(path + ": holds surface elements of another kind (" + name +
                           "); only three-node triangles can be used");
      }
    return extract_triangles();
  });
}

std::vector<double> GmshSession::geo_bounding_box(const std::string& path) {
  require_plain_geometry_script(path);
  return guarded(path, [&] {
    gmsh::clear();
    gmsh::open(path);
    double x0, y0, z0, x1, y1, z1;
    gmsh::model::getBoundingBox(-1, -1, x0, y0, z0, x1, y1, z1);
    return std::vector<double>{x0, y0, x1, y1};
  });
}

}  // namespace section_mesh
