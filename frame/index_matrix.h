// The index matrix: the half-bandwidth it gives and its check against NEQ.
#pragma once
#include <cstdint>
#include <optional>

#include "frame/model.h"

namespace frame {

struct Bandwidth {
  std::int32_t JH = 1;                  // largest spread of non-zero code numbers in a rod, at least 1
  std::int32_t NMAX = 0;                // largest non-zero code number, 0 if there is none
  std::int32_t rods_without_codes = 0;  // rods whose twelve code numbers are all zero
};

// JH and NMAX over rods 1..NROD; a rod without any code number changes
// neither and is counted (the caller warns once per such rod).
Bandwidth ROD_BANDWIDTH(const FrameModel& model);

// The first code number outside 0..NEQ, scanning rod after rod.
struct BadCode {
  int rod;
  int position;
  std::int32_t value;
};
std::optional<BadCode> find_bad_code(const FrameModel& model);

}  // namespace frame
