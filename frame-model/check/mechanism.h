// The mechanism test: a rank-revealing factorisation of the assembled
// stiffness, in double precision (the one place that speaks to the linear
// algebra library).
#pragma once
#include <optional>

#include "frame-model/check/rod_stiffness.h"

namespace frame_model {

// K is scaled to a unit diagonal first, so that translations and rotations
// compare by their share of a motion's energy; then factorised with full
// pivoting. A pivot below MECHANISM_PIVOT of the largest is a free motion;
// below NEARLY_MECHANISM_PIVOT the structure is held, but so weakly against
// some motion that a single-precision solution (which perturbs every
// coefficient by about 6E-08 of itself) keeps few or none of its digits.
inline constexpr double MECHANISM_PIVOT = 1e-12;
inline constexpr double NEARLY_MECHANISM_PIVOT = 1e-8;

struct RankTest {
  // The unknown (1 .. n) that moves most in a free motion; an unknown
  // without any stiffness is found at once.
  std::optional<int> free;
  // Without a free motion: the unknown that moves most in the weakest one,
  // when its pivot is below NEARLY_MECHANISM_PIVOT.
  std::optional<int> weak;
  double pivot_ratio = 1.0;  // smallest pivot over the largest
};

RankTest rank_test(const DenseMatrix& K);

}  // namespace frame_model
