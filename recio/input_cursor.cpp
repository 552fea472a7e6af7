#include "recio/input_cursor.h"

#include <cstring>
#include <memory>

namespace recio {
namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kWindow = kChunk + InputCursor::kPaddingLookahead;
// The console hands over a line at a time and has no padding to look over:
// a small window holds what is typed, and longer lines stream through it.
constexpr std::size_t kConsoleWindow = 4 * 1024;

std::size_t window_size(bool console) { return console ? kConsoleWindow : kWindow; }

bool is_padding(char c) { return c == '\x1a' || c == '\0'; }

}  // namespace

InputCursor::InputCursor(LineSource& source, bool console) : source_(source), console_(console) {}

// fill() when the window holds too few bytes.
bool InputCursor::refill(std::size_t wanted) {
  // Left uninitialised: only the bytes read into it are ever looked at, and
  // only the pages they fill are touched.
  const std::size_t size = window_size(console_);
  if (!window_) window_ = std::make_unique_for_overwrite<char[]>(size);
  while (end_ - pos_ < wanted && !source_ended_ && !refused_) {
    if (end_ == size) {
      std::memmove(window_.get(), window_.get() + pos_, end_ - pos_);
      data_until_ = data_until_ > pos_ ? data_until_ - pos_ : 0;
      end_ -= pos_;
      pos_ = 0;
    }
    const std::ptrdiff_t n = source_.read(window_.get() + end_, size - end_);
    if (n < 0) refused_ = true;
    if (n == 0) source_ended_ = true;
    if (n > 0) end_ += static_cast<std::size_t>(n);
  }
  return end_ > pos_;
}

// From the position (a Ctrl-Z or NUL) only such bytes follow up to the end
// of the input. A run longer than the lookahead counts as data. Offsets from
// the position stay valid when fill() moves the window.
bool InputCursor::padding_to_the_end() {
  std::size_t k = 0;
  for (; k < kPaddingLookahead; ++k) {
    if (pos_ + k == end_) fill(k + 1);
    if (pos_ + k == end_) return !refused_;
    if (!is_padding(window_[pos_ + k])) break;
  }
  data_until_ = pos_ + k;  // the run is data, up to where it was looked at
  return false;
}

int InputCursor::peek_slow() {
  if (ended_) return kEnd;
  if (!fill(1)) {
    if (refused_) return kRefused;
    ended_ = true;
    return kEnd;
  }
  const char c = window_[pos_];
  if (c == '\n' || c == '\r') return kLineEnd;
  if (console_ && column_ == 0 && c == '\x1a') {
    ended_ = true;
    return kEnd;
  }
  if (!console_ && is_padding(c) && pos_ >= data_until_ && padding_to_the_end()) {
    ended_ = true;
    return kEnd;
  }
  return static_cast<unsigned char>(c);
}

void InputCursor::advance_slow() {
  if (!fill(1)) return;
  const char c = window_[pos_++];
  if (c == '\r') skip_to_line_feed();
  if (c == '\r' || c == '\n') {
    ++line_;
    column_ = 0;
  } else {
    ++column_;
  }
}

// The rest of a line after its CR, up to and including the LF.
void InputCursor::skip_to_line_feed() {
  while (fill(1)) {
    const void* lf = std::memchr(window_.get() + pos_, '\n', end_ - pos_);
    if (lf) {
      pos_ = static_cast<std::size_t>(static_cast<const char*>(lf) - window_.get()) + 1;
      return;
    }
    pos_ = end_;
  }
}

// A window's worth at a time: the stretch of blanks and tabs in it.
void InputCursor::skip_blanks() {
  while (!ended_ && fill(1)) {
    const char* from = window_.get() + pos_;
    const std::size_t available = end_ - pos_;
    std::size_t n = 0;
    while (n < available && (from[n] == ' ' || from[n] == '\t')) ++n;
    pos_ += n;
    column_ += static_cast<long>(n);
    if (n < available) return;
  }
}

// A line end, or a Ctrl-Z or NUL byte that may begin the padding at the end
// of a file.
bool InputCursor::needs_a_look(std::size_t at) const {
  const char c = window_[at];
  return c == '\n' || c == '\r' || (!console_ && is_padding(c) && at >= data_until_);
}

void InputCursor::skip_line() {
  for (;;) {
    const int c = peek();
    if (c == kEnd || c == kRefused) return;
    if (c == kLineEnd) {
      advance();
      return;
    }
    // Whole stretches of data at once, up to the next byte that needs a look.
    std::size_t n = 1;
    while (pos_ + n < end_ && !needs_a_look(pos_ + n)) ++n;
    pos_ += n;
    column_ += static_cast<long>(n);
  }
}

}  // namespace recio
