#include "frame/angles.h"

#include "recio/runtime.h"

namespace frame {

float degrees_to_radians(float degrees) {
  const float product = degrees * 3.1415925f;
  return product / 180.0f;
}

void convert_rod_angles(FrameModel& model, int L) {
  for (int j = 1; j <= 9; ++j) {
    float& angle = model.angle(j, L);
    angle = degrees_to_radians(angle);
    model.dcos(j, L) = static_cast<float>(recio::checked_cos(angle));
  }
}

}  // namespace frame
