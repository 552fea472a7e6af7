// Closed forms the engine's results are checked against, each derived here
// independently of the engine.
#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

namespace companion::section_engine::closed_form {

using std::numbers::pi;

// Saint-Venant's series for the b x h rectangle (a >= c its sides):
//   J = a c^3/3 [1 - 192/pi^5 (c/a) sum_{n odd} tanh(n pi a/(2c)) / n^5].
inline double rectangle_j(double b, double h) {
  const double a = std::max(b, h), c = std::min(b, h);
  double sum = 0.0;
  for (int n = 1; n < 400; n += 2) sum += std::tanh(n * pi * a / (2 * c)) / std::pow(n, 5);
  return a * c * c * c / 3.0 * (1.0 - 192.0 / std::pow(pi, 5) * (c / a) * sum);
}

// The rectangle's warping constant, b along y, h along z, about its centre.
// w = -y z + psi with psi harmonic, dpsi/dn = 2 z n_y: dpsi/dy = 2z on
// y = +-b/2 and dpsi/dz = 0 on z = +-h/2. With k_m = (2m+1) pi / h,
//   2z = sum a_m sin(k_m z),  a_m = 8 (-1)^m / (h k_m^2),
//   psi = sum c_m sinh(k_m y) sin(k_m z),  c_m = a_m / (k_m cosh(k_m b/2)).
// Iw = int w^2 = int y^2 z^2 - 2 int y z psi + int psi^2, with
//   int y^2 z^2 = b^3 h^3/144,
//   int y z psi = sum c_m Y_m Z_m,  Y_m = 2 [(b/2) cosh(k b/2)/k - sinh(k b/2)/k^2],
//                                   Z_m = 2 (-1)^m / k^2,
//   int psi^2 = sum c_m^2 [sinh(k b)/(2k) - b/2] h/2,
// each term divided through by cosh(k b/2) to stay finite.
inline double rectangle_iw(double b, double h) {
  double cross = 0.0, square = 0.0;
  for (int m = 0; m < 200; ++m) {
    const double k = (2 * m + 1) * pi / h, x = k * b / 2;
    const double a = 8.0 * (m % 2 ? -1.0 : 1.0) / (h * k * k);
    const double sech2 = x > 300 ? 0.0 : 1.0 / (std::cosh(x) * std::cosh(x));
    const double y_over_cosh = 2.0 * ((b / 2) / k - std::tanh(x) / (k * k));
    const double z = 2.0 * (m % 2 ? -1.0 : 1.0) / (k * k);
    cross += a / k * y_over_cosh * z;
    square += (a / k) * (a / k) * (std::tanh(x) / k - (b / 2) * sech2) * (h / 2);
  }
  return b * b * b * h * h * h / 144.0 - 2.0 * cross + square;
}

// The rectangle's shear area for a force along h (b across it). The flexure
// solution with r = nu/(1+nu), beta = 1/Iy, gamma = r beta:
//   tau_z = beta (h^2/8 - z^2/2) + gamma sum a_n cos(k_n y) [1 - cosh(k_n z)/cosh(k_n h/2)],
//   tau_y = gamma sum a_n sin(k_n y) sinh(k_n z)/cosh(k_n h/2),
//   a_n = b^2 (-1)^n / (2 n^2 pi^2), k_n = 2 n pi / b
// (y^2/2 - b^2/24 = sum a_n cos(k_n y)). The parabola's energy is 6/(5A), the
// cross terms vanish (int cos(k_n y) dy = 0) and the rest integrates to
//   int tau^2 = 6/(5A) + gamma^2 (b/2) sum a_n^2 [h - (2/k_n) tanh(k_n h/2)],
// so As = 1 / int tau^2.
inline double rectangle_shear_area(double b, double h, double nu) {
  const double area = b * h, iy = b * h * h * h / 12.0, gamma = nu / ((1.0 + nu) * iy);
  double energy = 6.0 / (5.0 * area);
  for (int n = 1; n < 2000; ++n) {
    const double a = b * b * (n % 2 ? -1.0 : 1.0) / (2.0 * n * n * pi * pi), k = 2.0 * n * pi / b;
    energy += gamma * gamma * (b / 2) * a * a * (h - (2.0 / k) * std::tanh(k * h / 2));
  }
  return 1.0 / energy;
}

// The circle's flexure solution (radius R, force along y, I = pi R^4/4):
//   tau_y = (3+2nu)/(8(1+nu)I) [R^2 - y^2 - (1-2nu)/(3+2nu) z^2],
//   tau_z = -(1+2nu) y z / (4(1+nu)I)
// (it satisfies div tau = -y/I, curl tau = -nu z/((1+nu)I) and tau . n = 0 on
// r = R). Integrating tau^2 over the disc in polar coordinates gives
// (7 + 14nu + 8nu^2) / (6 (1+nu)^2 pi R^2), so As = A 6(1+nu)^2/(7+14nu+8nu^2).
inline double circle_shear_area(double r, double nu) {
  return pi * r * r * 6.0 * (1 + nu) * (1 + nu) / (7 + 14 * nu + 8 * nu * nu);
}

// The ellipse y^2/a^2 + z^2/b^2 <= 1: w = k y z with k = (b^2 - a^2)/(a^2 + b^2)
// is harmonic and meets dw/dn = z n_y - y n_z on the ellipse (n ~ (y/a^2, z/b^2)),
// and on any similar ellipse inside it. So for the ellipse with a similar hole
// of ratio s (s = 0: solid):
//   J = (1 + k) Iz + (1 - k) Iy = pi a^3 b^3 (1 - s^4) / (a^2 + b^2),
//   Iw = k^2 int y^2 z^2 = k^2 pi a^3 b^3 (1 - s^6) / 24.
inline double ellipse_j(double a, double b, double s = 0.0) {
  return pi * a * a * a * b * b * b * (1 - std::pow(s, 4)) / (a * a + b * b);
}
inline double ellipse_iw(double a, double b, double s = 0.0) {
  const double k = (b * b - a * a) / (a * a + b * b);
  return k * k * pi * a * a * a * b * b * b * (1 - std::pow(s, 6)) / 24.0;
}

// The equilateral triangle of side a: the stress function is the product of
// its sides' equations, and w = y (3 z^2 - y^2) / (2 h), h = a sqrt(3)/2, with
// the apex up and the centroid at the origin. J = sqrt(3) a^4 / 80 and
// Iw = int w^2 dA = int y^2 (3z^2 - y^2)^2 dA / (4 h^2) over |y| <= (2h/3 - z)/sqrt 3,
// -h/3 <= z <= 2h/3, which integrates to sqrt(3) a^6 / 40320.
inline double triangle_j(double a) { return std::sqrt(3.0) * std::pow(a, 4) / 80.0; }
inline double triangle_iw(double a) { return std::sqrt(3.0) * std::pow(a, 6) / 40320.0; }

}  // namespace companion::section_engine::closed_form
