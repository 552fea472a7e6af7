/*
 * Alternates two steps: the nodes are moved one after another with the solved PHI held fixed, then
 * PHI is solved again on the moved mesh. The energy reads the very deck being moved, so a node
 * sees the new places of those moved before it in the sweep. Only coordinates change, which is why
 * the triangles around each node and the freedoms are worked out once, from the starting deck. A
 * sweep is kept only when the solved constant rises.
 */
#include "section-mesh/node_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "companion/mesh_geometry.h"
#include "companion/p1_torsion.h"

namespace section_mesh {
namespace {

using companion::Deck;
using companion::Point;

constexpr double kMinAngleCos = 0.9781476;  // cos 12 degrees

// How a node may move: freely, along a straight side (direction t), or not.
struct Freedom {
  enum class Kind { free, slide, fixed } kind = Kind::free;
  Point t;
};

std::vector<Freedom> freedoms(const Deck& deck) {
  std::vector<Freedom> f(deck.nodes.size());
  // The neighbours of each node along boundary edges; an interior node has none and keeps the
  // default, free.
  std::vector<std::vector<int>> along(deck.nodes.size());
  for (const companion::Edge& e : companion::boundary_edges(deck)) {
    along[e.from].push_back(e.to);
    along[e.to].push_back(e.from);
  }
  for (std::size_t n = 0; n < along.size(); ++n) {
    if (along[n].empty()) continue;
    f[n].kind = Freedom::Kind::fixed;
    // Without exactly two boundary neighbours there is no single side to slide along, so the node
    // stays fixed.
    if (along[n].size() != 2) continue;
    const Point& p = deck.nodes[n];
    const Point& a = deck.nodes[along[n][0]];
    const Point& b = deck.nodes[along[n][1]];
    const double ay = a.y - p.y, az = a.z - p.z, by = b.y - p.y, bz = b.z - p.z;
    const double la = std::hypot(ay, az), lb = std::hypot(by, bz);
    // Dividing the cross product by both lengths gives the sine of the angle, so the tolerance
    // does not depend on the mesh's scale. The negative dot product demands neighbours on opposite
    // sides, which rules out an outline that doubles back.
    if (std::abs(ay * bz - az * by) <= 1e-9 * la * lb && ay * by + az * bz < 0) {
      f[n].kind = Freedom::Kind::slide;
      // With p between a and b on one line, la + lb is the distance from a to b, so t has length
      // one: a = (0, 0), p = (2, 0), b = (5, 0) give 5 / (2 + 3) = 1.
      f[n].t = {(b.y - a.y) / (la + lb), (b.z - a.z) / (la + lb)};
    }
  }
  return f;
}

// Whether a triangle is counter-clockwise with no angle below 12 degrees.
bool acceptable(const Point& p1, const Point& p2, const Point& p3) {
  // This comes first because a positive area also means distinct corners, so the lengths divided
  // by below are not zero.
  if (companion::signed_area(p1, p2, p3) <= 0) return false;
  const Point* p[3] = {&p1, &p2, &p3};
  for (int k = 0; k < 3; ++k) {
    const Point& o = *p[k];
    const Point& a = *p[(k + 1) % 3];
    const Point& b = *p[(k + 2) % 3];
    const double uy = a.y - o.y, uz = a.z - o.z, vy = b.y - o.y, vz = b.z - o.z;
    const double c = (uy * vy + uz * vz) / (std::hypot(uy, uz) * std::hypot(vy, vz));
    if (c > kMinAngleCos) return false;
  }
  return true;
}

class StarEnergy {
 public:
  StarEnergy(Deck& deck, const std::vector<double>& phi, const std::vector<std::vector<int>>& star)
      : deck_(deck), phi_(phi), star_(star) {}

  // Energy of the triangles at node n with the node placed at p:
  // sum of |A| |grad PHI|^2 / 2 - q A / 3 (F1 + F2 + F3); infinite when a
  // triangle would turn over or get too sharp an angle.
  double at(int n, const Point& p) const {
    // The trial position is written into the shared deck and undone before returning; the infinite
    // case leaves by break, not return, so that it is undone too.
    const Point saved = deck_.nodes[n];
    deck_.nodes[n] = p;
    double e = 0.0;
    for (int t : star_[n]) {
      const auto& tri = deck_.triangles[t];
      const Point& p1 = deck_.nodes[tri[0]];
      const Point& p2 = deck_.nodes[tri[1]];
      const Point& p3 = deck_.nodes[tri[2]];
      if (!acceptable(p1, p2, p3)) {
        e = std::numeric_limits<double>::infinity();
        break;
      }
      const double b[3] = {p2.z - p3.z, p3.z - p1.z, p1.z - p2.z};
      const double c[3] = {p3.y - p2.y, p1.y - p3.y, p2.y - p1.y};
      const double a = companion::signed_area(p1, p2, p3);
      double gb = 0.0, gc = 0.0, sum = 0.0;
      for (int k = 0; k < 3; ++k) {
        gb += b[k] * phi_[tri[k]];
        gc += c[k] * phi_[tri[k]];
        sum += phi_[tri[k]];
      }
      // gb and gc are the gradient's components times 2a, so |grad PHI|^2 a / 2 becomes (gb^2 +
      // gc^2) / (8a).
      e += (gb * gb + gc * gc) / (8.0 * a) - companion::kLoadConstant * a / 3.0 * sum;
    }
    deck_.nodes[n] = saved;
    return e;
  }

