/*
 * Writes JSON piece by piece into a buffer that is handed to the sink as it fills. A stack of
 * levels records for every open object or array whether it is inline and how many members it has,
 * and before_value() derives commas, line breaks and indentation from that. Calls must nest
 * properly, with key() before each value in an object, and finish() must come last, since it
 * delivers what is still buffered.
 */
#include "frame-model/solve/json_stream.h"

#include <algorithm>
#include <charconv>

#include "companion/json.h"

namespace frame_model {
namespace {

// The size is tested when an object or array closes, so the buffer can grow past this in between.
constexpr std::size_t FLUSH_BYTES = 1 << 16;

void append_number(std::string& out, double v) {
  char text[32];
  char* end = std::to_chars(text, text + sizeof text, v).ptr;
  bool whole = true;
  // Text with a point or exponent already reads as a double: 0.5 and 1e+22 stay as they are, while
  // 3 becomes 3.0.
  for (const char* c = text; c < end; ++c)
    if (*c == '.' || *c == 'e' || *c == 'n' || *c == 'i') whole = false;
  out.append(text, end);
  if (whole) out += ".0";
}

// Printable ASCII without a quote or backslash goes as it is (every key
// and most names); anything else through the companion's JSON writer.
void append_string(std::string& out, std::string_view text) {
  // Bytes above 0x7f fail this test whether char is signed or not, so UTF-8 text goes to the
  // library writer, which replaces invalid sequences instead of throwing.
  const bool plain = std::all_of(text.begin(), text.end(),
                                 [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
  if (!plain) {
    out += companion::Json(std::string(text)).dump(-1, ' ', false, companion::Json::error_handler_t::replace);
    return;
  }
  out += '"';
  out += text;
  out += '"';
}

}  // namespace

std::string json_number(double v) {
  std::string text;
  append_number(text, v);
  return text;
}

JsonStream::JsonStream(Sink sink, int depth, int earlier) : sink_(std::move(sink)) {
  // depth must be at least 1. With depth 2 and earlier 3, the first key is preceded by a comma, a
  // line break and four spaces.
  levels_.assign(static_cast<std::size_t>(depth), Level{true, false, 1});
  levels_.back().count = earlier;
}

void JsonStream::raw(std::string_view text, int count) {
  // Buffered text has to reach the sink first to keep the order. No separator is added, so the
  // fragment must bring its own leading comma and line break.
  sink_(buffer_);
  buffer_.clear();
  sink_(text);
  levels_.back().count += count;
}

void JsonStream::line_break() {
  buffer_ += '\n';
  buffer_.append(2 * levels_.size(), ' ');
}

void JsonStream::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  // key() has already counted the pair, so the value after it returns above and adds no second
  // comma.
  if (level.count++ > 0) buffer_ += level.inline_ ? ", " : ",";
  if (!level.inline_) line_break();
}

void JsonStream::flush_if_full() {
  if (buffer_.size() < FLUSH_BYTES) return;
  sink_(buffer_);
  buffer_.clear();
}

void JsonStream::begin_object(bool inline_) {
  before_value();
  buffer_ += '{';
  // Everything inside an inline value is inline too, whatever the caller asks for.
  levels_.push_back({true, inline_ || (!levels_.empty() && levels_.back().inline_), 0});
}

void JsonStream::begin_array(bool inline_) {
  before_value();
  buffer_ += '[';
  levels_.push_back({false, inline_ || (!levels_.empty() && levels_.back().inline_), 0});
}

void JsonStream::end_object() {
  const Level level = levels_.back();
  // Popping first makes the closing brace line up with the parent's indentation; an empty object
  // stays "{}".
  levels_.pop_back();
  if (!level.inline_ && level.count > 0) line_break();
  buffer_ += '}';
  flush_if_full();
}

void JsonStream::end_array() {
  const Level level = levels_.back();
  levels_.pop_back();
  if (!level.inline_ && level.count > 0) line_break();
  buffer_ += ']';
  flush_if_full();
}

JsonStream& JsonStream::key(std::string_view name) {
  before_value();
  append_string(buffer_, name);
  buffer_ += ": ";
  after_key_ = true;
  return *this;
}

void JsonStream::value(double v) {
  before_value();
  append_number(buffer_, v);
}

void JsonStream::value(int v) {
  before_value();
  buffer_ += std::to_string(v);
}

void JsonStream::value(bool v) {
  before_value();
  buffer_ += v ? "true" : "false";
}

void JsonStream::value(std::string_view text) {
  before_value();
  append_string(buffer_, text);
}

void JsonStream::null() {
  before_value();
  buffer_ += "null";
}

void JsonStream::numbers(std::span<const double> values) {
  begin_array(true);
  for (double v : values) value(v);
  end_array();
}

void JsonStream::finish() {
  // A fragment still has open levels here and gets no line end.
  if (levels_.empty()) buffer_ += '\n';
  sink_(buffer_);
  buffer_.clear();
}

}  // namespace frame_model
