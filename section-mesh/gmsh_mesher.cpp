#include "section-mesh/gmsh_mesher.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <new>
#include <numbers>
#include <sstream>

#include "companion/gmsh/gmsh_loader.h"
#include "companion/isolated_run.h"
#include "section-mesh/mesh_codec.h"
#include "section-mesh/mesh_file_header.h"

namespace section_mesh {
namespace {

// gmsh's messages about the bytes it read from a memory file name that file's
// path: `told` says them about the user's file instead.
using Teller = std::function<std::string(const std::string&)>;

// One error policy for the mesher's calls: gmsh's first error (the module
// throws it as std::runtime_error) is told as "WHAT: error"; refusals of our
// own and running out of memory pass as they are.
template <class F>
auto guarded(const std::string& what, F&& f, const Teller& told = {}) {
  const auto failure = [&](const std::string& error) {
    return MeshingError(what + ": " + (told ? told(error) : error));
  };
  try {
    return f();
  } catch (const MeshingError&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::runtime_error& e) {
    throw failure(e.what());
  } catch (...) {
    throw failure("gmsh failed");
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

// Elements of the given size everywhere, or as the field asks with the size
// as their least.
companion::gmsh::MeshSettings size_settings(double size, const SizeField& field) {
  companion::gmsh::MeshSettings s;
  s.order = 1;
  s.algorithm = 6;  // frontal-Delaunay: near-equilateral triangles
  s.size_min = field ? size : 0.0;
  s.size_max = field ? 1e22 : size;
  if (field)
    s.size = field;
  else
    s.size = [size](double, double) { return size; };
  return s;
}

// The triangles read back, as the mesher's three-node mesh.
RawMesh raw_mesh(const companion::gmsh::Triangles& t) {
  RawMesh mesh;
  mesh.nodes = t.nodes;
  for (const auto& e : t.elements) mesh.triangles.push_back({e[0], e[1], e[2]});
  return mesh;
}

// The outline as gmsh's model: its corners first, then its edges, each
// arc's centre (and an ellipse's point on its major axis) added with it.
companion::gmsh::Geometry outline_geometry(const Outline& outline) {
  using companion::gmsh::Curve;
  companion::gmsh::Geometry g;
  const int n = static_cast<int>(outline.edges.size());
  for (const OutlineEdge& e : outline.edges) g.points.push_back(e.from);
  std::vector<int> loop;
  for (int i = 0; i < n; ++i) {
    const OutlineEdge& e = outline.edges[i];
    Curve c{Curve::Kind::line, i, (i + 1) % n};
    if (e.kind != OutlineEdge::Kind::line) {
      c.centre = static_cast<int>(g.points.size());
      g.points.push_back(e.centre);
    }
    if (e.kind == OutlineEdge::Kind::circle_arc) c.kind = Curve::Kind::circle_arc;
    if (e.kind == OutlineEdge::Kind::ellipse_arc) {
      c.kind = Curve::Kind::ellipse_arc;
      c.major = static_cast<int>(g.points.size());
      g.points.push_back(e.major);
    }
    g.curves.push_back(c);
    loop.push_back(i + 1);
  }
  g.surfaces.push_back({loop});
  return g;
}

// Each patch as a surface: its polyline's points, then its centre; its
// segments meshed with their end nodes only, then its arc.
companion::gmsh::Geometry patches_geometry(const std::vector<ArcPatch>& patches) {
  using companion::gmsh::Curve;
  companion::gmsh::Geometry g;
  for (const ArcPatch& patch : patches) {
    const int first = static_cast<int>(g.points.size());
    g.points.insert(g.points.end(), patch.polyline.begin(), patch.polyline.end());
    const int last = static_cast<int>(g.points.size()) - 1;
    g.points.push_back(patch.centre);
    std::vector<int> loop;
    for (int p = first; p < last; ++p) {
      g.curves.push_back(Curve{Curve::Kind::line, p, p + 1, -1, -1, true});
      loop.push_back(static_cast<int>(g.curves.size()));
    }
    g.curves.push_back(Curve{Curve::Kind::circle_arc, last, first, last + 1});
    loop.push_back(static_cast<int>(g.curves.size()));
    g.surfaces.push_back({loop});
  }
  return g;
}

}  // namespace

GmshSession::GmshSession(double time_limit)
    : time_limit_(time_limit),
      deadline_(std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(std::min(time_limit, 1e7)))) {}

GmshSession::~GmshSession() {
  if (gmsh_) gmsh_->stop();
}

companion::gmsh::Api& GmshSession::gmsh() {
  if (gmsh_) return *gmsh_;
  companion::gmsh::Api* api = nullptr;
  try {
    api = &companion::gmsh::mesher();
  } catch (const companion::gmsh::MesherUnavailable& e) {
    throw MeshingError(e.what());
  }
  guarded("starting gmsh", [&] {
    api->start();
    return 0;
  });
  gmsh_ = api;
  return *gmsh_;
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
  companion::gmsh::Api& api = gmsh();
  return in_mesher(
      *this,
      [&] {
        return guarded("meshing the outline", [&] {
          api.build(outline_geometry(outline));
          return raw_mesh(api.mesh(size_settings(size, field)));
        });
      },
      mesh_bytes, mesh_from_bytes);
}

RawMesh GmshSession::mesh_outline(const Outline& outline, const MetricField& metric) {
  companion::gmsh::Api& api = gmsh();
  return in_mesher(
      *this,
      [&] {
        return guarded("meshing the outline", [&] {
          api.build(outline_geometry(outline));
          companion::gmsh::Metric m{metric.mesh.nodes, metric.mesh.triangles, metric.tensor};
          companion::gmsh::MeshSettings s;
          s.algorithm = 7;  // the anisotropic mesher
          s.metric = &m;
          return raw_mesh(api.mesh(s));
        });
      },
      mesh_bytes, mesh_from_bytes);
}

RawMesh GmshSession::mesh_patches(const std::vector<ArcPatch>& patches, double size) {
  companion::gmsh::Api& api = gmsh();
  return in_mesher(
      *this,
      [&] {
        return guarded("meshing the fillets", [&] {
          api.build(patches_geometry(patches));
          return raw_mesh(api.mesh(size_settings(size, {})));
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
std::vector<Point> points_along(companion::gmsh::Api& api, int tag, int n) {
  const std::array<double, 2> range = api.parameter_range(tag);
  std::vector<double> u;
  for (int i = 0; i < n; ++i) u.push_back(range[0] + (range[1] - range[0]) * i / (n - 1));
  return api.points_at(tag, u);
}

// The box (ymin, zmin, ymax, zmax) of the curves of the model, from points
// along each: the box of the geometry kernel's entities holds an arc's
// start, centre and end, not its bulge.
std::vector<double> curves_box(companion::gmsh::Api& api) {
  constexpr int kPointsPerCurve = 65;
  const std::vector<int> curves = api.entities(1);
  std::vector<double> box{1e300, 1e300, -1e300, -1e300};
  for (int tag : curves)
    for (const Point& p : points_along(api, tag, kPointsPerCurve)) {
      box[0] = std::min(box[0], p.y), box[1] = std::min(box[1], p.z);
      box[2] = std::max(box[2], p.y), box[3] = std::max(box[3], p.z);
    }
  if (curves.empty()) box = {0, 0, 0, 0};
  return box;
}

// The arc's central angle from three of its points: the angle a at its
// middle point between the chords to its ends is an inscribed angle, so the
// arc spans 2 (pi - a), whichever way gmsh chose to go round.
double arc_span_degrees(companion::gmsh::Api& api, int tag) {
  const std::vector<Point> p = points_along(api, tag, 3);
  const Point a{p[0].y - p[1].y, p[0].z - p[1].z}, b{p[2].y - p[1].y, p[2].z - p[1].z};
  const double inscribed = std::atan2(std::abs(a.y * b.z - a.z * b.y), a.y * b.y + a.z * b.z);
  return 2.0 * (std::numbers::pi - inscribed) * 180.0 / std::numbers::pi;
}

// Opens the checked statements in gmsh; its messages about them are told
// about the user's script and its lines.
template <class F>
auto with_script(companion::gmsh::Api& api, const std::string& path, const companion::CheckedGeoScript& checked,
                 F&& f) {
  const MemoryFile text(checked.text);
  const Teller told = [&](const std::string& error) {
    return replaced(companion::about_script(error, text.path(), checked, path), text.path(), path);
  };
  return guarded(
      path,
      [&] {
        api.open(text.path());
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

// Only three-node triangles can be taken as they are.
void require_three_node_triangles(companion::gmsh::Api& api, const std::string& path) {
  for (const companion::gmsh::ElementKind& kind : api.surface_element_kinds())
    if (kind.triangle_order != 1)
      throw MeshingError(path + ": holds surface elements of another kind (" + kind.name +
                         "); only three-node triangles can be used");
}

}  // namespace

RawMesh GmshSession::mesh_geo_file(const std::string& path, double size, const SizeField& field) {
  const companion::CheckedGeoScript& checked = script(path);
  companion::gmsh::Api& api = gmsh();
  return in_mesher(
      *this,
      [&] { return with_script(api, path, checked, [&] { return raw_mesh(api.mesh(size_settings(size, field))); }); },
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
  companion::gmsh::Api& api = gmsh();
  return in_mesher(
      *this,
      [&] {
        const MemoryFile file(bytes);
        return guarded(
            path,
            [&] {
              api.open(file.path());
              require_three_node_triangles(api, path);
              return raw_mesh(api.triangles(1));
            },
            [&](const std::string& error) { return replaced(error, file.path(), path); });
      },
      mesh_bytes, mesh_from_bytes);
}

std::vector<double> GmshSession::geo_bounding_box(const std::string& path) {
  const companion::CheckedGeoScript& checked = script(path);
  companion::gmsh::Api& api = gmsh();
  return in_mesher(
      *this, [&] { return with_script(api, path, checked, [&] { return curves_box(api); }); }, numbers_bytes,
      numbers_from_bytes);
}

std::vector<double> GmshSession::geo_arc_spans(const std::string& path) {
  const companion::CheckedGeoScript& checked = script(path);
  companion::gmsh::Api& api = gmsh();
  return in_mesher(
      *this,
      [&] {
        return with_script(api, path, checked, [&] {
          std::vector<double> spans;
          for (int tag : api.entities(1)) {
            const std::string type = api.curve_type(tag);
            if (type == "Circle" || type == "Ellipse") spans.insert(spans.end(), {double(tag), arc_span_degrees(api, tag)});
          }
          return spans;
        });
      },
      numbers_bytes, numbers_from_bytes);
}

}  // namespace section_mesh
