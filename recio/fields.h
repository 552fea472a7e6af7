// The field writers: each turns one item into its field text and places it in
// the record under construction.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "recio/format.h"

namespace recio {

// The record under construction: its bytes and the blanks skipped but not yet
// written. Blanks are written only when something follows them.
struct RecordText {
  std::string bytes;
  int pending = 0;

  void skip(int columns) { pending += columns; }
  void put(std::string_view text) {
    bytes.append(static_cast<std::size_t>(pending), ' ');
    pending = 0;
    bytes.append(text);
  }
  void clear() {
    bytes.clear();
    pending = 0;
  }
};

// Right-justifies text in width columns, or writes width asterisks when the
// text does not fit.
void put_justified(RecordText& record, int width, std::string_view text);

void put_integer(RecordText& record, int width, std::int32_t value);
void put_fixed(RecordText& record, int width, int decimals, float value);
void put_exponent(RecordText& record, int width, int decimals, float value);
void put_cell(RecordText& record, int width, const Cell& cell);

}  // namespace recio
