/*
 * Recovers nodal stresses in two passes over the nodes. The first fits a plane around each
 * interior node and adds that plane's value at the patch's boundary nodes to running sums. The
 * second turns the sums into means and gives the nodes still without a value a fit over a wider
 * patch, or else an average. Element values are looked up by triangle index, so they must be in
 * the deck's triangle order.
 */
#include "section-results/patch_recovery.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <optional>

#include "companion/mesh_geometry.h"

namespace section_results {
namespace {

using companion::Deck;

struct Centroid {
  double y, z;
};

Centroid centroid(const Deck& deck, int e) {
  Centroid c{0, 0};
  for (int n : deck.triangles[e]) {
    c.y += deck.nodes[n].y / 3;
    c.z += deck.nodes[n].z / 3;
  }
  return c;
}

// Inverts the triangle list: entry n holds the triangles that use node n, in rising order, and is
// empty for a node that none uses.
std::vector<std::vector<int>> triangles_of_nodes(const Deck& deck) {
  std::vector<std::vector<int>> of(deck.nnode());
  for (int e = 0; e < deck.ntri(); ++e)
    for (int n : deck.triangles[e]) of[n].push_back(e);
  return of;
}

// The least-squares fit over one patch, in coordinates about its node scaled
// by the patch size: the coefficients of 1, (y - yn)/h, (z - zn)/h.
struct PatchFit {
  // The node and the size that scaled the fit; at needs the same three numbers to evaluate it
  // elsewhere. At the node itself the basis is (1, 0, 0), so the constant coefficient comes back.
  double yn, zn, h;
  Eigen::Vector3d txy, txz;
  Shear at(const companion::Point& p) const {
    const Eigen::Vector3d basis(1, (p.y - yn) / h, (p.z - zn) / h);
    return {basis.dot(txy), basis.dot(txz)};
  }
};

std::optional<PatchFit> fit_patch(const Deck& deck, int node, const std::vector<int>& patch,
                                  const std::vector<Shear>& element) {
  // A plane has three coefficients, so fewer than three centroids cannot fix it.
  if (patch.size() < 3) return std::nullopt;
  const companion::Point& p = deck.nodes[node];
  double h = 0;
  for (int e : patch) {
    const Centroid c = centroid(deck, e);
    // The largest distance in y or z from the node to a centroid. Scaling by it keeps the entries
    // of P within -1 and 1 whatever the mesh size: centroids at (2, 1) and (-4, 3) from the node
    // give h = 4 and the rows 1, 0.5, 0.25 and 1, -1, 0.75.
    h = std::max({h, std::abs(c.y - p.y), std::abs(c.z - p.z)});
  }
  // All centroids coincide with the node, and the scaling would divide by zero.
  if (h == 0) return std::nullopt;
  Eigen::MatrixXd P(patch.size(), 3);
  Eigen::MatrixXd values(patch.size(), 2);
  for (std::size_t i = 0; i < patch.size(); ++i) {
    const Centroid c = centroid(deck, patch[i]);
    P.row(i) << 1, (c.y - p.y) / h, (c.z - p.z) / h;
    values.row(i) << element[patch[i]].txy, element[patch[i]].txz;
  }
  const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(P);
  // Centroids on one line leave the slope across it undetermined; the rank is then 2 and the
  // caller must find another way.
  if (qr.rank() < 3) return std::nullopt;
  // One factorisation serves both components: column 0 holds the coefficients of txy, column 1
  // those of txz.
  const Eigen::MatrixXd a = qr.solve(values);
  return PatchFit{p.y, p.z, h, a.col(0), a.col(1)};
}

Shear area_weighted_mean(const Deck& deck, const std::vector<int>& patch, const std::vector<Shear>& element) {
  Shear sum;
  double area = 0;
  for (int e : patch) {
    // The weight is the size of the area, so that a clockwise triangle does not count negatively.
    const double a = std::abs(companion::signed_area(deck, e));
    sum.txy += a * element[e].txy;
    sum.txz += a * element[e].txz;
    area += a;
  }
  // A node without triangles, or with zero-area ones only, gets a default Shear instead of a
  // division by zero.
  return area > 0 ? Shear{sum.txy / area, sum.txz / area} : Shear{};
}

// The nodes of a patch's triangles, each once.
std::vector<int> patch_nodes(const Deck& deck, const std::vector<int>& patch) {
  std::vector<int> nodes;
  for (int e : patch) nodes.insert(nodes.end(), deck.triangles[e].begin(), deck.triangles[e].end());
  std::sort(nodes.begin(), nodes.end());
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  return nodes;
}

// The triangles of a node and of its neighbours, each once: the patch of a
// boundary node that lies in no interior patch (a corner).
std::vector<int> wider_patch(const Deck& deck, int node, const std::vector<std::vector<int>>& patches) {
  std::vector<int> wider;
  for (int m : patch_nodes(deck, patches[node]))
    wider.insert(wider.end(), patches[m].begin(), patches[m].end());
  // Neighbours share triangles; without removing the repeats, a shared triangle would weigh more
  // than once in the fit.
  std::sort(wider.begin(), wider.end());
  wider.erase(std::unique(wider.begin(), wider.end()), wider.end());
  return wider;
}

}  // namespace

std::vector<bool> boundary_nodes(const Deck& deck) {
  std::vector<bool> on_boundary(deck.nnode(), false);
  for (const companion::Edge& edge : companion::boundary_edges(deck))
    on_boundary[edge.from] = on_boundary[edge.to] = true;
  return on_boundary;
}

std::vector<Shear> recover_nodal_shear(const Deck& deck, const std::vector<Shear>& element) {
  const std::vector<std::vector<int>> patches = triangles_of_nodes(deck);
  const std::vector<bool> on_boundary = boundary_nodes(deck);
  std::vector<Shear> sum(deck.nnode());
  std::vector<int> fits(deck.nnode(), 0);
  std::vector<Shear> recovered(deck.nnode());
  std::vector<bool> done(deck.nnode(), false);

  for (int n = 0; n < deck.nnode(); ++n) {
    if (on_boundary[n]) continue;
    const std::optional<PatchFit> fit = fit_patch(deck, n, patches[n], element);
    // An interior node whose fit fails adds nothing to its neighbours and waits for the second
    // pass.
    if (!fit) continue;
    recovered[n] = fit->at(deck.nodes[n]);
    done[n] = true;
    for (int m : patch_nodes(deck, patches[n])) {
      // Interior neighbours have their own patch; only boundary nodes collect values from others.
      if (!on_boundary[m]) continue;
      const Shear s = fit->at(deck.nodes[m]);
      sum[m].txy += s.txy;
      sum[m].txz += s.txz;
      ++fits[m];
    }
  }
  // Needs the first pass complete, as a boundary node's sum may grow until the last interior node
  // is done.
  for (int n = 0; n < deck.nnode(); ++n) {
    if (done[n]) continue;
    if (on_boundary[n] && fits[n]) {
      // The plain mean over the contributing patches: two fits giving 10 and 14 yield 12.
      recovered[n] = {sum[n].txy / fits[n], sum[n].txz / fits[n]};
    } else if (const std::optional<PatchFit> fit =
                   fit_patch(deck, n, wider_patch(deck, n, patches), element)) {
      recovered[n] = fit->at(deck.nodes[n]);
    } else {
      // The last resort uses the node's own triangles only, not the wider patch that could not be
      // fitted.
      recovered[n] = area_weighted_mean(deck, patches[n], element);
    }
  }
  return recovered;
}

}  // namespace section_results
