#include "companion/frame_engine/eigen_solver.h"

#include <Spectra/SymGEigsSolver.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "companion/frame_engine/structure_error.h"

namespace companion::frame_engine {
namespace {

// Sturm counts tried before the modes are taken as incomplete.
constexpr int STURM_ROUNDS = 4;
// Lanczos vectors: at least this many, and at least 2 per mode asked + 1.
constexpr int LANCZOS_VECTORS = 20;
constexpr int LANCZOS_RESTARTS = 1000;
constexpr double LANCZOS_TOLERANCE = 1e-10;

Eigen::VectorXd times(const SparseMatrix& lower, const Eigen::VectorXd& x) {
  return lower.selfadjointView<Eigen::Lower>() * x;
}

// y = B x for Spectra.
class ProductOp {
 public:
  using Scalar = double;
  explicit ProductOp(const SparseMatrix& B) : B_(B) {}
  Eigen::Index rows() const { return B_.rows(); }
  Eigen::Index cols() const { return B_.cols(); }
  void perform_op(const double* x, double* y) const {
    Eigen::Map<Eigen::VectorXd>(y, rows()) = times(B_, Eigen::Map<const Eigen::VectorXd>(x, rows()));
  }

 private:
  const SparseMatrix& B_;
};

// The K side for Spectra: y = K x (its inner product) and y = P K⁻¹ x with
// P = I − Φ Φᵀ K taking out the modes Φ found before (K-orthonormal; P
// commutes with K⁻¹B on them, so P K⁻¹ B stays symmetric in K's product).
class StiffnessOp {
 public:
  using Scalar = double;
  StiffnessOp(const EigenProblem& p, const Eigen::MatrixXd& found) : p_(p), found_(found) {}
  Eigen::Index rows() const { return p_.K.rows(); }
  Eigen::Index cols() const { return p_.K.cols(); }
  void perform_op(const double* x, double* y) const {
    Eigen::Map<Eigen::VectorXd>(y, rows()) = times(p_.K, Eigen::Map<const Eigen::VectorXd>(x, rows()));
  }
  void solve(const double* x, double* y) const {
    Eigen::VectorXd z = p_.factor.solve(Eigen::Map<const Eigen::VectorXd>(x, rows()));
    if (found_.cols() > 0) z -= found_ * (found_.transpose() * times(p_.K, z));
    Eigen::Map<Eigen::VectorXd>(y, rows()) = z;
  }

 private:
  const EigenProblem& p_;
  const Eigen::MatrixXd& found_;
};

struct Found {
  std::vector<double> mu;   // 1/λ
  Eigen::MatrixXd vectors;  // K-orthonormal
};

void append(Found& all, const Eigen::VectorXd& mu, const Eigen::MatrixXd& vectors) {
  const Eigen::Index before = all.vectors.cols();
  all.vectors.conservativeResize(vectors.rows(), before + vectors.cols());
  for (Eigen::Index j = 0; j < vectors.cols(); ++j) {
    all.mu.push_back(mu(j));
    all.vectors.col(before + j) = vectors.col(j);
  }
}

std::string number(double value) {
  std::ostringstream out;
  out.precision(4);
  out << value;
  return out.str();
}

// The `wanted` largest μ of P K⁻¹ B, with P taking out `found`.
Found lanczos(const EigenProblem& p, int wanted, const Found& found) {
  const int n = static_cast<int>(p.K.rows());
  const int free = n - static_cast<int>(found.mu.size());
  wanted = std::min(wanted, free - 1);
  if (wanted < 1) return {};
  ProductOp op(p.B);
  StiffnessOp k_op(p, found.vectors);
  const int vectors = std::min(n, std::max(2 * wanted + 1, LANCZOS_VECTORS));
  Spectra::SymGEigsSolver<ProductOp, StiffnessOp, Spectra::GEigsMode::RegularInverse> solver(op, k_op, wanted,
                                                                                             vectors);
  solver.init();
  solver.compute(Spectra::SortRule::LargestAlge, LANCZOS_RESTARTS, LANCZOS_TOLERANCE);
  if (solver.info() != Spectra::CompInfo::Successful)
    throw StructureError("the eigen-solver did not converge on " + std::to_string(wanted) +
                         " modes (Lanczos iteration, " + std::to_string(vectors) + " vectors)");
  Found result;
  append(result, solver.eigenvalues(), solver.eigenvectors());
  return result;
}

Eigen::MatrixXd full(const SparseMatrix& lower) {
  const Eigen::MatrixXd L = Eigen::MatrixXd(lower);
  Eigen::MatrixXd A = L + L.transpose();
  A.diagonal() = L.diagonal();
  return A;
}

// All μ of B φ = μ K φ, densely; K's Cholesky factor makes it standard.
Found dense(const EigenProblem& p) {
  Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> solver(full(p.B), full(p.K));
  if (solver.info() != Eigen::Success) throw StructureError("the dense eigen-solver failed");
  Found result;
  append(result, solver.eigenvalues(), solver.eigenvectors());
  return result;
}

// Positions of the positive μ (finite λ), largest μ (lowest λ) first.
std::vector<int> positive_order(const Found& found) {
  double largest = 0;
  for (double mu : found.mu) largest = std::max(largest, mu);
  std::vector<int> order;
  for (int j = 0; j < static_cast<int>(found.mu.size()); ++j)
    if (found.mu[j] > ZERO_MU * largest) order.push_back(j);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return found.mu[a] > found.mu[b]; });
  return order;
}

