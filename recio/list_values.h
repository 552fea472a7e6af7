// The stages of free-format input after scanning: classifying one value's
// text and converting it for its variable.
#pragma once
#include <cstdint>
#include <string_view>

#include "recio/listin.h"

namespace recio {

// A scanned value: count copies of body, or count null values.
struct ListValue {
  ReadStatus status = ReadStatus::ok;
  std::uint64_t count = 1;
  bool null = false;
  std::string_view body;
};

// Splits r*c and r* forms and rejects quoted and parenthesised values.
ListValue classify_value(std::string_view text);

// Converts body for the variable's type and stores it.
ReadStatus store_value(std::string_view body, const Var& var);

// The conversions, usable alone: integers in [-limit, limit] (the 16-bit
// range is checked by the caller), reals rounded from double to float.
ReadStatus convert_integer(std::string_view text, std::int64_t& value);
ReadStatus convert_real(std::string_view text, float& value);

}  // namespace recio
