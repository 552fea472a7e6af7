#include "frame/angles.h"

#include "recio/runtime.h"

namespace frame {

// The product stays in extended precision; only the quotient is rounded to
// single precision.
float degrees_to_radians(float degrees) {
  return static_cast<float>(static_cast<long double>(degrees) * kPi / 180.0L);
}

void convert_rod_angles(FrameModel& model, int L) {
  for (int j = 1; j <= 9; ++j) {
    float& angle = model.angle(j, L);
    angle = degrees_to_radians(angle);
    model.dcos(j, L) = static_cast<float>(recio::checked_cos(angle));
  }
}

}  // namespace frame
