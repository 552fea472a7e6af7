// CHOLMOD's supernodal Cholesky factorisation through Eigen's adapter.
#include <Eigen/CholmodSupport>
#include <algorithm>
#include <cstddef>
#include <limits>

#include "companion/sparse_module/adapters.h"

namespace companion::sparse {
namespace {

// CHOLMOD's factor, with its pivots read from the diagonal blocks of its
// supernodes (column-major, the diagonal at stride rows + 1).
class Supernodal : public Eigen::CholmodSupernodalLLT<SparseMatrix, Eigen::Lower> {
 public:
  // CHOLMOD tries AMD and METIS by default and keeps the one with less fill;
  // on frames AMD alone factorised faster, its ordering included (10 230
  // members: 195 ms against 338 ms; 101 706: 18.7 s against 20.6 s).
  Supernodal() {
    cholmod().print = 0;  // the refusal is ours to word
    cholmod().nmethods = 1;
    cholmod().method[0].ordering = CHOLMOD_AMD;
    cholmod().postorder = 1;
  }

  Pivots pivots() const {
    const cholmod_factor* f = m_cholmodFactor;
    Pivots result;
    const int* perm = static_cast<const int*>(f->Perm);
    if (f->minor < f->n) {
      result.positive_definite = false;
      result.pivot_ratio = 0.0;
      result.weakest = perm[f->minor];
      return result;
    }
    const int* super = static_cast<const int*>(f->super);
    const int* pi = static_cast<const int*>(f->pi);
    const int* px = static_cast<const int*>(f->px);
    const double* x = static_cast<const double*>(f->x);
    double smallest = std::numeric_limits<double>::infinity(), largest = 0;
    for (std::size_t s = 0; s < f->nsuper; ++s) {
      const int columns = super[s + 1] - super[s], rows = pi[s + 1] - pi[s];
      for (int c = 0; c < columns; ++c) {
        const double l = x[px[s] + c * (rows + 1)];
        const double pivot = l * l;  // K = L Lᵀ: the pivot is L_jj²
        largest = std::max(largest, pivot);
        if (pivot < smallest) {
          smallest = pivot;
          result.weakest = perm[super[s] + c];
        }
      }
    }
    result.pivot_ratio = largest > 0 ? smallest / largest : 0.0;
    return result;
  }
};

class Factor : public CholeskyFactor {
 public:
  explicit Factor(const SparseMatrix& K) : n_(static_cast<int>(K.rows())) { llt_.compute(K); }
  Pivots pivots() const override { return llt_.pivots(); }
  void solve(const double* b, int columns, double* x) const override {
    const Eigen::MatrixXd B = Eigen::Map<const Eigen::MatrixXd>(b, n_, columns);
    Eigen::Map<Eigen::MatrixXd>(x, n_, columns) = Eigen::MatrixXd(llt_.solve(B));
  }

 private:
  int n_;
  Supernodal llt_;
};

}  // namespace

std::unique_ptr<CholeskyFactor> cholmod_supernodal(const SparseMatrix& K) { return std::make_unique<Factor>(K); }

}  // namespace companion::sparse
