/*
 * Blends linearly, channel by channel, between the two neighbouring entries of an eleven-colour
 * table.
 */
#include "companion/canvas/colour_map.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace companion {
namespace {

// The scale at t = 0, 0.1, ..., 1, linearly interpolated in between.
constexpr std::array<unsigned, 11> kViridis = {0x440154, 0x482475, 0x414487, 0x355f8d, 0x2a788e, 0x21918c,
                                               0x22a884, 0x44bf70, 0x7ad151, 0xbddf26, 0xfde725};

Rgb rgb_of(unsigned hex) {
  return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0};
}

}  // namespace

Rgb viridis(double t) {
  // NaN would pass through clamp, and converting it to an index below is undefined.
  t = std::clamp(std::isnan(t) ? 0.0 : t, 0.0, 1.0);
  const double x = t * (kViridis.size() - 1);
  // The cap keeps i + 1 inside the table: t = 1 gives x = 10, i = 9 and f = 1, the last colour.
  const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(x), kViridis.size() - 2);
  const double f = x - i;
  const Rgb a = rgb_of(kViridis[i]), b = rgb_of(kViridis[i + 1]);
  return {a.r + f * (b.r - a.r), a.g + f * (b.g - a.g), a.b + f * (b.b - a.b)};
}

}  // namespace companion
