/*
 * Starts from the computed angle and walks four single-precision steps to each side, keeping the
 * candidate whose cosine, formed as the solver forms it, has the smallest error.
 */
#include "frame-model/deck/deck_angles.h"

#include <algorithm>
#include <cmath>

#include "companion/decks/frame_deck.h"

namespace frame_model {

float deck_angle(double cosine) {
  const double angle = std::acos(std::clamp(cosine, -1.0, 1.0));
  // degrees such that degrees x 3.1415925 / 180 is the exact angle
  const double target = angle * 180.0 / static_cast<double>(companion::kFramePi);
  const float nearest = std::clamp(static_cast<float>(target), 0.0f, 180.0f);
  float best = nearest;
  double best_error = std::fabs(companion::frame_cosine(nearest) - cosine);
  float below = nearest, above = nearest;
  for (int step = 0; step < 4; ++step) {
    // The directions -1 and 200 lie outside the valid range, so a walk from 0 or 180 steps out of
    // it and the check below drops those candidates.
    below = std::nextafter(below, -1.0f);
    above = std::nextafter(above, 200.0f);
    for (float candidate : {below, above}) {
      if (candidate < 0.0f || candidate > 180.0f) continue;
      const double error = std::fabs(companion::frame_cosine(candidate) - cosine);
      // A strict comparison: on a tie the earlier candidate stays, which is the one closer to the
      // start.
      if (error < best_error) best = candidate, best_error = error;
    }
  }
  return best;
}

}  // namespace frame_model
