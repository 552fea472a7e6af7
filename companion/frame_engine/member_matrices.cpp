#include "companion/frame_engine/member_matrices.h"

namespace companion::frame_engine {
namespace {

void set_symmetric(Mat12& m, int i, int j, double value) {
  m(i, j) = value;
  m(j, i) = value;
}

// A 4×4 bending block b on (v1, θz1, v2, θz2) = positions (1, 5, 7, 11),
// and the same block on (w1, θy1, w2, θy2) = (2, 4, 8, 10) with the sign of
// every entry that couples a w with a θy turned (θy = −w′).
void add_bending_blocks(Mat12& m, const Eigen::Matrix4d& b_xy, const Eigen::Matrix4d& b_xz) {
  constexpr int XY[4] = {1, 5, 7, 11}, XZ[4] = {2, 4, 8, 10};
  for (int a = 0; a < 4; ++a)
    for (int c = 0; c < 4; ++c) {
      m(XY[a], XY[c]) += b_xy(a, c);
      const double sign = (a % 2) == (c % 2) ? 1.0 : -1.0;  // w–θy couplings
      m(XZ[a], XZ[c]) += sign * b_xz(a, c);
    }
}

// The 2×2 block s [2 1; 1 2] or s [1 −1; −1 1] on the positions (i, i + 6).
void add_pair(Mat12& m, int i, double diagonal, double off) {
  m(i, i) += diagonal;
  m(i + 6, i + 6) += diagonal;
  set_symmetric(m, i, i + 6, m(i, i + 6) + off);
}

}  // namespace

// Derivation. An axial force N held along the member does second-order
// work on the transverse slopes and on the twist (the fibres at radius r
// tilt by r θx′ and N/A acts on each):
//   U_g = ½ ∫₀ᴸ N (v′² + w′²) dx + ½ ∫₀ᴸ N (Ip/A) θx′² dx,  Ip = Iy + Iz
// (the polar moment about the centroid, which is the shear centre of a
// doubly symmetric section). With the stiffness's own shape functions, the
// Hermite cubics H1..H4 of fixed_end.h for v and w and linear ones for θx,
// kg_ij = N ∫ Hi′ Hj′ dx:
//   ∫H1′² = ∫H3′² = −∫H1′H3′ = 6/5L,  ∫H1′H2′ = ∫H1′H4′ = −∫H2′H3′ = −∫H3′H4′ = 1/10,
//   ∫H2′² = ∫H4′² = 2L/15,  ∫H2′H4′ = −L/30,
// so on (v1, θz1, v2, θz2)
//   N/L [6/5, L/10, −6/5, L/10; L/10, 2L²/15, −L/10, −L²/30;
//        −6/5, −L/10, 6/5, −L/10; L/10, −L²/30, −L/10, 2L²/15],
// and N Ip/(A L) [1 −1; −1 1] on the twists. The axial positions carry none
// (their share, N/L on u, is of the order of the strain beside the others).
Mat12 local_geometric_stiffness(const BeamConstants& c, double N) {
  const double L = c.L, s = N / L;
  Eigen::Matrix4d b;
  b << 1.2, L / 10, -1.2, L / 10,                    //
      L / 10, 2 * L * L / 15, -L / 10, -L * L / 30,  //
      -1.2, -L / 10, 1.2, -L / 10,                   //
      L / 10, -L * L / 30, -L / 10, 2 * L * L / 15;
  Mat12 kg = Mat12::Zero();
  add_bending_blocks(kg, s * b, s * b);
  const double twist = N * (c.Iy + c.Iz) / (c.A * L);
  add_pair(kg, 3, twist, -twist);
  return kg;
}

// Derivation. The kinetic energy of the member's translations and of its
// twist, T = ½ ∫₀ᴸ ρA (u̇² + v̇² + ẇ²) dx + ½ ∫₀ᴸ ρ Ip θ̇x² dx (the rotary
// inertia of bending left out, as Euler-Bernoulli bending leaves out shear),
// with the stiffness's shape functions: m_ij = ρA ∫ Ni Nj dx. Linear ones
// give ρAL/6 [2 1; 1 2] (axial) and ρ Ip L/6 [2 1; 1 2] (twist); the
// Hermite cubics, integrated as polynomials in s = x/L,
//   ρAL/420 [156, 22L, 54, −13L; 22L, 4L², 13L, −3L²;
//            54, 13L, 156, −22L; −13L, −3L², −22L, 4L²]
// on (v1, θz1, v2, θz2).
Mat12 local_mass(const BeamConstants& c, double density) {
  const double L = c.L, mass = density * c.A * L;
  Eigen::Matrix4d b;
  b << 156, 22 * L, 54, -13 * L,              //
      22 * L, 4 * L * L, 13 * L, -3 * L * L,  //
      54, 13 * L, 156, -22 * L,               //
      -13 * L, -3 * L * L, -22 * L, 4 * L * L;
  Mat12 m = Mat12::Zero();
  add_bending_blocks(m, (mass / 420) * b, (mass / 420) * b);
  add_pair(m, 0, mass / 3, mass / 6);
  const double spin = density * (c.Iy + c.Iz) * L;
  add_pair(m, 3, spin / 3, spin / 6);
  return m;
}

// The released positions in turn, each with the pivot p = k(r, r) of the k
// condensed so far: u_r = −Σ_{c≠r} k(r, c) u_c / p, i.e. H ← H (I − e_r k(r, :)/p),
// and k ← that map's Hᵀ k H, which is condense()'s k − k(:, r) k(r, :)/p. A
// position whose stiffness is gone is held at 0 (I − e_r e_rᵀ), as condense()
// clears it.
Mat12 hinge_map(const Mat12& k, const std::vector<int>& released) {
  Mat12 H = Mat12::Identity();
  Mat12 kc = k;
  const Vec12 own = k.diagonal();
  for (int r : released) {
    Mat12 step = Mat12::Identity();
    const double p = kc(r, r);
    if (p > GONE_PIVOT * own(r))
      step.row(r) -= kc.row(r) / p;
    else
      step(r, r) = 0.0;
    H = H * step;
    kc = step.transpose() * kc * step;
  }
  return H;
}

Mat12 member_geometric_stiffness(const PreparedMember& m, double N) {
  const Mat12 kg = local_geometric_stiffness(m.constants, N);
  if (m.released.empty()) return kg;
  const Mat12 H = hinge_map(local_stiffness(m.constants), m.released);
  return H.transpose() * kg * H;
}

Mat12 member_mass(const PreparedMember& m, double density) {
  const Mat12 mass = local_mass(m.constants, density);
  if (m.released.empty()) return mass;
  const Mat12 H = hinge_map(local_stiffness(m.constants), m.released);
  return H.transpose() * mass * H;
}

}  // namespace companion::frame_engine