// The negative eigenvalues of K − σB, moving σ up a little where K − σB is
// singular (σ at an eigenvalue).
Inertia sturm_count(const EigenProblem& p, double& sigma) {
  for (double step = STURM_MARGIN;; step *= 10) {
    const SparseMatrix A = p.K - sigma * p.B;
    const Inertia inertia = inertia_of(A);
    if (inertia.factorised || step > 1e-2) return inertia;
    sigma *= 1 + step;
  }
}

EigenPairs pairs_of(const Found& found, const std::vector<int>& order, int count) {
  EigenPairs pairs;
  const int size = static_cast<int>(order.size());
  int kept = std::min(count, size);
  // and those equal to the last kept
  while (kept > 0 && kept < size &&
         1.0 / found.mu[order[kept]] - 1.0 / found.mu[order[kept - 1]] <=
             EQUAL_EIGENVALUES / found.mu[order[kept - 1]])
    ++kept;
  pairs.vectors.resize(found.vectors.rows(), kept);
  for (int j = 0; j < kept; ++j) {
    pairs.values.push_back(1.0 / found.mu[order[j]]);
    pairs.vectors.col(j) = found.vectors.col(order[j]);
  }
  return pairs;
}

}  // namespace

EigenMethod preferred_eigen_method(int unknowns, int count) {
  return unknowns <= DENSE_EIGEN_UP_TO || count >= unknowns - 1 ? EigenMethod::dense : EigenMethod::lanczos;
}

EigenPairs lowest_eigenpairs(const EigenProblem& p, int count, std::optional<EigenMethod> method) {
  const int n = static_cast<int>(p.K.rows());
  const EigenMethod chosen = method.value_or(preferred_eigen_method(n, count));
  Found found = chosen == EigenMethod::dense ? dense(p) : lanczos(p, count, {});
  for (int round = 0;; ++round) {
    const std::vector<int> order = positive_order(found);
    EigenPairs pairs = pairs_of(found, order, count);
    pairs.method = chosen;
    if (pairs.values.empty()) return pairs;
    double sigma = pairs.values.back() * (1 + STURM_MARGIN);
    const Inertia inertia = sturm_count(p, sigma);
    const int below = static_cast<int>(
        std::count_if(order.begin(), order.end(), [&](int j) { return 1.0 / found.mu[j] < sigma; }));
    pairs.sturm_count = inertia.negative;
    pairs.sturm_shift = sigma;
    if (inertia.factorised && inertia.negative == below) return pairs;
    if (!inertia.factorised || inertia.negative < below || chosen == EigenMethod::dense ||
        round + 1 == STURM_ROUNDS)
      throw StructureError(
          "the eigen-solver's modes do not pass the Sturm check: " + std::to_string(inertia.negative) +
          " eigenvalues lie below " + number(sigma) + ", " + std::to_string(below) + " were found");
    const Found more = lanczos(p, inertia.negative - below, found);
    append(found, Eigen::Map<const Eigen::VectorXd>(more.mu.data(), more.mu.size()), more.vectors);
  }
}

}  // namespace companion::frame_engine
