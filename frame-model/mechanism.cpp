#include "frame-model/mechanism.h"

#include <Eigen/Dense>
#include <cmath>

namespace frame_model {
namespace {

// Pivots below this share of the largest count as zero. A real structure's
// scaled stiffness stays far above it; a free motion lands near the rounding
// of double precision.
constexpr double RANK_THRESHOLD = 1e-10;

}  // namespace

std::optional<int> free_unknown(const DenseMatrix& K) {
  const int n = K.n;
  if (n == 0) return std::nullopt;
  Eigen::VectorXd scale(n);
  for (int i = 0; i < n; ++i) {
    if (!(K(i, i) > 0.0)) return i + 1;
    scale(i) = 1.0 / std::sqrt(K(i, i));
  }
  // S = D^-1/2 K D^-1/2
  Eigen::MatrixXd S(n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) S(i, j) = K(i, j) * scale(i) * scale(j);
  Eigen::FullPivLU<Eigen::MatrixXd> lu(S);
  lu.setThreshold(RANK_THRESHOLD);
  if (lu.rank() == n) return std::nullopt;
  const Eigen::VectorXd motion = lu.kernel().col(0);
  Eigen::Index largest = 0;
  motion.cwiseAbs().maxCoeff(&largest);
  return static_cast<int>(largest) + 1;
}

}  // namespace frame_model
