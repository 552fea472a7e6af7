// The frame model: every array the frame solver works on, of the solver's
// capacities (facts.h). Rods, code positions, angles and unknowns are
// numbered from 1, as in the report; the accessors take those numbers.
#pragma once
#include <array>
#include <cstdint>

#include "frame/facts.h"

namespace frame {

struct FrameModel {
  std::int32_t NEQ = 0;   // number of unknown displacements
  std::int32_t NROD = 0;  // number of rods

  // Per rod: Young's modulus, section area, shear modulus, length.
  std::array<float, MAX_RODS> EMOD{}, AREA{}, GMOD{}, RLEN{};
  // Per rod, rod after rod: nine axis angles (degrees as read, radians once
  // converted), their cosines, and three section constants (Jt, Iy, Iz).
  std::array<float, 9 * MAX_RODS> ANGLE{}, DCOS{};
  std::array<float, 3 * MAX_RODS> SECT{};
  // The index matrix: twelve code numbers per rod.
  std::array<std::int16_t, 12 * MAX_RODS> IND{};
  // Loads, and after the solution the displacements.
  std::array<float, MAX_NEQ> PVEC{};
  // The band store of the global stiffness matrix.
  std::array<float, GK_CAPACITY> GK{};

  float& angle(int j, int L) { return ANGLE[9 * (L - 1) + j - 1]; }
  float& dcos(int j, int L) { return DCOS[9 * (L - 1) + j - 1]; }
  float dcos(int j, int L) const { return DCOS[9 * (L - 1) + j - 1]; }
  float& sect(int k, int L) { return SECT[3 * (L - 1) + k - 1]; }
  float sect(int k, int L) const { return SECT[3 * (L - 1) + k - 1]; }
  std::int16_t& ind(int k, int L) { return IND[12 * (L - 1) + k - 1]; }
  std::int16_t ind(int k, int L) const { return IND[12 * (L - 1) + k - 1]; }
};

}  // namespace frame
