// The field writers: each turns one item into its field text and places it in
// the record under construction.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "recio/format.h"

namespace recio {

// The record under construction: its bytes and the blanks skipped but not yet
// written. Blanks are written only when something follows them. Fields are
// written in place: the buffer is kept longer than the record, so a writer
// may also scribble on up to kScratch bytes past the end of its field.
class RecordText {
 public:
  static constexpr std::size_t kScratch = 32;

  void skip(int columns) { pending_ += columns; }
  // The pending blanks, then width columns for the caller to fill.
  char* field(std::size_t width) {
    const std::size_t blanks = static_cast<std::size_t>(pending_);
    const std::size_t end = size_ + blanks + width;
    if (end + kScratch > buffer_.size()) buffer_.resize(2 * (end + kScratch));
    char* at = buffer_.data() + size_;
    std::memset(at, ' ', blanks);
    pending_ = 0;
    size_ = end;
    return at + blanks;
  }
  void put(std::string_view text) {
    char* at = field(text.size());
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
  }
  std::string_view bytes() const { return {buffer_.data(), size_}; }
  void clear() {
    size_ = 0;
    pending_ = 0;
  }

 private:
  std::string buffer_;
  std::size_t size_ = 0;
  int pending_ = 0;
};

// Right-justifies text in width columns, or writes width asterisks when the
// text does not fit.
void put_justified(RecordText& record, int width, std::string_view text);

void put_integer(RecordText& record, int width, std::int32_t value);
void put_fixed(RecordText& record, int width, int decimals, float value);
void put_exponent(RecordText& record, int width, int decimals, float value);
void put_cell(RecordText& record, int width, const Cell& cell);

}  // namespace recio
