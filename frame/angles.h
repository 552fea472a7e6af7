// The rod axis angles: degrees to radians (facts.h) and the direction cosines.
#pragma once
#include "frame/model.h"

namespace frame {

// Converts the nine angles of rod L to radians in place and sets
// DCOS(j, L) = cos(ANGLE(j, L)), the rows of the direction-cosine matrix.
void convert_rod_angles(FrameModel& model, int L);

}  // namespace frame
