#include "section-mesh/structured_meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "section-mesh/deck_check.h"
#include "section-mesh/graded_grid.h"
#include "section-mesh/mesh_resolution.h"

namespace section_mesh {
namespace {

// Graded grids of the rectangle with near-equal cell counts along both sides
// (the thinner cells then lie along the longer side) and a few gradings.
StructuredMeshes rectangle_grids(double b, double h) {
  return [b, h](int min_triangles, int max_triangles, bool every_variant) {
    std::vector<RawMesh> grids;
    std::array<int, 3> largest{0, 0, 0};  // triangles, ny, nz
    for (int ny = 2; ny <= 60; ++ny)
      for (int nz = std::max(2, ny - 3); nz <= ny + 3; ++nz) {
        const int t = 2 * ny * nz;
        if (t < min_triangles || t > max_triangles) continue;
        if (t > largest[0]) largest = {t, ny, nz};
        if (!every_variant) continue;
        for (double gy : {0.2, 0.5, 0.8})
          for (double gz : {0.2, 0.5, 0.8}) grids.push_back(graded_rectangle(b, h, ny, nz, gy, gz));
      }
    // One variant: the largest grid in the range, graded halfway.
    if (!every_variant && largest[0] > 0) grids.push_back(graded_rectangle(b, h, largest[1], largest[2], 0.5, 0.5));
    return grids;
  };
}

// Corner-quadrilateral grids of a convex polygon with a few gradings.
StructuredMeshes convex_polygon_grids(const Outline& outline) {
  std::vector<Point> corners;
  for (const OutlineEdge& e : outline.edges) corners.push_back(e.from);
  return [corners](int min_triangles, int max_triangles, bool every_variant) {
    const std::vector<double> gradings = every_variant ? std::vector{0.4, 0.6, 0.8} : std::vector{0.6};
    std::vector<RawMesh> grids;
    const int per_cell = 2 * static_cast<int>(corners.size());
    for (int n = 1; per_cell * n * n <= max_triangles; ++n) {
      if (per_cell * n * n < min_triangles) continue;
      for (double g : gradings) grids.push_back(graded_convex_polygon(corners, n, g));
    }
    return grids;
  };
}

// Interval k of the lines gets round(c L_k^alpha) cells.
std::vector<int> interval_cells(const std::vector<double>& lines, double c, double alpha) {
  std::vector<int> n;
  for (std::size_t k = 0; k + 1 < lines.size(); ++k)
    n.push_back(std::max(1, static_cast<int>(std::lround(c * std::pow(lines[k + 1] - lines[k], alpha)))));
  return n;
}

// The scale c of the largest grid with at most max_triangles (and at least
// min_triangles), or 0 for none.
double largest_scale(const std::vector<Point>& corners, const RectilinearLayout& layout, double alpha,
                     int min_triangles, int max_triangles) {
  double best = 0.0;
  for (double c = 0.5; c < 200; c *= 1.03) {
    const int t = rectilinear_triangle_count(corners, layout, interval_cells(layout.ys, c, alpha),
                                             interval_cells(layout.zs, c, alpha));
    if (t > max_triangles) break;
    if (t >= min_triangles) best = c;
  }
  return best;
}

RawMesh grid_at(const std::vector<Point>& corners, const RectilinearLayout& layout, double alpha, double c) {
  return graded_rectilinear(corners, layout, interval_cells(layout.ys, c, alpha),
                            interval_cells(layout.zs, c, alpha), 0.5);
}

RawMesh largest_grid(const std::vector<Point>& corners, const RectilinearLayout& layout, double alpha,
                     int min_triangles, int max_triangles) {
  const double c = largest_scale(corners, layout, alpha, min_triangles, max_triangles);
  return c > 0.0 ? grid_at(corners, layout, alpha, c) : RawMesh{};
}

// Grids between the corner lines of a rectilinear outline. alpha 0 gives
// every interval the same count (thin walls then get as many cells across as
// along, as the rectangle prefers), larger alpha follows the lengths more.
StructuredMeshes rectilinear_grids(const SectionGeometry& g) {
  const RectilinearLayout layout = rectilinear_layout(g.sharp_corners);
  if (layout.ys.size() < 2 || !g.fillets.empty()) return {};
  return [corners = g.sharp_corners, layout](int min_triangles, int max_triangles, bool every_variant) {
    std::vector<RawMesh> grids;
    for (double alpha : every_variant ? std::vector{0.0, 0.25, 0.5} : std::vector{0.0, 0.25}) {
      RawMesh m = largest_grid(corners, layout, alpha, min_triangles, max_triangles);
      if (!m.triangles.empty()) grids.push_back(std::move(m));
    }
    return grids;
  };
}

bool on_segment(const Point& p, const Point& a, const Point& b) {
  const double cross = (b.y - a.y) * (p.z - a.z) - (b.z - a.z) * (p.y - a.y);
  const double len = std::hypot(b.y - a.y, b.z - a.z);
  return std::abs(cross) <= 1e-9 * len * len && std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y) &&
         std::min(a.z, b.z) <= p.z && p.z <= std::max(a.z, b.z);
}

// The grid's nodes from a to b (both ends included), in order.
std::vector<Point> nodes_along(const RawMesh& grid, const Point& a, const Point& b) {
  std::vector<Point> on;
  for (const Point& p : grid.nodes)
    if (on_segment(p, a, b)) on.push_back(p);
  std::sort(on.begin(), on.end(), [&a](const Point& p, const Point& q) {
    return std::hypot(p.y - a.y, p.z - a.z) < std::hypot(q.y - a.y, q.z - a.z);
  });
  return on;
}

// The grid as a deck with its outer contour, to judge whether it resolves
// the section.
companion::Deck with_contour(const RawMesh& grid) {
  companion::Deck d;
  d.nodes = grid.nodes;
  d.triangles = grid.triangles;
  d.contour = outer_contour(d);
  return d;
}

// The grid with the fillets meshed onto it: each fillet's straight sides keep
// the grid's nodes, gmsh fills the rest up to the arc.
RawMesh with_fillets(const RawMesh& grid, const std::vector<Fillet>& fillets, GmshSession& gmsh) {
  std::vector<ArcPatch> patches;
  double spacing = 0.0;
  int gaps = 0;
  for (const Fillet& f : fillets) {
    ArcPatch patch;
    patch.polyline = nodes_along(grid, f.t1, f.corner);
    const std::vector<Point> second = nodes_along(grid, f.corner, f.t2);
    if (patch.polyline.size() < 2 || second.size() < 2) return {};
    patch.polyline.insert(patch.polyline.end(), second.begin() + 1, second.end());
    patch.centre = f.centre;
    for (std::size_t i = 0; i + 1 < patch.polyline.size(); ++i, ++gaps)
      spacing += std::hypot(patch.polyline[i + 1].y - patch.polyline[i].y,
                            patch.polyline[i + 1].z - patch.polyline[i].z);
    patches.push_back(std::move(patch));
  }
  const RawMesh fill = gmsh.mesh_patches(patches, spacing / gaps);
  RawMesh m = grid;
  std::map<std::pair<double, double>, int> at;
  for (std::size_t i = 0; i < m.nodes.size(); ++i)
    at.emplace(std::pair{m.nodes[i].y, m.nodes[i].z}, static_cast<int>(i));
  std::vector<int> index(fill.nodes.size());
  for (std::size_t i = 0; i < fill.nodes.size(); ++i) {
    const auto [it, fresh] =
        at.emplace(std::pair{fill.nodes[i].y, fill.nodes[i].z}, static_cast<int>(m.nodes.size()));
    if (fresh) m.nodes.push_back(fill.nodes[i]);
    index[i] = it->second;
  }
  for (const companion::Triangle& t : fill.triangles)
    m.triangles.push_back({index[t[0]], index[t[1]], index[t[2]]});
  return m;
}

// Profiles with re-entrant root fillets: the grid of the sharp outline with
// lines through the fillets' tangent points, then the fillets. The grid is
// sized to leave room for the fillets' triangles.
StructuredMeshes filleted_grids(const SectionGeometry& g, GmshSession& gmsh) {
  RectilinearLayout layout = rectilinear_layout(g.sharp_corners);
  if (layout.ys.size() < 2 || g.fillets.empty()) return {};
  for (const Fillet& f : g.fillets) {
    if (std::find(g.reentrant_corners.begin(), g.reentrant_corners.end(), f.corner) ==
        g.reentrant_corners.end())
      return {};
    layout.ys.insert(layout.ys.end(), {f.t1.y, f.t2.y});
    layout.zs.insert(layout.zs.end(), {f.t1.z, f.t2.z});
  }
  for (auto* lines : {&layout.ys, &layout.zs}) {
    std::sort(lines->begin(), lines->end());
    lines->erase(std::unique(lines->begin(), lines->end()), lines->end());
  }
  // The fillets are meshed once for each grid (alpha, scale): the search
  // asks for neighbouring counts again and again.
  auto made = std::make_shared<std::map<std::pair<double, double>, RawMesh>>();
  return
      [corners = g.sharp_corners, layout, fillets = g.fillets, &gmsh, made](int min_triangles, int max_triangles,
                                                                           bool every_variant) {
        std::vector<RawMesh> meshes;
        for (double alpha : every_variant ? std::vector{0.0, 0.25, 0.5} : std::vector{0.0, 0.25}) {
          int room = max_triangles / 10;  // the fillets' share, corrected after each try
          const RawMesh* largest_below = nullptr;  // the largest try under the range, for one variant
          for (int attempt = 0; attempt < 4; ++attempt) {
            const double c = largest_scale(corners, layout, alpha, 0, max_triangles - room);
            if (c == 0.0) break;
            auto [at, fresh] = made->try_emplace({alpha, c});
            if (fresh) {
              // A grid whose walls are one cell thick keeps them so with its
              // fillets: it is not worth meshing them.
              const RawMesh grid = grid_at(corners, layout, alpha, c);
              if (resolves_section(with_contour(grid))) at->second = with_fillets(grid, fillets, gmsh);
            }
            const RawMesh& m = at->second;
            if (m.triangles.empty()) break;
            const int t = static_cast<int>(m.triangles.size());
            if (t <= max_triangles && t >= min_triangles) {
              meshes.push_back(m);
              largest_below = nullptr;
              break;
            }
            if (t < min_triangles && (!largest_below || t > static_cast<int>(largest_below->triangles.size())))
              largest_below = &m;
            room += t - (min_triangles + max_triangles) / 2;
          }
          // One variant asked for: the tries that missed the range still
          // give the largest mesh under it.
          if (!every_variant && largest_below) meshes.push_back(*largest_below);
        }
        return meshes;
      };
}

}  // namespace

StructuredMeshes structured_meshes(const std::string& shape, const SectionGeometry& g, GmshSession& gmsh) {
  if (shape == "rect") {
    const double b = g.outline.edges[1].from.y - g.outline.edges[0].from.y;
    const double h = g.outline.edges[2].from.z - g.outline.edges[1].from.z;
    return rectangle_grids(b, h);
  }
  if (shape == "triangle") return convex_polygon_grids(g.outline);
  if (!g.fillets.empty()) return filleted_grids(g, gmsh);
  return rectilinear_grids(g);
}

}  // namespace section_mesh
