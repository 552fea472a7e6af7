/*
 * Smooths the element-wise gradient of a finite-element field into one value per node, then
 * measures how far the raw gradient is from it. The recovery fits a polynomial around each corner
 * node, adds the fit's values to the nodes it serves and divides by the number of contributions at
 * the end. Nodes on the boundary prefer fits centred on interior vertices. The error routine takes
 * the recovered nodal values as input, so recovery must run first on the same mesh and field.
 */
#include "companion/section_engine/error_estimate.h"

#include <algorithm>
#include <cmath>

#include "companion/section_engine/elements.h"

namespace companion::section_engine {
namespace {

// The monomials 1, s, t (, s^2, s t, t^2) of the fit, s and t the scaled
// offsets from the patch's vertex.
int terms_of(int order) { return order == 1 ? 3 : 6; }
// Writes three values for order 1 and six for order 2, so m needs room for six. The order of the
// terms must match the rows of PatchFit's coefficients.
void monomials(int order, double s, double t, double* m) {
  m[0] = 1.0;
  m[1] = s;
  m[2] = t;
  if (order == 2) {
    m[3] = s * s;
    m[4] = s * t;
    m[5] = t * t;
  }
}

// p must come from the same element e, since its gradients are paired with that element's nodes by
// local index.
Point gradient_at(const Mesh& mesh, int e, const MappedPoint& p, const Eigen::Ref<const Eigen::VectorXd>& u) {
  Point g;
  for (int k = 0; k < mesh.nodes_per_element(); ++k) {
    g.y += p.grad[k].y * u[mesh.elements[e][k]];
    g.z += p.grad[k].z * u[mesh.elements[e][k]];
  }
  return g;
}

// The fitted polynomials of one vertex patch: columns 2f and 2f + 1 hold
// field f's two gradient components.
struct PatchFit {
  Point vertex;
  // The offsets are divided by this both when fitting and when evaluating; using different values
  // would misread the coefficients.
  double scale = 1.0;
  Eigen::MatrixXd coefficients;
  Point at(int order, const Point& x, int field) const {
    double m[6];
    monomials(order, (x.y - vertex.y) / scale, (x.z - vertex.z) / scale, m);
    Point g;
    for (int k = 0; k < terms_of(order); ++k) {
      g.y += m[k] * coefficients(k, 2 * field);
      g.z += m[k] * coefficients(k, 2 * field + 1);
    }
    return g;
  }
};

// Solves one least-squares system per patch, with a row for each quadrature point and two
// right-hand columns per field. Six quadratic elements and two fields give a 42 by 6 matrix and 4
// right-hand columns. Even a patch of one element has 7 rows for at most 6 terms. All points count
// equally, whatever the size of their element.
PatchFit fit_patch(const Mesh& mesh, const Eigen::MatrixXd& u, int vertex, const int* elements, int count) {
  const int terms = terms_of(mesh.order);
  PatchFit fit;
  fit.vertex = mesh.nodes[vertex];
  double scale = 0.0;
  // Scaling by the largest element of the patch keeps the linear and quadratic columns of A
  // comparable in size, which helps the conditioning of the fit on very small or very large
  // sections.
  for (int i = 0; i < count; ++i) scale = std::max(scale, element_size(mesh, elements[i]));
  fit.scale = scale;
  const int rows = count * static_cast<int>(triangle_rule().size());
  Eigen::MatrixXd A(rows, terms);
  Eigen::MatrixXd b(rows, 2 * u.cols());
  int row = 0;
  for (int i = 0; i < count; ++i) {
    const int e = elements[i];
    const ElementNodes x = element_nodes(mesh, e, {0, 0});
    for (const QuadraturePoint& q : triangle_rule()) {
      const MappedPoint p = map_point(x, mesh.order, q.xi, q.eta, q.w);
      double m[6];
      monomials(mesh.order, (p.x.y - fit.vertex.y) / scale, (p.x.z - fit.vertex.z) / scale, m);
      for (int k = 0; k < terms; ++k) A(row, k) = m[k];
      for (Eigen::Index f = 0; f < u.cols(); ++f) {
        const Point g = gradient_at(mesh, e, p, u.col(f));
        b(row, 2 * f) = g.y;
        b(row, 2 * f + 1) = g.z;
      }
      ++row;
    }
  }
  // The matrix depends only on the geometry, so a single factorisation serves all fields.
  fit.coefficients = A.colPivHouseholderQr().solve(b);
  return fit;
}

}  // namespace

// The vector becomes a one-column matrix, so the result has exactly one field, which is moved out
// before the temporary goes away.
std::vector<Point> recovered_gradient(const Mesh& mesh, const Eigen::VectorXd& u) {
  return std::move(recovered_gradients(mesh, u).front());
}

std::vector<std::vector<Point>> recovered_gradients(const Mesh& mesh, const Eigen::MatrixXd& u) {
  const NodeElements around = node_elements(mesh);
  const int n = static_cast<int>(mesh.nodes.size());
  const int fields = static_cast<int>(u.cols());
  std::vector<std::vector<Point>> sum(fields, std::vector<Point>(n));
  std::vector<int> count(n, 0);
  // Only corner nodes get a patch; the edge nodes of six-node triangles receive values from the
  // patches of their edge's ends.
  std::vector<char> is_vertex(n, 0);
  for (const auto& e : mesh.elements)
    for (int k = 0; k < 3; ++k) is_vertex[e[k]] = 1;
  // Boundary nodes, and the fits of interior vertices' patches they lie in.
  std::vector<char> on_boundary(n, 0);
  for (const BoundaryEdge& b : boundary_edges(mesh)) {
    on_boundary[b.from] = on_boundary[b.to] = 1;
    if (b.middle >= 0) on_boundary[b.middle] = 1;
  }
  // Kept apart from sum, because these values replace a boundary node's ordinary ones and are not
  // averaged with them.
  std::vector<std::vector<Point>> inner(fields, std::vector<Point>(n));
  std::vector<int> inner_count(n, 0);
  std::vector<char> seen(n, 0);
  std::vector<int> touched;
  for (int v = 0; v < n; ++v) {
    if (!is_vertex[v]) continue;
    const int first = around.first[v], many = around.first[v + 1] - first;
    const PatchFit fit = fit_patch(mesh, u, v, &around.element[first], many);
    // Every node of the patch's elements that is this vertex or an edge node
    // of an edge from it takes the fit's value: those are the nodes whose
    // patches (by their edge's ends) include this one.
    touched.clear();
    for (int i = 0; i < many; ++i) {
      const auto& e = mesh.elements[around.element[first + i]];
      for (int k = 0; k < mesh.nodes_per_element(); ++k) {
        const int node = e[k];
        const bool own = node == v;
        // Local node 3 lies between corners 0 and 1, node 4 between 1 and 2, node 5 between 2 and
        // 0; the modulo closes the last edge.
        const bool edge_node = k >= 3 && (e[k - 3] == v || e[(k - 2) % 3] == v);
        if ((own || edge_node) && !seen[node]) {
          seen[node] = 1;
          touched.push_back(node);
        }
      }
    }
    for (int node : touched) {
      for (int f = 0; f < fields; ++f) {
        const Point g = fit.at(mesh.order, mesh.nodes[node], f);
        sum[f][node].y += g.y;
        sum[f][node].z += g.z;
      }
      ++count[node];
      // Cleared here so that the second pass below can visit the same boundary nodes again.
      seen[node] = 0;
    }
    // From here on only interior vertices contribute: their fit is also evaluated at each boundary
    // node of the patch, once per patch even where several elements share the node.
    if (on_boundary[v]) continue;
    for (int i = 0; i < many; ++i)
      for (int k = 0; k < mesh.nodes_per_element(); ++k) {
        const int node = mesh.elements[around.element[first + i]][k];
        if (!on_boundary[node] || seen[node]) continue;
        seen[node] = 1;
        touched.push_back(node);
        for (int f = 0; f < fields; ++f) {
          const Point g = fit.at(mesh.order, mesh.nodes[node], f);
          inner[f][node].y += g.y;
          inner[f][node].z += g.z;
        }
        ++inner_count[node];
      }
    for (int node : touched) seen[node] = 0;
  }
  // Sum and count are replaced together, so the division below stays a mean. A boundary node that
  // no interior vertex's patch reaches keeps its ordinary fits, as happens in a mesh without
  // interior vertices.
  for (int i = 0; i < n; ++i)
    if (inner_count[i] > 0) {
      for (int f = 0; f < fields; ++f) sum[f][i] = inner[f][i];
      count[i] = inner_count[i];
    }
  for (auto& field : sum)
    for (int i = 0; i < n; ++i)
      if (count[i] > 0) field[i] = {field[i].y / count[i], field[i].z / count[i]};
  return sum;
}

// The recovered gradient is interpolated with the element's own shape functions and compared at
// the quadrature points. With m = 2, dA = 0.5 and a difference of (0.1, 0), a point adds 0.01.
// Both results are squared quantities; recovered needs an entry for each mesh node.
ErrorEstimate energy_error(const Mesh& mesh, const Eigen::VectorXd& u, const std::vector<Point>& recovered,
                           const std::vector<MaterialWeights>& weights) {
  ErrorEstimate out;
  out.element.assign(mesh.elements.size(), 0.0);
  for (int e = 0; e < static_cast<int>(mesh.elements.size()); ++e) {
    const ElementNodes x = element_nodes(mesh, e, {0, 0});
    const double m = weights.empty() ? 1.0 : weights[mesh.material_of(e)].shear;
    for (const QuadraturePoint& q : triangle_rule()) {
      const MappedPoint p = map_point(x, mesh.order, q.xi, q.eta, q.w);
      const Point g = gradient_at(mesh, e, p, u);
      Point star;
      for (int k = 0; k < mesh.nodes_per_element(); ++k) {
        star.y += p.N[k] * recovered[mesh.elements[e][k]].y;
        star.z += p.N[k] * recovered[mesh.elements[e][k]].z;
      }
      out.element[e] += m * p.dA * ((star.y - g.y) * (star.y - g.y) + (star.z - g.z) * (star.z - g.z));
    }
    out.total += out.element[e];
  }
  return out;
}

}  // namespace companion::section_engine
