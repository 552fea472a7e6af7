// The nine axis angles as the deck writes them. The solver reads an angle in
// degrees into single precision, turns it to radians with its constant
// 3.1415925 (rounding the quotient to single precision) and takes the cosine
// in single precision. The angle written is the single-precision value whose
// cosine, formed that way, lies nearest to the exact direction cosine: the
// degrees are first corrected for the solver's constant, then the nearest
// single-precision neighbours are tried.
#pragma once

namespace frame_model {

// The angle in degrees for an exact direction cosine (clamped to [-1, 1]).
float deck_angle(double cosine);

}  // namespace frame_model
