/*
 * Builds each rod's 12 x 12 stiffness in its own axes, turns it to global axes and adds it into
 * one full matrix at the rod's code numbers. The terms divide by L, so a rod must have a length
 * above zero before it comes here.
 */
#include "frame-model/check/rod_stiffness.h"

namespace frame_model {
namespace {

// The local matrix k (u, v, w, tx, ty, tz at the start, then at the end).
std::array<double, 144> local_stiffness(const RodData& rod) {
  std::array<double, 144> k{};
  // Takes positions from 1 to 12 and writes both mirror entries, so each coupling below is listed
  // once and k stays symmetric.
  auto set = [&k](int i, int j, double value) {
    k[(i - 1) * 12 + (j - 1)] = value;
    k[(j - 1) * 12 + (i - 1)] = value;
  };
  const double l = rod.L;
  const double EA = rod.E * rod.A / l, GJ = rod.G * rod.Jt / l;
  // The bending terms follow from these: BZ * l / 2 is 6EI/l², BZ * l * l / 3 is 4EI/l and BZ * l
  // * l / 6 is 2EI/l. The BY couplings have the opposite sign, because a positive turn about y'
  // moves the far end towards negative z'.
  const double BY = 12.0 * rod.E * rod.Iy / (l * l * l), BZ = 12.0 * rod.E * rod.Iz / (l * l * l);
  set(1, 1, EA), set(7, 7, EA), set(1, 7, -EA);
  set(4, 4, GJ), set(10, 10, GJ), set(4, 10, -GJ);
  set(2, 2, BZ), set(8, 8, BZ), set(2, 8, -BZ);
  set(2, 6, BZ * l / 2), set(2, 12, BZ * l / 2), set(6, 8, -BZ * l / 2), set(8, 12, -BZ * l / 2);
  set(6, 6, BZ * l * l / 3), set(12, 12, BZ * l * l / 3), set(6, 12, BZ * l * l / 6);
  set(3, 3, BY), set(9, 9, BY), set(3, 9, -BY);
  set(3, 5, -BY * l / 2), set(3, 11, -BY * l / 2), set(5, 9, BY * l / 2), set(9, 11, BY * l / 2);
  set(5, 5, BY * l * l / 3), set(11, 11, BY * l * l / 3), set(5, 11, BY * l * l / 6);
  return k;
}

}  // namespace

std::array<double, 144> rod_global_stiffness(const RodData& rod) {
  const std::array<double, 144> k = local_stiffness(rod);
  // T = diag(lambda, lambda, lambda, lambda); K(i, j) = sum T(p, i) k(p, q) T(q, j)
  auto T = [&rod](int p, int i) {
    // T is zero outside its 3 x 3 diagonal blocks, so the loops below visit three terms only: for
    // j = 7, q runs from 6 to 8.
    if (p / 3 != i / 3) return 0.0;
    return rod.lambda[(p % 3) * 3 + (i % 3)];
  };
  std::array<double, 144> kT{};
  for (int p = 0; p < 12; ++p)
    for (int j = 0; j < 12; ++j)
      for (int q = (j / 3) * 3; q < (j / 3) * 3 + 3; ++q) kT[p * 12 + j] += k[p * 12 + q] * T(q, j);
  std::array<double, 144> K{};
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j)
      for (int p = (i / 3) * 3; p < (i / 3) * 3 + 3; ++p) K[i * 12 + j] += T(p, i) * kT[p * 12 + j];
  return K;
}

DenseMatrix assemble_stiffness(const std::vector<RodData>& rods, int NEQ) {
  DenseMatrix K(NEQ);
  for (const RodData& rod : rods) {
    const std::array<double, 144> Ke = rod_global_stiffness(rod);
    for (int a = 0; a < 12; ++a) {
      const int ia = rod.codes[a];
      // A held component drops out with its row and column. Rods that share a code number add to
      // the same entry, which is what joins them.
      if (ia < 1 || ia > NEQ) continue;
      for (int b = 0; b < 12; ++b) {
        const int ib = rod.codes[b];
        if (ib < 1 || ib > NEQ) continue;
        K(ia - 1, ib - 1) += Ke[a * 12 + b];
      }
    }
  }
  return K;
}

}  // namespace frame_model