 private:
  Deck& deck_;
  const std::vector<double>& phi_;
  const std::vector<std::vector<int>>& star_;
};

// The root of the mean triangle area around a node, a length that scales its probes and steps; a
// node without triangles gets 0.
double local_size(const Deck& deck, const std::vector<int>& star) {
  double area = 0.0;
  for (int t : star) area += std::abs(companion::signed_area(deck, t));
  return std::sqrt(area / std::max<std::size_t>(1, star.size()));
}

// Newton steps in the node's free directions (one or two), with finite
// differences of the star energy; a step is kept only when it lowers it.
void move_node(Deck& deck, int n, const Freedom& f, const StarEnergy& energy, double h) {
  const int dims = f.kind == Freedom::Kind::free ? 2 : 1;
  // A sliding node uses only the first direction; s[1] stays 0 for it, so the second adds nothing.
  const Point dir[2] = {dims == 2 ? Point{1, 0} : f.t, {0, 1}};
  const double d = 1e-3 * h;
  for (int step = 0; step < 2; ++step) {
    const Point p = deck.nodes[n];
    auto shifted = [&](double s0, double s1) {
      return Point{p.y + s0 * dir[0].y + s1 * dir[1].y, p.z + s0 * dir[0].z + s1 * dir[1].z};
    };
    const double e0 = energy.at(n, p);
    double g[2] = {0, 0}, hess[2][2] = {{0, 0}, {0, 0}};
    for (int i = 0; i < dims; ++i) {
      const double ep = energy.at(n, shifted(i == 0 ? d : 0, i == 1 ? d : 0));
      const double em = energy.at(n, shifted(i == 0 ? -d : 0, i == 1 ? -d : 0));
      // An infinite probe gives no usable slope, so the node stays where it is.
      if (!std::isfinite(ep) || !std::isfinite(em)) return;
      g[i] = (ep - em) / (2 * d);
      hess[i][i] = (ep - 2 * e0 + em) / (d * d);
    }
    if (dims == 2) {
      const double epp = energy.at(n, shifted(d, d)), emm = energy.at(n, shifted(-d, -d));
      if (!std::isfinite(epp) || !std::isfinite(emm)) return;
      // Along the diagonal the second difference is H00 + 2 H01 + H11, hence the subtraction and
      // the halving. For an energy y z it is 2 with H00 = H11 = 0, giving H01 = 1.
      hess[0][1] = hess[1][0] = ((epp - 2 * e0 + emm) / (d * d) - hess[0][0] - hess[1][1]) / 2;
    }
    double s[2] = {0, 0};
    const double det = dims == 2 ? hess[0][0] * hess[1][1] - hess[0][1] * hess[1][0] : hess[0][0];
    // Both positive means the energy curves upwards in every free direction, so the Newton point
    // is a minimum and not a saddle or a maximum.
    if (hess[0][0] > 0 && det > 0) {
      if (dims == 2) {
        s[0] = -(hess[1][1] * g[0] - hess[0][1] * g[1]) / det;
        s[1] = -(-hess[1][0] * g[0] + hess[0][0] * g[1]) / det;
      } else {
        s[0] = -g[0] / hess[0][0];
      }
    } else {
      return;
    }
    // At most a quarter of the local size per step.
    const double len = std::hypot(s[0], s[1]), cap = 0.25 * h;
    if (len > cap) {
      s[0] *= cap / len;
      s[1] *= cap / len;
    }
    for (int halving = 0; halving < 4; ++halving) {
      const Point q = shifted(s[0], s[1]);
      // An infinite energy fails this test as well, so a step that would turn a triangle over is
      // halved like one that gains nothing.
      if (energy.at(n, q) < e0) {
        deck.nodes[n] = q;
        break;
      }
      s[0] /= 2;
      s[1] /= 2;
    }
    if (std::hypot(s[0], s[1]) < 1e-4 * h) return;
  }
}

}  // namespace

PlacementResult optimise_node_placement(const Deck& start, int max_sweeps, double min_gain) {
  PlacementResult r;
  r.deck = start;
  std::vector<std::vector<int>> star(start.nodes.size());
  for (int t = 0; t < start.ntri(); ++t)
    for (int n : start.triangles[t]) star[n].push_back(t);
  const std::vector<Freedom> freedom = freedoms(start);
  companion::TorsionSolution solution = companion::solve_torsion(r.deck);
  r.j_mm4 = solution.j_mm4();
  for (int sweep = 0; sweep < max_sweeps; ++sweep) {
    // The sweep works on a copy, so one that does not raise the constant is dropped and r.deck
    // keeps the last good mesh.
    Deck moved = r.deck;
    const StarEnergy energy(moved, solution.phi, star);
    for (int n = 0; n < moved.nnode(); ++n)
      if (freedom[n].kind != Freedom::Kind::fixed)
        move_node(moved, n, freedom[n], energy, local_size(moved, star[n]));
    companion::TorsionSolution next = companion::solve_torsion(moved);
    // Written as a negation so that a NaN constant also ends the search.
    if (!(next.j_mm4() > r.j_mm4)) break;
    const double gain = next.j_mm4() / r.j_mm4 - 1.0;
    r.deck = std::move(moved);
    solution = std::move(next);
    r.j_mm4 = solution.j_mm4();
    r.sweeps = sweep + 1;
    // A sweep with a small gain is still kept and counted; it only ends the loop.
    if (gain < min_gain) break;
  }
  return r;
}

}  // namespace section_mesh
