#include "companion/frame_engine/sparse_solver.h"

#include <dlfcn.h>

#include <Eigen/CholmodSupport>
#include <Eigen/SparseCholesky>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace companion::frame_engine {
namespace {

using Ldlt = Eigen::SimplicialLDLT<SparseMatrix, Eigen::Lower, Eigen::AMDOrdering<int>>;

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

  Factorisation pivots() const {
    const cholmod_factor* f = m_cholmodFactor;
    Factorisation result;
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

Factorisation ldlt_pivots(const Ldlt& ldlt) {
  Factorisation result;
  const Eigen::VectorXd& D = ldlt.vectorD();
  const Eigen::Index n = D.size();
  if (n == 0) return result;
  Eigen::Index at = 0;
  const double smallest = D.minCoeff(&at), largest = D.maxCoeff();
  // D(k) belongs to the unknown that the fill ordering put k-th.
  result.weakest = ldlt.permutationPinv().indices()(at);
  result.positive_definite = ldlt.info() == Eigen::Success && smallest > 0;
  result.pivot_ratio = largest > 0 && smallest > 0 ? smallest / largest : 0.0;
  return result;
}

}  // namespace

// CHOLMOD's dense blocks go through the system's BLAS. OpenBLAS starts one
// thread per processor; on a machine that others share those threads wait
// for each other (the supernodal factorisation of 10 000 members took 3.9 s
// with 15 threads and 0.35 s with one). So the BLAS runs on one thread
// unless the user's OPENBLAS_NUM_THREADS says otherwise; looked up at run
// time, so that another BLAS is simply left alone.
void one_blas_thread() {
  static const bool done = [] {
    if (std::getenv("OPENBLAS_NUM_THREADS")) return true;
    using SetThreads = void (*)(int);
    if (auto set = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "openblas_set_num_threads"))) set(1);
    return true;
  }();
  (void)done;
}

struct SparseSolver::Backend {
  Ldlt ldlt;
  Supernodal supernodal;
};

SolverKind preferred_solver(int n) {
  return n < SUPERNODAL_FROM ? SolverKind::simplicial_ldlt : SolverKind::cholmod_supernodal;
}

const char* solver_name(SolverKind kind) {
  return kind == SolverKind::simplicial_ldlt ? "simplicial LDLT" : "CHOLMOD supernodal";
}

SparseSolver::SparseSolver(SolverKind kind) : kind_(kind), backend_(std::make_unique<Backend>()) {}
SparseSolver::~SparseSolver() = default;

SparseMatrix unit_diagonal(const SparseMatrix& K, Eigen::VectorXd& scale) {
  scale = K.diagonal().cwiseSqrt().cwiseInverse();
  SparseMatrix S = K;
  // (S K S)_ij = s_i K_ij s_j
  for (int j = 0; j < S.outerSize(); ++j)
    for (SparseMatrix::InnerIterator it(S, j); it; ++it) it.valueRef() *= scale(it.row()) * scale(j);
  return S;
}

Factorisation SparseSolver::factorise(const SparseMatrix& K) {
  const SparseMatrix scaled = unit_diagonal(K, scale_);
  if (kind_ == SolverKind::simplicial_ldlt) {
    backend_->ldlt.compute(scaled);
    return ldlt_pivots(backend_->ldlt);
  }
  one_blas_thread();
  backend_->supernodal.compute(scaled);
  return backend_->supernodal.pivots();
}

// K X = B  ⇔  (S K S)(S⁻¹ X) = S B
Eigen::MatrixXd SparseSolver::solve(const Eigen::MatrixXd& B) const {
  const Eigen::MatrixXd SB = scale_.asDiagonal() * B;
  Eigen::MatrixXd Y = kind_ == SolverKind::simplicial_ldlt ? Eigen::MatrixXd(backend_->ldlt.solve(SB))
                                                           : Eigen::MatrixXd(backend_->supernodal.solve(SB));
  return scale_.asDiagonal() * Y;
}

}  // namespace companion::frame_engine
