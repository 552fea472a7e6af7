// Recovery of the nodal shear stresses from the stress function, the largest
// resultant stress, and the section constants.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "torsion/model.h"

namespace torsion {

// Unit factors, 32-bit reals; pi and the TINERT factors are in facts.h.
inline constexpr float kMillimetre = 0.001f;  // mm -> m
inline constexpr float kMega = 1.0E-6f;       // Pa -> MPa, and the scale of TMOD

struct MaxStress {
  float TAUMAX;       // MPa
  std::int32_t IMAX;  // node of TAUMAX, the later one on a tie
};

struct StressResult {
  std::array<float, kMaxNodes> TXY{};  // MPa, node i at [i-1]
  std::array<float, kMaxNodes> TXZ{};
  float TORQ = 0.0f;    // N*m
  float TINERT = 0.0f;  // m**4
  float TMOD = 0.0f;    // m**3
};

// The largest resultant sqrt(TXY^2 + TXZ^2) over nodes 1..NNODE and its node.
MaxStress find_max_stress(std::int32_t NNODE, const float* TXY, const float* TXZ);

// Element stresses TXY = dPHI/dz, TXZ = -dPHI/dy averaged over the triangles
// of each node, the torque 2 x the volume under PHI, TINERT = TORQ / (G theta)
// and TMOD = TORQ / TAUMAX. report_maximum is called with the maximum before
// the constants that divide by it are formed.
StressResult TRI_STRESS(const TorsionModel& model, const float* PHI,
                        const std::function<void(const MaxStress&)>& report_maximum);

}  // namespace torsion
