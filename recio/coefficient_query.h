// The console query of one coefficient of an assembled matrix, asked by both
// solver programs before they solve.
#pragma once
#include <cstdint>
#include <functional>

#include "recio/runtime.h"

namespace recio {

struct QueriedCoefficient {
  std::int32_t I;
  std::int32_t J;  // I <= J
  float value;     // K(I,J)
};

// K(I,J) of the matrix, 1 <= I <= J <= N.
using CoefficientLookup = std::function<float(std::int32_t I, std::int32_t J)>;

// Writes the prompt "VVEDITE i and j fo [K]-?", reads the two positions from
// the console and echoes them, puts them in ascending order, refuses a pair
// outside 1..N (ПАРА I=.. J=.. ВНЕ ПРЕДЕЛОВ 1..N) and looks the coefficient up.
QueriedCoefficient query_coefficient(Runtime& rt, std::int32_t N, const CoefficientLookup& lookup);

}  // namespace recio
