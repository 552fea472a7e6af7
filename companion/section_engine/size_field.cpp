/*
 * Computes the element sizes wanted at points and vertices of a section. ArcSizes derives a size
 * from each curve's smallest radius and lets it grow with distance. adapted_vertex_sizes turns
 * per-element error estimates into sizes at the elements' corners, and BackgroundSizes
 * interpolates vertex sizes at a point through a grid of triangle bins. Both classes do their
 * preparation in the constructor, so their lookups only read.
 */
#include "companion/section_engine/size_field.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "companion/section_engine/curve.h"
#include "companion/section_engine/section_check.h"

namespace companion::section_engine {
namespace {

// The projection parameter t is clamped to the segment, so beyond an end the distance is to that
// end; a segment of zero length counts as the point a.
double segment_distance(const Point& p, const Point& a, const Point& b) {
  const double dy = b.y - a.y, dz = b.z - a.z;
  const double l2 = dy * dy + dz * dz;
  const double t = l2 > 0 ? std::clamp(((p.y - a.y) * dy + (p.z - a.z) * dz) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(p.y - a.y - t * dy, p.z - a.z - t * dz);
}

// Zero inside the box. A box around a polyline is never farther away than the polyline, which
// ArcSizes::at relies on to skip arcs.
double box_distance(const Point& p, const Box& b) {
  const double dy = std::max({b.ymin - p.y, 0.0, p.y - b.ymax});
  const double dz = std::max({b.zmin - p.z, 0.0, p.z - b.zmax});
  return std::hypot(dy, dz);
}

}  // namespace

ArcSizes::ArcSizes(const Section& section, double thinnest, double tol) {
  for (const LoopId id : all_loops(section))
    for (const Curve& c : loop_curves(loop_of(section, id))) {
      if (c.is_line()) continue;
      const double rho = smallest_curvature_radius(c);
      const double l = std::min(rho, thinnest);
      // The turn is at most 30 degrees; with l equal to rho and tol 0.001 it is 0.034^(1/4), about
      // 0.43 rad, giving a size of 0.43 rho.
      const double turn = std::min(std::numbers::pi / 6.0, std::pow(34.0 * tol * l / rho, 0.25));
      Arc arc;
      arc.size = rho * turn;
      for (int k = 0; k <= 16; ++k) arc.polyline.push_back(c.at(c.t0 + (c.t1 - c.t0) * k / 16.0));
      arc.box = {c.start.y, c.start.z, c.start.y, c.start.z};
      for (const Point& p : arc.polyline)
        arc.box = {std::min(arc.box.ymin, p.y), std::min(arc.box.zmin, p.z), std::max(arc.box.ymax, p.y),
                   std::max(arc.box.zmax, p.z)};
      arcs_.push_back(std::move(arc));
    }
}

// h(x) = min over arcs of (h_arc + grading * distance(x, arc)).
double ArcSizes::at(const Point& x) const {
  double h = std::numeric_limits<double>::infinity();
  for (const Arc& arc : arcs_) {
    // The box distance gives a lower bound of this arc's size at x, so an arc that cannot lower h
    // skips its 16 segment distances.
    if (arc.size + kSizeGrading * box_distance(x, arc.box) >= h) continue;
    double d = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k + 1 < arc.polyline.size(); ++k)
      d = std::min(d, segment_distance(x, arc.polyline[k], arc.polyline[k + 1]));
    h = std::min(h, arc.size + kSizeGrading * d);
  }
  return h;
}

BackgroundSizes::BackgroundSizes(const Mesh& mesh, std::vector<double> vertex_size)
    : size_(std::move(vertex_size)), vertex_(mesh.nodes) {
  double y1 = -std::numeric_limits<double>::infinity(), z1 = y1;
  y0_ = z0_ = std::numeric_limits<double>::infinity();
  for (const auto& e : mesh.elements) {
    triangles_.push_back({e[0], e[1], e[2]});
    for (int k = 0; k < 3; ++k) {
      const Point& p = mesh.nodes[e[k]];
      y0_ = std::min(y0_, p.y);
      z0_ = std::min(z0_, p.z);
      y1 = std::max(y1, p.y);
      z1 = std::max(z1, p.z);
    }
  }
  // About one element per cell.
  const double extent = std::max(y1 - y0_, z1 - z0_);
  // 100 triangles over 50 by 20 give 10 cells along the longer side, a cell of 5 and a grid of 11
  // by 5.
  const double cells = std::max(1.0, std::sqrt(static_cast<double>(triangles_.size())));
  cell_ = std::max(extent / cells, 1e-300);
  ny_ = static_cast<int>((y1 - y0_) / cell_) + 1;
  nz_ = static_cast<int>((z1 - z0_) / cell_) + 1;
  std::vector<std::vector<int>> bins(static_cast<std::size_t>(ny_) * nz_);
  for (int t = 0; t < static_cast<int>(triangles_.size()); ++t) {
    double ya = INFINITY, za = INFINITY, yb = -INFINITY, zb = -INFINITY;
    for (int k = 0; k < 3; ++k) {
      const Point& p = vertex_[triangles_[t][k]];
      ya = std::min(ya, p.y);
      za = std::min(za, p.z);
      yb = std::max(yb, p.y);
      zb = std::max(zb, p.z);
    }
    for (int i = static_cast<int>((ya - y0_) / cell_);
         i <= std::min(ny_ - 1, static_cast<int>((yb - y0_) / cell_)); ++i)
      for (int j = static_cast<int>((za - z0_) / cell_);
           j <= std::min(nz_ - 1, static_cast<int>((zb - z0_) / cell_)); ++j)
        bins[static_cast<std::size_t>(j) * ny_ + i].push_back(t);
  }
  // Flattens the bins: the triangles of cell c run from cell_first_[c] up to, not including,
  // cell_first_[c + 1], so bins of 2, 0 and 3 give 0, 2, 2, 5.
  cell_first_.push_back(0);
  for (const auto& b : bins) {
    cell_items_.insert(cell_items_.end(), b.begin(), b.end());
    cell_first_.push_back(static_cast<int>(cell_items_.size()));
  }
}

double BackgroundSizes::at(const Point& x) const {
  const int i = std::clamp(static_cast<int>((x.y - y0_) / cell_), 0, ny_ - 1);
  const int j = std::clamp(static_cast<int>((x.z - z0_) / cell_), 0, nz_ - 1);
  // The barycentric coordinates in each candidate; inside when all >= 0.
  double best_outside = INFINITY, best_size = 0.0;
  // Searches square rings of cells outward from the cell of x. A triangle containing x is binned
  // in that cell by its bounding box, so later rings matter only for points outside the triangles.
  for (int ring = 0; ring < std::max(ny_, nz_); ++ring) {
    for (int a = std::max(0, i - ring); a <= std::min(ny_ - 1, i + ring); ++a)
      for (int b = std::max(0, j - ring); b <= std::min(nz_ - 1, j + ring); ++b) {
        if (std::max(std::abs(a - i), std::abs(b - j)) != ring) continue;
        const int cell = b * ny_ + a;
        for (int k = cell_first_[cell]; k < cell_first_[cell + 1]; ++k) {
          const auto& t = triangles_[cell_items_[k]];
          const Point &p1 = vertex_[t[0]], &p2 = vertex_[t[1]], &p3 = vertex_[t[2]];
          const double det = (p2.y - p1.y) * (p3.z - p1.z) - (p3.y - p1.y) * (p2.z - p1.z);
          const double l2 = ((x.y - p1.y) * (p3.z - p1.z) - (p3.y - p1.y) * (x.z - p1.z)) / det;
          const double l3 = ((p2.y - p1.y) * (x.z - p1.z) - (x.y - p1.y) * (p2.z - p1.z)) / det;
          const double l1 = 1.0 - l2 - l3;
          // Zero inside, else the size of the most negative coordinate. Outside, negative
          // coordinates are dropped and the rest rescaled: (0.6, 0.6, -0.2) gives the mean of the
          // first two vertices' sizes.
          const double outside = -std::min({l1, l2, l3, 0.0});
          if (outside < best_outside) {
            best_outside = outside;
            const double c1 = std::max(l1, 0.0), c2 = std::max(l2, 0.0), c3 = std::max(l3, 0.0);
            best_size = (c1 * size_[t[0]] + c2 * size_[t[1]] + c3 * size_[t[2]]) / (c1 + c2 + c3);
          }
          if (outside == 0.0) return best_size;
        }
      }
    if (best_outside < INFINITY) return best_size;
  }
  return best_size;
}

std::vector<double> adapted_vertex_sizes(const Mesh& mesh, const ErrorEstimate& estimate, double target,
                                         double smallest, double largest, const std::vector<double>& cap) {
  const int p = mesh.order;
  const int count = static_cast<int>(mesh.elements.size());
  std::vector<double> h(count), area(count), c(count);
  double s = 0.0;
  for (int e = 0; e < count; ++e) {
    h[e] = element_size(mesh, e);
    area[e] = std::sqrt(3.0) / 4.0 * h[e] * h[e];
    // eta_K^2 = C_K A_K h_K^2p
    c[e] = std::max(estimate.element[e], 1e-300) / (area[e] * std::pow(h[e], 2 * p));
    // The floor of 1e-300 keeps c positive, so an element with no estimated error still leaves a
    // valid divisor below.
    s += area[e] * std::pow(c[e], 1.0 / (p + 1));
  }
  const double mu = std::pow(target / s, (p + 1.0) / p);
  std::vector<double> vertex(mesh.nodes.size(), std::numeric_limits<double>::infinity());
  for (int e = 0; e < count; ++e) {
    // With p = 2 the exponent is 1/6, so a C 64 times larger halves the size.
    const double free = std::pow(mu / c[e], 1.0 / (2 * p + 2));
    const double wanted = std::clamp(cap.empty() ? free : std::min(free, cap[e]), 0.25 * h[e], 2.0 * h[e]);
    // The overall bounds come last and so override the quarter and twice limits; smallest must not
    // exceed largest, as std::clamp requires.
    const double bounded = std::clamp(wanted, smallest, largest);
    // Nodes that are no element's corner keep an infinite size.
    for (int k = 0; k < 3; ++k) vertex[mesh.elements[e][k]] = std::min(vertex[mesh.elements[e][k]], bounded);
  }
  // h_i <= h_j + grading |x_i - x_j| along every element side, until settled.
  for (int pass = 0; pass < 50; ++pass) {
    bool changed = false;
    for (const auto& e : mesh.elements)
      for (int k = 0; k < 3; ++k) {
        const int a = e[k], b = e[(k + 1) % 3];
        const double d =
            kSizeGrading * std::hypot(mesh.nodes[a].y - mesh.nodes[b].y, mesh.nodes[a].z - mesh.nodes[b].z);
        // With sizes 5 at a and 1 at b and a side of 4, d is 1.2 and a drops to 2.2; sizes are
        // only ever lowered here.
        if (vertex[a] > vertex[b] + d) vertex[a] = vertex[b] + d, changed = true;
        if (vertex[b] > vertex[a] + d) vertex[b] = vertex[a] + d, changed = true;
      }
    if (!changed) break;
  }
  return vertex;
}

}  // namespace companion::section_engine
