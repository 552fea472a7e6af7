/*
 * Builds triangle meshes of rectangles, convex polygons and axis-parallel polygons directly:
 * one-dimensional spacing functions give graded coordinates, grids of cells are laid over them,
 * and each cell is cut into two triangles. Neighbouring pieces share nodes through a
 * rounded-coordinate key in the convex case and through a global grid index in the rectilinear
 * one. For the rectilinear case the layout comes first, since the cell counts are given per
 * interval of it; the count and the mesh then use the same block test and so agree.
 */
#include "section-mesh/graded_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

namespace section_mesh {
namespace {

double graded(int i, int n, double length, double g) {
  const double u = 2.0 * i / n - 1.0;
  return length / 2.0 * ((1.0 - g) * u + g * std::sin(std::numbers::pi / 2.0 * u));
}

// Dense near 0: f(u) = (1 - g) u + g (1 - cos(pi u / 2)).
double towards_start(int i, int n, double g) {
  const double u = double(i) / n;
  return (1.0 - g) * u + g * (1.0 - std::cos(std::numbers::pi / 2.0 * u));
}

// Cell (i, j) of an ny x nz block, corners counter-clockwise from its lower
// left, cut in two: in the lower-left and upper-right quarters of the block
// along the diagonal from the lower left, elsewhere along the other, so that
// every diagonal points to the block's centre.
void add_cell(RawMesh& m, const std::array<int, 4>& q, int i, int j, int ny, int nz) {
  // Compares the cell's centre with the block's middle; with an odd count the middle cell falls to
  // the right or upper half. For ny = 4 cells 0 and 1 are left, for ny = 3 only cell 0.
  const bool left = 2 * i + 1 < ny, low = 2 * j + 1 < nz;
  if (left == low) {
    m.triangles.push_back({q[0], q[1], q[2]});
    m.triangles.push_back({q[0], q[2], q[3]});
  } else {
    m.triangles.push_back({q[0], q[1], q[3]});
    m.triangles.push_back({q[1], q[2], q[3]});
  }
}

Point lerp(const Point& a, const Point& b, double t) {
  return {a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

RawMesh graded_convex_polygon(const std::vector<Point>& corners, int n, double grade) {
  const std::size_t k = corners.size();
  Point centroid{0, 0};
  // The mean of the corners, which need not be the centroid of the area but lies inside a convex
  // polygon.
  for (const Point& c : corners) centroid = {centroid.y + c.y / k, centroid.z + c.z / k};
  RawMesh m;
  std::map<std::pair<long long, long long>, int> at;  // merges the nodes of shared lines
  double extent = 0;
  for (const Point& c : corners)
    extent = std::max({extent, std::abs(c.y - centroid.y), std::abs(c.z - centroid.z)});
  // Two quadrilaterals compute their shared line from different corners, so equal points can
  // differ in the last bits; the rounded key brings them together. With four corners and n = 3, 64
  // grid points become 49 nodes.
  const double quantum = extent * 1e-9;
  auto node = [&](const Point& p) {
    const std::pair<long long, long long> key{std::llround(p.y / quantum), std::llround(p.z / quantum)};
    const auto [it, fresh] = at.emplace(key, static_cast<int>(m.nodes.size()));
    if (fresh) m.nodes.push_back(p);
    return it->second;
  };
  for (std::size_t c = 0; c < k; ++c) {
    // Bilinear quadrilateral: (0,0) corner, (1,0) next midpoint, (1,1) centroid, (0,1) previous midpoint.
    const Point p00 = corners[c];
    const Point p10 = lerp(corners[c], corners[(c + 1) % k], 0.5);
    const Point p01 = lerp(corners[c], corners[(c + k - 1) % k], 0.5);
    const Point p11 = centroid;
    std::vector<int> id((n + 1) * (n + 1));
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        // Both parameters are dense near 0, where the polygon's two sides at this corner lie, and
        // coarsen towards the centroid.
        const double s = towards_start(i, n, grade), t = towards_start(j, n, grade);
        const Point a = lerp(p00, p10, s), b = lerp(p01, p11, s);
        id[j * (n + 1) + i] = node(lerp(a, b, t));
      }
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const int a = id[j * (n + 1) + i], b = id[j * (n + 1) + i + 1];
        const int cc = id[(j + 1) * (n + 1) + i + 1], d = id[(j + 1) * (n + 1) + i];
        // The cut a-cc runs from corner to centroid. The triangles turn the same way as the
        // corners, so counter-clockwise corners are needed for counter-clockwise triangles.
        m.triangles.push_back({a, b, cc});
        m.triangles.push_back({a, cc, d});
      }
  }
  return m;
}

namespace {

// Even-odd rule: counts the sides crossed by a ray from the point towards larger y. An empty
// polygon gives false.
bool inside(const std::vector<Point>& poly, double y, double z) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Point& a = poly[i];
    const Point& b = poly[j];
    // The half-open test on z counts a vertex on the ray once and skips sides level with the ray,
    // so the division never meets a zero b.z - a.z.
    if ((a.z > z) != (b.z > z) && y < (b.y - a.y) * (z - a.z) / (b.z - a.z) + a.y) in = !in;
  }
  return in;
}

// Only exactly equal values merge; coordinates that differ by rounding stay as two lines with a
// sliver between them.
std::vector<double> distinct(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

// Position s in [0, 1] pulled towards the ends that lie on a corner line:
// s^p near the start, 1 - (1 - s)^p near the end, both halves when both.
double towards_corners(double s, bool start, bool end, double p) {
  // With p = 2, s = 0.25 becomes 0.125 here and 0.0625 with a start corner alone; 0 and 1 stay
  // put, so intervals still join.
  if (start && end) return s < 0.5 ? 0.5 * std::pow(2 * s, p) : 1 - 0.5 * std::pow(2 * (1 - s), p);
  if (start) return std::pow(s, p);
  if (end) return 1 - std::pow(1 - s, p);
  return s;
}

// The graded points of each interval, all intervals in one ascending list:
// the sine spacing of graded_rectangle, then pulled towards the lines of
// re-entrant corners by the power p.
std::vector<double> subdivided(const std::vector<double>& lines, const std::vector<int>& cells, double g,
                               const std::vector<double>& corner_lines, double p) {
  auto on_corner = [&](double x) {
    return std::find(corner_lines.begin(), corner_lines.end(), x) != corner_lines.end();
  };
  std::vector<double> out{lines.front()};
  for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
    const double a = lines[k], length = lines[k + 1] - lines[k];
    const bool start = on_corner(a), end = on_corner(lines[k + 1]);
    for (int i = 1; i <= cells[k]; ++i) {
      // The end line is copied rather than computed, so grid and layout agree exactly. An interval
      // with no cells would lose its end line, so each count must be at least 1.
      if (i == cells[k]) {
        out.push_back(lines[k + 1]);
        continue;
      }
      const double s = (graded(i, cells[k], length, g) + length / 2) / length;
      out.push_back(a + length * towards_corners(s, start, end, p));
    }
  }
  return out;
}

}  // namespace

