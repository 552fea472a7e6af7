#include "companion/frame_engine/beam_element.h"

namespace companion::frame_engine {
namespace {

void set_symmetric(Mat12& k, int i, int j, double value) {
  k(i, j) = value;
  k(j, i) = value;
}

Eigen::Matrix3d cross_matrix(const Eigen::Vector3d& r) {
  // [r]× a = r × a
  Eigen::Matrix3d m;
  m << 0, -r.z(), r.y(), r.z(), 0, -r.x(), -r.y(), r.x(), 0;
  return m;
}

void condense_position(Mat12& k, Vec12* f, int r, double own) {
  const double p = k(r, r);
  if (p > GONE_PIVOT * own) {
    const Vec12 column = k.col(r);
    if (f) *f -= column * ((*f)(r) / p);
    k -= column * column.transpose() / p;
  }
  k.row(r).setZero();
  k.col(r).setZero();
  if (f) (*f)(r) = 0.0;
}

void condense_all(Mat12& k, Vec12* f, const std::vector<int>& released) {
  const Vec12 own = k.diagonal();
  for (int r : released) condense_position(k, f, r, own(r));
}

}  // namespace

// Axial and torsion: linear shape functions, EA/L [1 -1; -1 1], GJ/L [1 -1; -1 1].
// Bending in x'y' from the Hermite cubics of v with θz = v':
//   EIz/L³ [12, 6L, -12, 6L; 6L, 4L², -6L, 2L²; -12, -6L, 12, -6L; 6L, 2L², -6L, 4L²]
// on (v1, θz1, v2, θz2); in x'z' the same with θy = -w', which turns the sign
// of every entry coupling a w with a θy.
Mat12 local_stiffness(const BeamConstants& c) {
  Mat12 k = Mat12::Zero();
  const double L = c.L;
  const double a = c.E * c.A / L, t = c.G * c.Jt / L;
  set_symmetric(k, 0, 0, a), set_symmetric(k, 6, 6, a), set_symmetric(k, 0, 6, -a);
  set_symmetric(k, 3, 3, t), set_symmetric(k, 9, 9, t), set_symmetric(k, 3, 9, -t);
  const double bz = c.E * c.Iz / (L * L * L), by = c.E * c.Iy / (L * L * L);
  // x'y': v1 = 1, θz1 = 5, v2 = 7, θz2 = 11
  set_symmetric(k, 1, 1, 12 * bz), set_symmetric(k, 7, 7, 12 * bz), set_symmetric(k, 1, 7, -12 * bz);
  set_symmetric(k, 1, 5, 6 * L * bz), set_symmetric(k, 1, 11, 6 * L * bz);
  set_symmetric(k, 5, 7, -6 * L * bz), set_symmetric(k, 7, 11, -6 * L * bz);
  set_symmetric(k, 5, 5, 4 * L * L * bz), set_symmetric(k, 11, 11, 4 * L * L * bz);
  set_symmetric(k, 5, 11, 2 * L * L * bz);
  // x'z': w1 = 2, θy1 = 4, w2 = 8, θy2 = 10
  set_symmetric(k, 2, 2, 12 * by), set_symmetric(k, 8, 8, 12 * by), set_symmetric(k, 2, 8, -12 * by);
  set_symmetric(k, 2, 4, -6 * L * by), set_symmetric(k, 2, 10, -6 * L * by);
  set_symmetric(k, 4, 8, 6 * L * by), set_symmetric(k, 8, 10, 6 * L * by);
  set_symmetric(k, 4, 4, 4 * L * L * by), set_symmetric(k, 10, 10, 4 * L * L * by);
  set_symmetric(k, 4, 10, 2 * L * L * by);
  return k;
}

Mat12 rotation(const Axes& axes) {
  Mat12 T = Mat12::Zero();
  for (int b = 0; b < 12; b += 3) T.block<3, 3>(b, b) = axes;
  return T;
}

// θ × r = -[r]× θ, so D = diag([I, -[r_s]×; 0, I], [I, -[r_e]×; 0, I]).
Mat12 offset_links(const Eigen::Vector3d& r_start, const Eigen::Vector3d& r_end) {
  Mat12 D = Mat12::Identity();
  D.block<3, 3>(0, 3) = -cross_matrix(r_start);
  D.block<3, 3>(6, 9) = -cross_matrix(r_end);
  return D;
}

std::vector<int> released_positions(Release release) {
  switch (release) {
    case Release::none: return {};
    case Release::start: return {3, 4, 5};
    case Release::end: return {9, 10, 11};
    case Release::both: return {3, 4, 5, 9, 10, 11};
  }
  return {};
}

void condense(Mat12& k, Vec12& f, const std::vector<int>& released) { condense_all(k, &f, released); }
void condense(Mat12& k, const std::vector<int>& released) { condense_all(k, nullptr, released); }

}  // namespace companion::frame_engine
