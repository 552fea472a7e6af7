// The element routines alone, against values integrated by hand.
#include "companion/section_engine/elements.h"

#include <gtest/gtest.h>

#include <cmath>

namespace companion::section_engine {
namespace {

// The reference positions of the six nodes.
constexpr double kNodeXi[6] = {0, 1, 0, 0.5, 0.5, 0};
constexpr double kNodeEta[6] = {0, 0, 1, 0, 0.5, 0.5};

TEST(Shape, each_function_is_one_at_its_node_and_zero_at_the_others) {
  for (int order : {1, 2}) {
    const int n = order == 1 ? 3 : 6;
    for (int node = 0; node < n; ++node) {
      const Shape s = shape(order, kNodeXi[node], kNodeEta[node]);
      for (int k = 0; k < n; ++k)
        EXPECT_NEAR(s.N[k], k == node ? 1.0 : 0.0, 1e-15) << order << " " << node << " " << k;
    }
  }
}

// sum N = 1 everywhere, so the derivatives sum to zero; and the derivatives
// match central differences of the values.
TEST(Shape, functions_sum_to_one_and_their_derivatives_match_differences) {
  const double points[][2] = {{0.2, 0.3}, {0.7, 0.1}, {0.05, 0.9}, {1.0 / 3, 1.0 / 3}};
  for (int order : {1, 2})
    for (const auto& p : points) {
      const Shape s = shape(order, p[0], p[1]);
      double sum = 0, sum_xi = 0, sum_eta = 0;
      const double d = 1e-6;
      const Shape xp = shape(order, p[0] + d, p[1]), xm = shape(order, p[0] - d, p[1]);
      const Shape ep = shape(order, p[0], p[1] + d), em = shape(order, p[0], p[1] - d);
      for (int k = 0; k < 6; ++k) {
        sum += s.N[k];
        sum_xi += s.N_xi[k];
        sum_eta += s.N_eta[k];
        EXPECT_NEAR(s.N_xi[k], (xp.N[k] - xm.N[k]) / (2 * d), 1e-8);
        EXPECT_NEAR(s.N_eta[k], (ep.N[k] - em.N[k]) / (2 * d), 1e-8);
      }
      EXPECT_NEAR(sum, 1.0, 1e-15);
      EXPECT_NEAR(sum_xi, 0.0, 1e-14);
      EXPECT_NEAR(sum_eta, 0.0, 1e-14);
    }
}

// int over the reference triangle of xi^a eta^b = a! b! / (a + b + 2)!.
TEST(TriangleRule, integrates_every_monomial_of_degree_five_exactly) {
  auto factorial = [](int n) {
    double f = 1;
    for (int i = 2; i <= n; ++i) f *= i;
    return f;
  };
  for (int a = 0; a <= 5; ++a)
    for (int b = 0; a + b <= 5; ++b) {
      double sum = 0;
      for (const QuadraturePoint& q : triangle_rule()) sum += q.w * std::pow(q.xi, a) * std::pow(q.eta, b);
      EXPECT_NEAR(sum, factorial(a) * factorial(b) / factorial(a + b + 2), 1e-16) << a << " " << b;
    }
}

ElementNodes straight(const Point& a, const Point& b, const Point& c) {
  auto mid = [](const Point& p, const Point& q) { return Point{(p.y + q.y) / 2, (p.z + q.z) / 2}; };
  return {a, b, c, mid(a, b), mid(b, c), mid(c, a)};
}

// On the reference triangle, with int L1^i L2^j L3^k dA = 2A i! j! k! / (i+j+k+2)!
// (A = 1/2): grad N1 = -(4 L1 - 1)(1, 1) gives K11 = 2 int (4 L1 - 1)^2 = 1;
// grad N2 = (4 L2 - 1, 0) gives K22 = 1/2; grad N4 = 4 (L1 - L2, -L2) gives
// K44 = 16 int (L1^2 - 2 L1 L2 + 2 L2^2) = 8/3; and so on:
//   K = 1/6 [ 6  1  1 -4  0 -4;  1  3  0 -4  0  0;  1  0  3  0  0 -4;
//            -4 -4  0 16 -8  0;  0  0  0 -8 16 -8; -4  0 -4  0 -8 16].
TEST(ElementStiffness, of_the_six_node_reference_triangle_is_the_hand_integrated_matrix) {
  const double expected[6][6] = {{6, 1, 1, -4, 0, -4},   {1, 3, 0, -4, 0, 0},   {1, 0, 3, 0, 0, -4},
                                 {-4, -4, 0, 16, -8, 0}, {0, 0, 0, -8, 16, -8}, {-4, 0, -4, 0, -8, 16}};
  const ElementMatrix K = element_stiffness(straight({0, 0}, {1, 0}, {0, 1}), 2);
  for (int k = 0; k < 6; ++k)
    for (int l = 0; l < 6; ++l) EXPECT_NEAR(K[k][l], expected[k][l] / 6.0, 1e-14) << k << " " << l;
}

// Triangle (0,0) (4,0) (0,3), A = 6: b = (-3, 3, 0), c = (-4, 0, 4),
// KE(k,l) = (b_k b_l + c_k c_l) / 24.
TEST(ElementStiffness, of_a_three_node_triangle_is_bb_plus_cc_over_4a) {
  const double b[3] = {-3, 3, 0}, c[3] = {-4, 0, 4};
  const ElementMatrix K = element_stiffness(straight({0, 0}, {4, 0}, {0, 3}), 1);
  const LinearElement s = stress_function_element({0, 0}, {4, 0}, {0, 3});
  for (int k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(s.f[k], 4.0);  // 2A/3
    for (int l = 0; l < 3; ++l) {
      EXPECT_NEAR(K[k][l], (b[k] * b[l] + c[k] * c[l]) / 24.0, 1e-14);
      EXPECT_NEAR(s.K[k][l], (b[k] * b[l] + c[k] * c[l]) / 24.0, 1e-14);
    }
  }
}

// Same triangle, gradients dN_k/dy = b_k/(2A), dN_k/dz = c_k/(2A) constant:
// torsion f_k = (b_k zc - c_k yc)/2 with the centroid (4/3, 1):
// (7/6, 3/2, -8/3), summing to zero. Shear with r = 0: int y L_k dA =
// A (sum_j y_j + y_k)/12 = (2, 4, 2). Mass: A/3 each.
TEST(ElementLoads, of_a_three_node_triangle_match_the_hand_integrals) {
  const ElementLoads f = element_loads(straight({0, 0}, {4, 0}, {0, 3}), 1, homogeneous_weights(0.0));
  const double torsion[3] = {7.0 / 6, 1.5, -8.0 / 3}, shear[3] = {2, 4, 2};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(f.torsion[k], torsion[k], 1e-14);
    EXPECT_NEAR(f.shear_y[k], shear[k], 1e-14);
    EXPECT_NEAR(f.mass[k], 2.0, 1e-14);
  }
}

// The same triangle in a material of weights n = 2, m = 3, c = 0.1. With
// int y^2 = 16, int z^2 = 9, int y z = 6 over it (A/6 (sum y_i^2 + sum_{i<j}
// y_i y_j), A/12 (sum y_i z_i + sum y_i sum z_i)):
//   int P_y = ((9 - 16)/2, -6) = (-3.5, -6),  int P_z = (-6, 3.5),
// and with the constant gradients (b_k, c_k)/12
//   shear_y f_k = 2 (2, 4, 2)_k - 0.1 (-3.5 b_k - 6 c_k)/12 = (3.7125, 8.0875, 4.2),
//   shear_z f_k = 2 (1.5, 1.5, 3)_k - 0.1 (-6 b_k + 3.5 c_k)/12 = (2.96667, 3.15, 5.88333),
// (int z L_k = A (sum z_j + z_k)/12); torsion 3 (7/6, 3/2, -8/3), mass 2 A/3.
TEST(ElementLoads, of_a_material_weigh_its_terms_and_add_the_poisson_fields) {
  const ElementLoads f = element_loads(straight({0, 0}, {4, 0}, {0, 3}), 1, MaterialWeights{2, 3, 0.1});
  const double shear_y[3] = {3.7125, 8.0875, 4.2}, shear_z[3] = {89.0 / 30, 3.15, 353.0 / 60};
  const double torsion[3] = {3.5, 4.5, -8};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(f.shear_y[k], shear_y[k], 1e-13);
    EXPECT_NEAR(f.shear_z[k], shear_z[k], 1e-13);
    EXPECT_NEAR(f.torsion[k], torsion[k], 1e-13);
    EXPECT_NEAR(f.mass[k], 4.0, 1e-13);
  }
}

