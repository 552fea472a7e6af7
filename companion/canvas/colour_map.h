// The perceptually uniform colour scale of the stress pictures (viridis):
// dark blue-violet at 0 through teal to yellow at 1.
#pragma once

namespace companion {

struct Rgb {
  double r = 0, g = 0, b = 0;  // 0..1
};

// t is clamped to 0..1.
Rgb viridis(double t);

}  // namespace companion
