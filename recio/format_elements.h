// The parsed form of a format: a flat list of elements executed left to
// right. A group is a begin element holding its repeat count and an end
// element pointing back at its begin.
#pragma once
#include <cstdint>
#include <string>

#include "recio/format.h"

namespace recio {

enum class Op : std::uint8_t {
  literal,       // text (CP866)
  skip,          // width columns of pending blanks
  int_field,     // Iw
  fixed_field,   // Fw.d
  exp_field,     // Ew.d
  char_field,    // Aw
  record_break,  // /
  group_begin,   // r(
  group_end,     // ), partner = index of its group_begin
};

struct Format::Element {
  Op op;
  std::uint32_t repeat = 1;  // data fields and groups
  std::uint16_t width = 0;
  std::uint16_t digits = 0;
  std::uint32_t partner = 0;
  std::string text{};
};

// Limits of the notation; a format beyond them is a programming error.
inline constexpr int kMaxFieldWidth = 255;
inline constexpr int kMaxGroupDepth = 8;

// True for the elements that consume an item.
inline bool is_data(Op op) {
  return op == Op::int_field || op == Op::fixed_field || op == Op::exp_field || op == Op::char_field;
}

}  // namespace recio
