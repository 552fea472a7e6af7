#include "section-mesh/gmsh_mesher.h"

#include <gmsh.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <sstream>

#include "companion/isolated_run.h"
#include "companion/mesh_geometry.h"
#include "section-mesh/mesh_codec.h"
#include "section-mesh/mesh_file_header.h"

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

// gmsh's messages about the bytes it read from a memory file name that file's
// path: `told` says them about the user's file instead.
using Teller = std::function<std::string(const std::string&)>;

template <class F>
auto guarded(const std::string& what, F&& f, const Teller& told = {}) {
  std::vector<std::string> log;
  const auto failure = [&](const std::string& error) {
    return MeshingError(what + ": " + (told ? told(error) : error));
  };
  try {
    gmsh::logger::start();
    auto result = f();
    gmsh::logger::get(log);
    gmsh::logger::stop();
    if (const std::string error = first_error(log); !error.empty()) throw failure(error);
    return result;
  } catch (const MeshingError&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    try {
      gmsh::logger::get(log);
      gmsh::logger::stop();
    } catch (...) {}
    const std::string error = first_error(log);
    throw failure(error.empty() ? std::string("gmsh failed") : error);
  }
}

// Bytes gmsh reads as a file of their own: a memory file, open as
// /proc/self/fd/N while it lives. The name has no ending, so gmsh judges the
// bytes by their first line ($MeshFormat: a mesh, anything else: a script),
// and no file beside it (such as NAME.opt, which gmsh would run) exists.
class MemoryFile {
 public:
  explicit MemoryFile(const std::string& bytes) : fd_(memfd_create("section-mesh", MFD_CLOEXEC)) {
    if (fd_ < 0) throw MeshingError("cannot make a memory file for gmsh");
    for (std::size_t sent = 0; sent < bytes.size();) {
      const ssize_t n = ::write(fd_, bytes.data() + sent, bytes.size() - sent);
      if (n <= 0) throw MeshingError("cannot write a memory file for gmsh");
      sent += static_cast<std::size_t>(n);
    }
  }
  ~MemoryFile() { ::close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

// Every mention of `from` in a message, told as `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Runs f in the session's child process; its result comes back as bytes.
template <class F, class Encode, class Decode>
auto in_mesher(const GmshSession& session, F&& f, Encode encode, Decode decode) -> decltype(f()) {
  if (companion::inside_isolated_run()) return f();
  return decode(session.isolated([&] { return encode(f()); }));
}

std::string seconds_text(double s) {
  std::ostringstream out;
  out << s;
  return out.str();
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

GmshSession::GmshSession(double time_limit)
    : time_limit_(time_limit),
      deadline_(std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(std::min(time_limit, 1e7)))) {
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

std::string GmshSession::isolated(const std::function<std::string()>& work) const {
  const double left = std::chrono::duration<double>(deadline_ - std::chrono::steady_clock::now()).count();
  try {
    return companion::run_isolated(work, left);
  } catch (const companion::TimeLimitExceeded&) {
    throw MeshingError("the mesher ran past the time limit of " + seconds_text(time_limit_) +
                       " s (--time-limit sets it)");
  } catch (const companion::IsolatedWorkLost& e) {
    throw MeshingError(std::string("the mesher stopped without an answer: ") + e.what());
  } catch (const companion::IsolatedWorkFailed& e) {
    throw MeshingError(e.what());
  }
}

RawMesh GmshSession::mesh_outline(const Outline& outline, double size, const SizeField& field) {
  return in_mesher(
      *this,
      [&] {
        return guarded("meshing the outline", [&] {
          gmsh::clear();
          gmsh::model::add("section");
          build_outline(outline);
          set_size_options(size, field);
          gmsh::model::mesh::generate(2);
          return extract_triangles();
        });
      },
      mesh_bytes, mesh_from_bytes);
}

RawMesh GmshSession::mesh_outline(const Outline& outline, const MetricField& metric) {
  return in_mesher(
      *this,
      [&] {
        return guarded("meshing the outline", [&] {
          gmsh::clear();
          gmsh::model::add("section");
          build_outline(outline);
          set_metric_options(metric);
          gmsh::model::mesh::generate(2);
          return extract_triangles();
        });
      },
      mesh_bytes, mesh_from_bytes);
}

RawMesh GmshSession::mesh_patches(const std::vector<ArcPatch>& patches, double size) {
  return in_mesher(
      *this,
      [&] {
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
      },
      mesh_bytes, mesh_from_bytes);
}

const companion::CheckedGeoScript& GmshSession::script(const std::string& path) {
  if (!script_ || script_->first != path) script_.emplace(path, companion::check_geo_script_file(path));
  return script_->second;
}

namespace {

// n points of a curve, evenly in its parameter from one end to the other.
std::vector<std::array<double, 3>> points_along(int tag, int n) {
  std::vector<double> low, high;
  gmsh::model::getParametrizationBounds(1, tag, low, high);
  std::vector<double> u;
  for (int i = 0; i < n; ++i) u.push_back(low.at(0) + (high.at(0) - low.at(0)) * i / (n - 1));
  std::vector<double> xyz;
  gmsh::model::getValue(1, tag, u, xyz);
  std::vector<std::array<double, 3>> points;
  for (std::size_t i = 0; i + 2 < xyz.size(); i += 3) points.push_back({xyz[i], xyz[i + 1], xyz[i + 2]});
  return points;
}

// The box (ymin, zmin, ymax, zmax) of the curves of the model, from points
// along each: the box of the geometry kernel's entities holds an arc's
// start, centre and end, not its bulge.
std::vector<double> curves_box() {
  constexpr int kPointsPerCurve = 65;
  gmsh::vectorpair curves;
  gmsh::model::getEntities(curves, 1);
  std::vector<double> box{1e300, 1e300, -1e300, -1e300};
  for (const auto& [dim, tag] : curves)
    for (const auto& p : points_along(tag, kPointsPerCurve)) {
      box[0] = std::min(box[0], p[0]), box[1] = std::min(box[1], p[1]);
      box[2] = std::max(box[2], p[0]), box[3] = std::max(box[3], p[1]);
    }
  if (curves.empty()) box = {0, 0, 0, 0};
  return box;
}

// Opens the checked statements in gmsh; its messages about them are told
// about the user's script and its lines.
template <class F>
auto with_script(const std::string& path, const companion::CheckedGeoScript& checked, F&& f) {
  const MemoryFile text(checked.text);
  const Teller told = [&](const std::string& error) {
    return replaced(companion::about_script(error, text.path(), checked, path), text.path(), path);
  };
  return guarded(
      path,
      [&] {
        gmsh::clear();
        gmsh::open(text.path());
        return f();
      },
      told);
}

// A mesh file is opened as bytes only when it starts as gmsh's mesh files do,
// so that gmsh reads it as a mesh and never as a script.
void require_mesh_file_start(const std::string& bytes, const std::string& path) {
  for (const char* start : {"$MeshFormat", "$NOD", "$ELM", "$Comments"})
    if (bytes.rfind(start, 0) == 0) return;
  throw MeshingError(path + ": not a mesh file: it does not start with $MeshFormat");
}

}  // namespace

RawMesh GmshSession::mesh_geo_file(const std::string& path, double size, const SizeField& field) {
  const companion::CheckedGeoScript& checked = script(path);
  return in_mesher(
      *this,
      [&] {
        return with_script(path, checked, [&] {
          set_size_options(size, field);
          gmsh::model::mesh::generate(2);
          return extract_triangles();
        });
      },
      mesh_bytes, mesh_from_bytes);
}

RawMesh GmshSession::read_mesh_file(const std::string& path) {
  // gmsh chooses the reader by the name's ending: anything but .msh could
  // be read as a script.
  std::string ending = std::filesystem::path(path).extension().string();
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ending != ".msh") throw MeshingError(path + ": a mesh file must be named *.msh");
  const std::string bytes = read_mesh_file_bytes(path);
  require_mesh_file_start(bytes, path);
  require_mesh_file_counts_within(bytes, path);
  return in_mesher(
      *this,
      [&] {
        const MemoryFile file(bytes);
        return guarded(
            path,
            [&] {
              gmsh::clear();
              gmsh::open(file.path());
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
            },
            [&](const std::string& error) { return replaced(error, file.path(), path); });
      },
      mesh_bytes, mesh_from_bytes);
}

std::vector<double> GmshSession::geo_bounding_box(const std::string& path) {
  const companion::CheckedGeoScript& checked = script(path);
  return in_mesher(
      *this, [&] { return with_script(path, checked, [] { return curves_box(); }); }, numbers_bytes,
      numbers_from_bytes);
}

// The arc's central angle from three of its points: the angle a at its
// middle point between the chords to its ends is an inscribed angle, so the
// arc spans 2 (pi - a), whichever way gmsh chose to go round.
std::vector<double> GmshSession::geo_arc_spans(const std::string& path) {
  const companion::CheckedGeoScript& checked = script(path);
  return in_mesher(
      *this,
      [&] {
        return with_script(path, checked, [] {
          gmsh::vectorpair curves;
          gmsh::model::getEntities(curves, 1);
          std::vector<double> spans;
          for (const auto& [dim, tag] : curves) {
            std::string type;
            gmsh::model::getType(dim, tag, type);
            if (type != "Circle" && type != "Ellipse") continue;
            const std::vector<std::array<double, 3>> p = points_along(tag, 3);
            const std::array<double, 3> a{p[0][0] - p[1][0], p[0][1] - p[1][1], 0};
            const std::array<double, 3> b{p[2][0] - p[1][0], p[2][1] - p[1][1], 0};
            const double inscribed =
                std::atan2(std::abs(a[0] * b[1] - a[1] * b[0]), a[0] * b[0] + a[1] * b[1]);
            spans.insert(spans.end(),
                         {double(tag), 2.0 * (std::numbers::pi - inscribed) * 180.0 / std::numbers::pi});
          }
          return spans;
        });
      },
      numbers_bytes, numbers_from_bytes);
}

}  // namespace section_mesh
