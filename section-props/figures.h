// The digits of section-props' figures in its JSON and CSV files, written
// as the shortest text of the rounded decimal (companion/number_text.h):
// ten significant digits, far more than the finite-element figures' own
// accuracy (J and Iw to --tol, the shear stresses to about 1e-3); fifteen
// in the JSON for the figures exact to rounding (the geometric properties,
// the modulus-weighted stiffnesses but GJ, the normal stress).
#pragma once
#include <string>

#include "companion/number_text.h"

namespace section_props {

inline constexpr companion::Digits kFigureDigits = companion::significant(10);
inline constexpr companion::Digits kExactDigits = companion::significant(15);

// The value a JSON number holds.
inline double figure(double v) { return companion::kept(v, kFigureDigits); }
inline double exact_figure(double v) { return companion::kept(v, kExactDigits); }

// A CSV field; empty where there is no figure.
std::string figure_text(double v);

}  // namespace section_props
