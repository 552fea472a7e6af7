#include "frame/rod_coef.h"

#include <utility>

#include "recio/runtime.h"

namespace frame {
namespace {

// One code position: which end (0 start, 1 other), whether it is a
// rotation, and its global direction 1..3.
struct CodePos {
  int end;
  bool rotation;
  int dir;
};

CodePos code_pos(int I) {
  const int k = I - 1;
  return {k / 6, (k % 6) >= 3, k % 3 + 1};
}

// lambda(r, c): component c of local axis r (1 x', 2 y', 3 z').
long double lambda(const FrameModel& model, int r, int c, int L) { return model.dcos(3 * (r - 1) + c, L); }

}  // namespace

RodTerms rod_terms(const FrameModel& model, int L) {
  const float E = model.EMOD[L - 1];
  const float G = model.GMOD[L - 1];
  const float l = model.RLEN[L - 1];
  const float EA = E * model.AREA[L - 1];
  const float GJ = G * model.sect(1, L);
  const float EIy = E * model.sect(2, L);
  const float EIz = E * model.sect(3, L);
  const long double l3 = recio::checked_pow(l, 3.0L);
  return {EA / l, GJ / l, static_cast<float>(EIy / l3 * 12.0L), static_cast<float>(EIz / l3 * 12.0L)};
}

float ROD_COEF(const FrameModel& model, int I, int J, int L) {
  return ROD_COEF(model, rod_terms(model, L), I, J, L);
}

float ROD_COEF(const FrameModel& model, const RodTerms& t, int I, int J, int L) {
  if (I > J) std::swap(I, J);
  const long double EA_l = t.EA_l, GJ_l = t.GJ_l, BY = t.BY, BZ = t.BZ;
  const long double l = model.RLEN[L - 1];
  const CodePos p = code_pos(I), q = code_pos(J);
  auto lam = [&](int r, int c) { return lambda(model, r, c, L); };
  long double s;
  if (!p.rotation && !q.rotation) {
    // TT(a,b) = l1a l1b EA/l + l2a l2b BZ + l3a l3b BY, negated across ends
    const int a = p.dir, b = q.dir;
    s = lam(1, a) * lam(1, b) * EA_l + lam(2, a) * lam(2, b) * BZ + lam(3, a) * lam(3, b) * BY;
    if (p.end != q.end) s = -s;
  } else if (p.rotation != q.rotation) {
    // TR(a,b) = (l2a l3b BZ - l3a l2b BY) l/2, negated when the translation
    // belongs to the other end
    const CodePos& tr = p.rotation ? q : p;
    const CodePos& rot = p.rotation ? p : q;
    const int a = tr.dir, b = rot.dir;
    s = (lam(2, a) * lam(3, b) * BZ - lam(3, a) * lam(2, b) * BY) * l / 2.0L;
    if (tr.end == 1) s = -s;
  } else {
    // same end:      l1a l1b GJ/l + (l2a l2b BY + l3a l3b BZ) l^2/3
    // across ends:  -l1a l1b GJ/l + (l2a l2b BY + l3a l3b BZ) l^2/6
    const int a = p.dir, b = q.dir;
    const long double torsion = lam(1, a) * lam(1, b) * GJ_l;
    const long double bending = lam(2, a) * lam(2, b) * BY + lam(3, a) * lam(3, b) * BZ;
    s = p.end == q.end ? torsion + bending * l * l / 3.0L : -torsion + bending * l * l / 6.0L;
  }
  return static_cast<float>(s);
}

std::int32_t rod_packed_pos(int I, int J) {
  const std::int32_t t = I - 2 > 0 ? I - 2 : 0;
  return 11 * (I - 1) - t * (t + 1) / 2 + J;
}

}  // namespace frame
