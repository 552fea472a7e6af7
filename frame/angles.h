// The rod axis angles: degrees to radians and the direction cosines.
#pragma once
#include "frame/model.h"

namespace frame {

// radians = degrees x 3.1415925 / 180.0, multiplying first, the quotient
// rounded to single precision; 3.1415925 is the single-precision value one unit below the nearest
// to pi, so 90 degrees gives a cosine of 7.5497901E-08, not 0.
float degrees_to_radians(float degrees);
inline constexpr float kPi = 3.1415925f;

// Converts the nine angles of rod L to radians in place and sets
// DCOS(j, L) = cos(ANGLE(j, L)), the rows of the direction-cosine matrix.
void convert_rod_angles(FrameModel& model, int L);

}  // namespace frame
