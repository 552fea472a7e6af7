/*
 * Finds out whether a stiffness matrix leaves some motion free, by the rank of its scaled form,
 * and names the unknown that moves most in it.
 */
#include "frame-model/check/mechanism.h"

#include <Eigen/Dense>
#include <cmath>

namespace frame_model {
namespace {

int largest_component(const Eigen::VectorXd& motion) {
  Eigen::Index largest = 0;
  motion.cwiseAbs().maxCoeff(&largest);
  return static_cast<int>(largest) + 1;
}

}  // namespace

RankTest rank_test(const DenseMatrix& K) {
  RankTest result;
  const int n = K.n;
  if (n == 0) return result;
  Eigen::VectorXd scale(n);
  for (int i = 0; i < n; ++i) {
    // Stops at the first diagonal that is not positive, NaN included, as the square root below
    // needs a positive one.
    if (!(K(i, i) > 0.0)) {
      result.free = i + 1;
      result.pivot_ratio = 0.0;
      return result;
    }
    scale(i) = 1.0 / std::sqrt(K(i, i));
  }
  // S = D^-1/2 K D^-1/2
  Eigen::MatrixXd S(n, n);
  // A diagonal of 4 has scale 0.5, so S gets 4 x 0.5 x 0.5 = 1 there.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) S(i, j) = K(i, j) * scale(i) * scale(j);
  Eigen::FullPivLU<Eigen::MatrixXd> lu(S);
  const Eigen::VectorXd pivots = lu.matrixLU().diagonal().cwiseAbs();
  result.pivot_ratio = pivots.minCoeff() / pivots.maxCoeff();
  lu.setThreshold(MECHANISM_PIVOT);
  if (lu.rank() < n) {
    result.free = largest_component(lu.kernel().col(0));
    return result;
  }
  // Only the threshold changes: the rank is counted anew from the same pivots, without a second
  // factorisation.
  lu.setThreshold(NEARLY_MECHANISM_PIVOT);
  if (lu.rank() < n) result.weak = largest_component(lu.kernel().col(0));
  return result;
}

}  // namespace frame_model
