/*
 * Builds the one-line text for a failed read from the fault and place passed in, keeping nothing
 * between calls. read_error_description chooses among three layouts: an end of input has no value
 * to show, so it tells what was still needed; a refused read gives its position and the system's
 * reason if there is one; other statuses show the value, its position and what was expected.
 */
#include "recio/read_messages.h"

#include <cstring>

namespace recio {
namespace {

// Both limits count bytes before escaping, so the printed text can be longer: a control byte takes
// four characters.
constexpr std::size_t kShownWhole = 40;
constexpr std::size_t kShownStart = 32;

std::string escaped(std::string_view text, Charset charset) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (const char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    // The unsigned copy matters here: where char is signed, bytes from 0x80 up would be negative
    // and pass as control bytes. Byte 0x1B splits into 1 and 11 and shows as \x1B.
    if (b < 0x20 || b == 0x7f)
      shown.append("\\x").append(1, kHex[b >> 4]).append(1, kHex[b & 15]);
    else if (b >= 0x80 && charset == Charset::utf8)
      shown += cp866_to_utf8(std::string_view(&ch, 1));
    else
      shown += ch;
  }
  return shown;
}

std::string where(const ReadFault& f, const ReadPlace& place) {
  return std::string("at ") + (place.console ? "console " : "") + "line " + std::to_string(f.line) +
         ", column " + std::to_string(f.column);
}

std::string integer_range(Var::Kind kind) {
  return kind == Var::Kind::i16 ? "a whole number from -32768 to 32767 was expected"
                                : "a whole number from -2147483647 to 2147483647 was expected";
}

// Excess length is tested first, so it decides the text whatever the status.
std::string expected(ReadStatus status, const ReadFault& f) {
  if (f.too_long) return "a value has at most " + std::to_string(kMaxValueLength) + " characters";
  switch (status) {
    case ReadStatus::invalid_integer: return "a whole number was expected";
    case ReadStatus::integer_overflow: return integer_range(f.kind);
    case ReadStatus::invalid_real:
    case ReadStatus::quoted_value: return "a number was expected";
    case ReadStatus::real_out_of_range: return "the largest magnitude is about 3.4E38";
    case ReadStatus::zero_repeat: return "a repeat count is 1 or more";
    case ReadStatus::second_star: return "a value has one repeat count";
    default: return "";
  }
}

// Which value the statement still needed.
std::string still_needed(const ReadFault& f, std::string_view what) {
  // needed counts from 0: needed 2 with count 5 gives "value 3 of 5". A count of 0 leaves this
  // text unused.
  const std::string place = "value " + std::to_string(f.needed + 1) + " of " + std::to_string(f.count);
  if (f.count == 0)
    return "still needed: " + (what.empty() ? std::string("one more line") : std::string(what));
  if (what.empty())
    return "still needed: " + (f.count == 1 ? std::string("one value") : place + " of the read statement");
  return "still needed: " + std::string(what) + (f.count > 1 ? ", " + place : "");
}

// Where the input ended: the last line that held anything.
std::string end_place(const ReadFault& f, const ReadPlace& place) {
  if (place.console) return "at the console";
  const long last = f.column > 1 ? f.line : f.line - 1;
  if (last == 0) return "in the empty file";
  return "after line " + std::to_string(last);
}

std::string end_of_file(std::string_view plain, const ReadFault& f, const ReadPlace& place) {
  std::string text(plain);
  if (place.created_empty)
    text.append(": ").append(place.file_name).append(" did not exist and was created empty");
  else
    text.append(" ").append(end_place(f, place));
  return text + " (" + still_needed(f, place.what) + ")";
}

}  // namespace

// too_long forces the dots even on a short text, where substr just takes what there is.
std::string shown_value(std::string_view text, bool too_long, Charset charset) {
  if (!too_long && text.size() <= kShownWhole) return "'" + escaped(text, charset) + "'";
  return "'" + escaped(text.substr(0, kShownStart), charset) + "...'";
}

std::string read_error_description(ReadStatus status, std::string_view plain, const ReadFault& fault,
                                   const ReadPlace& place, Charset charset) {
  if (status == ReadStatus::end_of_file) return end_of_file(plain, fault, place);
  if (status == ReadStatus::read_refused) {
    std::string text = std::string(plain) + " " + where(fault, place);
    if (place.os_error != 0) text.append(" (").append(std::strerror(place.os_error)).append(")");
    return text;
  }
  std::string text = std::string(plain) + " " + shown_value(fault.text, fault.too_long, charset);
  return text + " " + where(fault, place) + " (" + expected(status, fault) + ")";
}

}  // namespace recio
