#include "frame/end_forces.h"

#include "band/band.h"
#include "frame/rod_coef.h"

namespace frame {
namespace {

// EK: the upper triangle of the rod matrix, packed row by row (78 entries).
std::array<float, 78> rod_matrix(const FrameModel& model, int L) {
  std::array<float, 78> EK{};
  const RodTerms terms = rod_terms(model, L);
  for (int I = 1; I <= 12; ++I)
    for (int J = I; J <= 12; ++J) EK[rod_packed_pos(I, J) - 1] += ROD_COEF(model, terms, I, J, L);
  return EK;
}

// UEL(i) = PVEC(IND(i, L)), or 0 for a held displacement.
std::array<float, 12> rod_displacements(const FrameModel& model, int L) {
  std::array<float, 12> UEL{};
  for (int i = 1; i <= 12; ++i) {
    const int n = model.ind(i, L);
    if (n != 0) UEL[i - 1] = model.PVEC[n - 1];
  }
  return UEL;
}

}  // namespace

std::array<float, 12> ROD_END_FORCES(const FrameModel& model, int L) {
  const std::array<float, 78> EK = rod_matrix(model, L);
  const std::array<float, 12> UEL = rod_displacements(model, L);
  std::array<float, 12> REL{};
  band::BAND_MULT(EK.data(), UEL.data(), REL.data(), 12, 11);
  // FLOC(t+r-1) = sum over c of lambda(r, c) REL(t+c-1), for each triple t
  std::array<float, 12> FLOC{};
  for (int t = 0; t < 12; t += 3)
    for (int r = 1; r <= 3; ++r) {
      float sum = 0.0f;
      for (int c = 1; c <= 3; ++c) sum += model.dcos(3 * (r - 1) + c, L) * REL[t + c - 1];
      FLOC[t + r - 1] = sum;
    }
  return FLOC;
}

}  // namespace frame
