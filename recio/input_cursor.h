// The read position in the bytes of one input unit: a bounded window over
// the input, the line and column of the position, and the rules of lines.
#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>

#include "recio/listin.h"

namespace recio {

// Bytes are taken from the source as the reader moves on, so memory stays
// bounded whatever the length of a line, and each byte is looked at a fixed
// number of times.
//
// Lines: LF ends a line; a CR ends the line's data and what follows it up to
// the LF is skipped. Ctrl-Z and NUL bytes at the very end of a file are
// ignored: a run of them is looked ahead over, up to kPaddingLookahead bytes.
// At the console a line that starts with Ctrl-Z ends the input.
class InputCursor {
 public:
  static constexpr int kLineEnd = '\n';
  static constexpr int kEnd = -1;      // end of the input
  static constexpr int kRefused = -2;  // the system refused a read
  static constexpr std::size_t kPaddingLookahead = 64 * 1024;

  InputCursor(LineSource& source, bool console);

  // The byte at the position (0-255), kLineEnd at a CR or LF, kEnd, kRefused.
  int peek() {
    if (!ended_ && pos_ < end_ && is_plain(window_[pos_])) return static_cast<unsigned char>(window_[pos_]);
    return peek_slow();
  }
  // Moves past the byte that peek() gave; past a line end to the start of
  // the next line.
  void advance() {
    if (pos_ < end_ && window_[pos_] != '\r' && window_[pos_] != '\n') {
      ++pos_;
      ++column_;
      return;
    }
    advance_slow();
  }
  // The bytes that peek() and advance() would take one at a time from the
  // position, as long as stop(byte) is false, at most limit of them and
  // those in the window only; the position moves past them.
  template <typename Stop>
  std::string_view take_while(Stop stop, std::size_t limit) {
    if (ended_ || pos_ >= end_) return {};
    const char* from = window_.get() + pos_;
    const std::size_t available = std::min(end_ - pos_, limit);
    std::size_t n = 0;
    while (n < available && is_plain(from[n]) && !stop(from[n])) ++n;
    pos_ += n;
    column_ += static_cast<long>(n);
    return {from, n};
  }
  // Moves past the next line end (or to the end of the input).
  void skip_line();
  // Moves past blanks and tabs.
  void skip_blanks();

  long line() const { return line_; }          // 1 for the first line
  long column() const { return column_ + 1; }  // 1 for a line's first byte
  int os_error() const { return source_.os_error(); }

 private:
  // At least `wanted` bytes from the position in the window, unless the
  // input ends first; false when none is left.
  bool fill(std::size_t wanted) { return (end_ - pos_ >= wanted && end_ > pos_) || refill(wanted); }
  bool refill(std::size_t wanted);
  // A byte that is data wherever it stands: not a line end, nor a Ctrl-Z or
  // NUL byte, which may end the input. The inline peek() and advance() take
  // such bytes; the rest go the whole way.
  static bool is_plain(char c) { return c != '\n' && c != '\r' && c != '\x1a' && c != '\0'; }
  int peek_slow();
  void advance_slow();
  bool padding_to_the_end();
  bool needs_a_look(std::size_t at) const;
  void skip_to_line_feed();

  LineSource& source_;
  bool console_;
  std::unique_ptr<char[]> window_;
  std::size_t pos_ = 0, end_ = 0;
  std::size_t data_until_ = 0;  // bytes before this index are known to be data
  bool source_ended_ = false;
  bool refused_ = false;
  bool ended_ = false;  // end of the input reached for good
  long line_ = 1;
  long column_ = 0;
};

}  // namespace recio