// A straight six-node triangle's vertex functions integrate to zero and its
// edge functions to A/3: int L1 (2 L1 - 1) = 2A/6 - A/3 = 0, int 4 L1 L2 = A/3.
TEST(ElementLoads, six_node_mass_lies_on_the_edge_nodes) {
  const ElementLoads f = element_loads(straight({1, 1}, {5, 2}, {2, 4}), 2, homogeneous_weights(0.3));
  const double area = 0.5 * ((5 - 1) * (4 - 1) - (2 - 1) * (2 - 1));
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(f.mass[k], 0.0, 1e-14);
  for (int k = 3; k < 6; ++k) EXPECT_NEAR(f.mass[k], area / 3, 1e-14);
}

// The quarter disc of radius R as one element with its edge node on the arc
// at 45 degrees: a parabolic side whose middle stands d = R (1 - 1/sqrt 2)
// off the chord of length R sqrt 2 adds 2/3 chord d to the straight triangle:
// area = R^2/2 + (2/3) (sqrt 2 - 1) R^2.
TEST(ElementLoads, a_curved_side_adds_its_parabolic_segment) {
  const double r = 3.0, s = r / std::sqrt(2.0);
  const ElementLoads f = element_loads({Point{0, 0}, {r, 0}, {0, r}, {r / 2, 0}, {s, s}, {0, r / 2}}, 2,
                                       homogeneous_weights(0.0));
  double area = 0;
  for (double m : f.mass) area += m;
  EXPECT_NEAR(area, r * r / 2 + 2.0 / 3 * (std::sqrt(2.0) - 1) * r * r, 1e-13);
}

}  // namespace
}  // namespace companion::section_engine