RectilinearLayout rectilinear_layout(const std::vector<Point>& corners) {
  RectilinearLayout layout;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Point& a = corners[i];
    const Point& b = corners[(i + 1) % corners.size()];
    // Compared exactly: one slanted side gives an empty layout, which callers must test before
    // graded_rectilinear, as subdivided reads the first line.
    if (a.y != b.y && a.z != b.z) return {};
    layout.ys.push_back(a.y);
    layout.zs.push_back(a.z);
  }
  layout.ys = distinct(layout.ys);
  layout.zs = distinct(layout.zs);
  return layout;
}

// Whether block (k, l) between the lines lies inside the outline.
static bool block_inside(const std::vector<Point>& corners, const RectilinearLayout& layout, std::size_t k,
                         std::size_t l) {
  // Every side lies on a layout line, so a block is wholly in or out and its centre decides for
  // all of it.
  return inside(corners, (layout.ys[k] + layout.ys[k + 1]) / 2, (layout.zs[l] + layout.zs[l + 1]) / 2);
}

int rectilinear_triangle_count(const std::vector<Point>& corners, const RectilinearLayout& layout,
                               const std::vector<int>& y_cells, const std::vector<int>& z_cells) {
  int count = 0;
  for (std::size_t k = 0; k + 1 < layout.ys.size(); ++k)
    for (std::size_t l = 0; l + 1 < layout.zs.size(); ++l)
      if (block_inside(corners, layout, k, l)) count += 2 * y_cells[k] * z_cells[l];
  return count;
}

RawMesh graded_rectilinear(const std::vector<Point>& corners, const RectilinearLayout& layout,
                           const std::vector<int>& y_cells, const std::vector<int>& z_cells, double grade,
                           const std::vector<Point>& reentrant, double corner_power) {
  std::vector<double> corner_y, corner_z;
  for (const Point& c : reentrant) {
    // The pull acts on whole grid lines, so cells far from the corner but beside its line are
    // narrowed too.
    corner_y.push_back(c.y);
    corner_z.push_back(c.z);
  }
  const std::vector<double> ys = subdivided(layout.ys, y_cells, grade, corner_y, corner_power);
  const std::vector<double> zs = subdivided(layout.zs, z_cells, grade, corner_z, corner_power);
  // first grid index of each block interval
  std::vector<int> y_start{0}, z_start{0};
  // Running sums: counts {4, 6} give starts {0, 4, 10}.
  for (int c : y_cells) y_start.push_back(y_start.back() + c);
  for (int c : z_cells) z_start.push_back(z_start.back() + c);
  RawMesh m;
  // -1 marks a grid point without a node. Nodes are made on first use, so points touched by no
  // inside block never enter the mesh.
  std::vector<int> id(ys.size() * zs.size(), -1);
  auto node = [&](int i, int j) {
    int& n = id[j * ys.size() + i];
    if (n < 0) {
      n = static_cast<int>(m.nodes.size());
      m.nodes.push_back({ys[i], zs[j]});
    }
    return n;
  };
  for (std::size_t bk = 0; bk + 1 < layout.ys.size(); ++bk)
    for (std::size_t bl = 0; bl + 1 < layout.zs.size(); ++bl) {
      if (!block_inside(corners, layout, bk, bl)) continue;
      const int ny = y_cells[bk], nz = z_cells[bl];
      for (int j = 0; j < nz; ++j)
        for (int i = 0; i < ny; ++i) {
          const int gi = y_start[bk] + i, gj = z_start[bl] + j;
          add_cell(m, {node(gi, gj), node(gi + 1, gj), node(gi + 1, gj + 1), node(gi, gj + 1)}, i, j, ny, nz);
        }
    }
  return m;
}

RawMesh graded_rectangle(double b, double h, int ny, int nz, double grade_y, double grade_z) {
  RawMesh m;
  // Nodes run row by row along y, matching the loop order below; the numbers in one cell differ by
  // at most ny + 2.
  auto id = [ny](int i, int j) { return j * (ny + 1) + i; };
  for (int j = 0; j <= nz; ++j)
    for (int i = 0; i <= ny; ++i) m.nodes.push_back({graded(i, ny, b, grade_y), graded(j, nz, h, grade_z)});
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < ny; ++i)
      add_cell(m, {id(i, j), id(i + 1, j), id(i + 1, j + 1), id(i, j + 1)}, i, j, ny, nz);
  return m;
}

}  // namespace section_mesh
