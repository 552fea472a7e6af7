#include "companion/frame_engine/member_diagram.h"

#include <algorithm>
#include <cmath>

namespace companion::frame_engine {
namespace {

// Places closer than this share of the length are one place.
constexpr double SAME_PLACE = 1e-12;
// Newton steps that polish the place of the largest deflection from the chord.
constexpr int POLISH_STEPS = 8;

Poly poly(std::initializer_list<double> coefficients) {
  Poly p;
  std::copy(coefficients.begin(), coefficients.end(), p.c.begin());
  return p;
}

std::vector<double> break_places(const MemberLoads& loads, double L) {
  std::vector<double> places = {0.0, L};
  for (const StretchLoad& s : loads.stretches) places.insert(places.end(), {s.a, s.b});
  for (const ConcentratedLoad& p : loads.points) places.push_back(p.d);
  std::sort(places.begin(), places.end());
  std::vector<double> breaks;
  for (double x : places)
    if (breaks.empty() || x - breaks.back() > SAME_PLACE * L) breaks.push_back(x);
  breaks.back() = L;
  return breaks;
}

// Forces on the cut just right of x after the point loads at x: F −= P, M −= M_P.
void pass_point_loads(const MemberLoads& loads, double x, double L, std::array<double, 6>& f) {
  for (const ConcentratedLoad& p : loads.points)
    if (std::abs(p.d - x) <= SAME_PLACE * L)
      for (int k = 0; k < 3; ++k) {
        f[k] -= p.F(k);
        f[3 + k] -= p.M(k);
      }
}

// q(t) = q0 + q1 t of the stretches covering [lo, hi].
void stretch_load(const MemberLoads& loads, double lo, double hi, double L, Eigen::Vector3d& q0,
                  Eigen::Vector3d& q1) {
  q0.setZero();
  q1.setZero();
  for (const StretchLoad& s : loads.stretches)
    if (s.a <= lo + SAME_PLACE * L && s.b >= hi - SAME_PLACE * L) {
      q0 += s.at(lo);
      q1 += (s.q_b - s.q_a) / (s.b - s.a);
    }
}

// The forces of one piece from those at its start (f) and its load.
void force_pieces(const std::array<double, 6>& f, const Eigen::Vector3d& q0, const Eigen::Vector3d& q1,
                  std::array<Poly, QUANTITIES>& p) {
  p[N] = poly({f[0], -q0.x(), -q1.x() / 2});
  p[Vy] = poly({f[1], -q0.y(), -q1.y() / 2});
  p[Vz] = poly({f[2], -q0.z(), -q1.z() / 2});
  p[T] = poly({f[3]});
  // My = My0 + ∫ Vz,  Mz = Mz0 − ∫ Vy
  p[My] = poly({f[4]}) + p[Vz].integral();
  p[Mz] = poly({f[5]}) + (-1.0) * p[Vy].integral();
}

struct Slopes {
  double u = 0, v = 0, w = 0;  // values at the piece's start
  double dv = 0, dw = 0;       // slopes there
};

void deflection_pieces(const BeamConstants& c, const Slopes& s, std::array<Poly, QUANTITIES>& p) {
  p[dx] = poly({s.u}) + (1.0 / (c.E * c.A)) * p[N].integral();
  p[dy] = poly({s.v, s.dv}) + (1.0 / (c.E * c.Iz)) * p[Mz].integral().integral();
  p[dz] = poly({s.w, s.dw}) + (-1.0 / (c.E * c.Iy)) * p[My].integral().integral();
}

// Takes the chord off: each deflection less (x / L) times its value at L.
void subtract_chord(MemberDiagram& d) {
  const std::array<Poly, QUANTITIES>& last = d.pieces.back();
  const double h = d.L - d.breaks[d.breaks.size() - 2];
  for (int q : {dx, dy, dz}) {
    const double at_end = last[q](h);
    for (std::size_t i = 0; i < d.pieces.size(); ++i)
      d.pieces[i][q] = d.pieces[i][q] + poly({-at_end * d.breaks[i] / d.L, -at_end / d.L});
  }
}

// The deflections of every piece from its forces, from 0 with slope 0 at
// x = 0 and continuous across the pieces, then the chord taken off.
void integrate_deflections(const BeamConstants& c, MemberDiagram& d) {
  Slopes s;
  for (std::size_t i = 0; i < d.pieces.size(); ++i) {
    std::array<Poly, QUANTITIES>& p = d.pieces[i];
    const double h = d.breaks[i + 1] - d.breaks[i];
    deflection_pieces(c, s, p);
    s = {p[dx](h), p[dy](h), p[dz](h), p[dy].derivative()(h), p[dz].derivative()(h)};
  }
  subtract_chord(d);
}

struct Place {
  double x;
  bool left;
};

void consider(Extreme& least, Extreme& greatest, double value, double x, bool& first) {
  if (first || value < least.value) least = {value, x};
  if (first || value > greatest.value) greatest = {value, x};
  first = false;
}

void find_extremes(const MemberDiagram& d, MemberResult& r, std::vector<Place>& places) {
  for (int q = 0; q < QUANTITIES; ++q) {
    bool first = true;
    Extreme least, greatest;
    for (std::size_t i = 0; i < d.pieces.size(); ++i) {
      const Poly& p = d.pieces[i][q];
      const double h = d.breaks[i + 1] - d.breaks[i];
      consider(least, greatest, p(0), d.breaks[i], first);
      consider(least, greatest, p(h), d.breaks[i + 1], first);
      for (double t : roots_between(p.derivative(), h))
        consider(least, greatest, p(t), d.breaks[i] + t, first);
    }
    r.least[q] = least;
    r.greatest[q] = greatest;
    places.push_back({least.x, false});
    places.push_back({greatest.x, false});
  }
}

bool vanishes(const MemberDiagram& d, int quantity) {
  for (const auto& piece : d.pieces)
    for (double c : piece[quantity].c)
      if (c != 0.0) return false;
  return true;
}

// The larger in size of a quantity's two extremes.
Extreme larger(const Extreme& a, const Extreme& b) {
  return std::abs(a.value) >= std::abs(b.value) ? Extreme{std::abs(a.value), a.x}
                                                : Extreme{std::abs(b.value), b.x};
}

// The largest sqrt(v² + w²). Bent in one plane it is the larger extreme of
// v or w. Otherwise it lies at a piece end, or near an extreme of v or of w
// inside a piece, from which Newton's method on g = v v′ + w w′
// (g′ = v′² + v v″ + w′² + w w″) climbs to the maximum.
Extreme largest_chord_deflection(const MemberDiagram& d, const MemberResult& r) {
  if (vanishes(d, dz)) return larger(r.least[dy], r.greatest[dy]);
  if (vanishes(d, dy)) return larger(r.least[dz], r.greatest[dz]);
  Extreme best;
  for (std::size_t i = 0; i < d.pieces.size(); ++i) {
    const Poly &v = d.pieces[i][dy], &w = d.pieces[i][dz];
    const Poly dv = v.derivative(), dw = w.derivative(), ddv = dv.derivative(), ddw = dw.derivative();
    const double lo = d.breaks[i], h = d.breaks[i + 1] - lo;
    for (double t : {0.0, h}) {
      const double size = std::hypot(v(t), w(t));
      if (size > best.value) best = {size, lo + t};
    }
    for (const Extreme& e : {r.least[dy], r.greatest[dy], r.least[dz], r.greatest[dz]}) {
      if (!(e.x > lo && e.x < lo + h)) continue;
      double t = e.x - lo;
      for (int step = 0; step < POLISH_STEPS; ++step) {
        const double g = v(t) * dv(t) + w(t) * dw(t);
        const double dg = dv(t) * dv(t) + v(t) * ddv(t) + dw(t) * dw(t) + w(t) * ddw(t);
        if (!(dg < 0)) break;  // only a maximum of v² + w² attracts
        const double next = std::clamp(t - g / dg, 0.0, h);
        const bool settled = std::abs(next - t) <= 1e-14 * h;
        t = next;
        if (settled) break;
      }
      const double size = std::hypot(v(t), w(t));
      if (size > best.value) best = {size, lo + t};
    }
  }
  return best;
}

// The places in `places` (the extremes) and the stations, sorted, each once
// (a point load's place from both sides), in place.
void station_places(const MemberDiagram& d, int stations, std::vector<Place>& places) {
  for (int k = 0; stations > 1 && k < stations; ++k) places.push_back({d.L * k / (stations - 1), false});
  for (double x : d.point_places) places.insert(places.end(), {{x, true}, {x, false}});
  const double tolerance = SAME_PLACE * d.L;
  for (Place& p : places) {
    if (p.x <= tolerance) p = {0.0, false};  // inside the member at its ends
    if (p.x >= d.L - tolerance) p = {d.L, true};
  }
  std::sort(places.begin(), places.end(),
            [](const Place& a, const Place& b) { return a.x < b.x || (a.x == b.x && a.left > b.left); });
  std::size_t kept = 0;
  for (const Place& p : places) {
    const bool jump = std::any_of(d.point_places.begin(), d.point_places.end(),
                                  [&](double x) { return std::abs(x - p.x) <= tolerance; });
    if (kept > 0 && std::abs(places[kept - 1].x - p.x) <= tolerance &&
        (!jump || places[kept - 1].left == p.left))
      continue;
    places[kept++] = p;
  }
  places.resize(kept);
}

}  // namespace

std::size_t MemberDiagram::piece_at(double x, bool left) const {
  // piece i with t_i ≤ x < t_{i+1} from the right, t_i < x ≤ t_{i+1} from the left
  const auto it = left ? std::lower_bound(breaks.begin() + 1, breaks.end(), x)
                       : std::upper_bound(breaks.begin() + 1, breaks.end(), x);
  return std::min<std::size_t>(static_cast<std::size_t>(it - breaks.begin()) - 1, pieces.size() - 1);
}

double MemberDiagram::value(int quantity, double x, bool left) const {
  const std::size_t i = piece_at(x, left);
  return pieces[i][quantity](x - breaks[i]);
}

MemberDiagram member_diagram(const BeamConstants& c, const Vec12& end_forces, const MemberLoads& loads) {
  MemberDiagram d;
  d.L = c.L;
  d.breaks = break_places(loads, c.L);
  d.pieces.reserve(d.breaks.size() - 1);
  for (const ConcentratedLoad& p : loads.points) d.point_places.push_back(p.d);
  std::array<double, 6> f;
  for (int k = 0; k < 6; ++k) f[k] = -end_forces(k);
  pass_point_loads(loads, 0.0, c.L, f);
  for (std::size_t i = 0; i + 1 < d.breaks.size(); ++i) {
    const double lo = d.breaks[i], hi = d.breaks[i + 1], h = hi - lo;
    Eigen::Vector3d q0, q1;
    stretch_load(loads, lo, hi, c.L, q0, q1);
    std::array<Poly, QUANTITIES> p;
    force_pieces(f, q0, q1, p);
    for (int k = 0; k < 6; ++k) f[k] = p[k](h);
    if (i + 2 < d.breaks.size()) pass_point_loads(loads, hi, c.L, f);
    d.pieces.push_back(p);
  }
  integrate_deflections(c, d);
  return d;
}

MemberDiagram second_order_diagram(const BeamConstants& c, const Vec12& end_forces, const MemberLoads& loads,
                                   const AxialTurn& turn) {
  MemberDiagram d = member_diagram(c, end_forces, loads);
  const double slope_v = (turn.v_end - turn.v_start) / c.L, slope_w = (turn.w_end - turn.w_start) / c.L;
  // the chord's turn: Mz += N (v2 − v1) x/L, My −= N (w2 − w1) x/L
  for (std::size_t i = 0; i < d.pieces.size(); ++i) {
    const double x0 = d.breaks[i];
    d.pieces[i][Mz] = d.pieces[i][Mz] + turn.N * poly({slope_v * x0, slope_v});
    d.pieces[i][My] = d.pieces[i][My] + (-turn.N) * poly({slope_w * x0, slope_w});
  }
  integrate_deflections(c, d);
  // the bow: Mz += N v_chord(x), My −= N w_chord(x), with those deflections
  for (auto& p : d.pieces) {
    p[Mz] = p[Mz] + turn.N * p[dy];
    p[My] = p[My] + (-turn.N) * p[dz];
  }
  integrate_deflections(c, d);
  return d;
}

MemberResult member_result(const MemberDiagram& d, const Vec12& end_forces, int stations) {
  MemberResult r;
  for (int k = 0; k < 6; ++k) {
    r.ends.start[k] = end_forces(k);
    r.ends.end[k] = end_forces(6 + k);
  }
  std::vector<Place> places;
  places.reserve(2 * QUANTITIES + static_cast<std::size_t>(stations) + 2 * d.point_places.size());
  find_extremes(d, r, places);
  r.chord_deflection = largest_chord_deflection(d, r);
  if (stations == 0) return r;
  station_places(d, stations, places);
  r.stations.reserve(places.size());
  for (const Place& p : places) {
    const std::size_t i = d.piece_at(p.x, p.left);
    Station station{p.x, {}};
    for (int q = 0; q < QUANTITIES; ++q) station.value[q] = d.pieces[i][q](p.x - d.breaks[i]);
    r.stations.push_back(station);
  }
  return r;
}

}  // namespace companion::frame_engine
