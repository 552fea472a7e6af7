// Parsing of the format notation into elements, done once per format.
#include <cctype>
#include <stdexcept>
#include <vector>

#include "recio/cp866.h"
#include "recio/format_elements.h"
#include "recio/vector_room.h"

namespace recio {
namespace {

// Turns a format's text into a flat element list by recursive descent, and fills item lists from
// typed arrays. One cursor moves through the text while parse_list and group call each other for
// nested parentheses, all appending to the same vector, so elements keep the order of the text. A
// parser serves one parse, because the result is moved out of it. Format keeps that list, and
// Items keeps the values which its data elements later consume.
class FormatParser {
 public:
  explicit FormatParser(std::string_view text) : text_(text) {}

  std::vector<Format::Element> parse() {
    skip_blanks();
    expect('(');
    parse_list();
    skip_blanks();
    if (pos_ != text_.size()) fail("text after the closing parenthesis");
    return std::move(elements_);
  }

 private:
  // list := element { [','] element } ')' ; slashes need no commas around them.
  void parse_list() {
    // Set at the start and after a comma or slash, so "(I3/I3)" passes and "(I3I3)" fails.
    // Leading, doubled and trailing commas are accepted.
    bool expect_element = true;
    for (;;) {
      skip_blanks();
      const char c = peek();
      if (c == ')') {
        ++pos_;
        return;
      }
      if (c == ',') {
        ++pos_;
        expect_element = true;
        continue;
      }
      if (c == '/') {
        ++pos_;
        elements_.push_back({.op = Op::record_break});
        expect_element = true;
        continue;
      }
      if (!expect_element) fail("missing comma between elements");
      parse_element();
      expect_element = false;
    }
  }

  void parse_element() {
    // The cast keeps bytes above 127, as in UTF-8 text, from reaching isdigit as negative values,
    // which is undefined.
    const bool has_repeat = std::isdigit(static_cast<unsigned char>(peek()));
    const std::uint32_t repeat = has_repeat ? number() : 1;
    if (has_repeat && repeat == 0) fail("repeat count of 0");
    skip_blanks();
    // Lower-case letters are accepted as well. At the end of the text the character is '\0', which
    // falls to the default case, so an unclosed list ends in an error.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(peek())));
    ++pos_;
    switch (c) {
      case '\'': literal(has_repeat); break;
      case '(': group(repeat); break;
      case 'X': skip(repeat); break;
      case 'I': data(Op::int_field, repeat, false); break;
      case 'F': data(Op::fixed_field, repeat, true); break;
      case 'E': data(Op::exp_field, repeat, true); break;
      case 'A': char_field(repeat); break;
      default: fail("unknown element");
    }
  }

  void literal(bool has_repeat) {
    if (has_repeat) fail("a repeated literal must be written as a group, r('text')");
    std::string utf8;
    for (;;) {
      if (pos_ >= text_.size()) fail("unterminated literal");
      const char c = text_[pos_++];
      if (c == '\'') {
        // A doubled apostrophe stands for one: 'it''s' gives it's. A single one ends the literal.
        if (peek() != '\'') break;
        ++pos_;
      }
      utf8 += c;
    }
    elements_.push_back({.op = Op::literal, .text = utf8_to_cp866(utf8)});
  }

  void group(std::uint32_t repeat) {
    if (++depth_ > kMaxGroupDepth) fail("groups nested too deeply");
    // An index, not a reference, since the nested elements may reallocate the vector. In
    // "(2(I3,X))" the group begins at 0 and ends at 3, and each end stores the other's index; the
    // outermost parentheses add no elements.
    const auto begin = static_cast<std::uint32_t>(elements_.size());
    elements_.push_back({.op = Op::group_begin, .repeat = repeat});
    parse_list();
    const auto end = static_cast<std::uint32_t>(elements_.size());
    elements_.push_back({.op = Op::group_end, .partner = begin});
    elements_[begin].partner = end;
    --depth_;
  }

  // nX: the count written before X is the number of columns.
  void skip(std::uint32_t columns) {
    if (columns > kMaxFieldWidth) fail("skip too wide");
    elements_.push_back({.op = Op::skip, .width = static_cast<std::uint16_t>(columns)});
  }

  void data(Op op, std::uint32_t repeat, bool needs_digits) {
    const std::uint32_t width = field_width();
    std::uint32_t digits = 0;
    if (needs_digits) {
      expect('.');
      if (!std::isdigit(static_cast<unsigned char>(peek()))) fail("missing digit count");
      digits = number();
      // The field writers size their text buffer from this limit. Digits are not compared with the
      // width here: E8.5 parses, and its field is written as asterisks because it needs at least
      // 10 columns.
      if (digits > kMaxFieldWidth) fail("digit count too large");
    }
    elements_.push_back({.op = op,
                         .repeat = repeat,
                         .width = static_cast<std::uint16_t>(width),
                         .digits = static_cast<std::uint16_t>(digits)});
  }

  // Aw, or A alone for the whole 4-byte cell.
  void char_field(std::uint32_t repeat) {
    const std::uint32_t width = std::isdigit(static_cast<unsigned char>(peek())) ? field_width() : 4;
    elements_.push_back({.op = Op::char_field, .repeat = repeat, .width = static_cast<std::uint16_t>(width)});
  }

  std::uint32_t field_width() {
    if (!std::isdigit(static_cast<unsigned char>(peek()))) fail("missing field width");
    const std::uint32_t w = number();
    if (w == 0 || w > kMaxFieldWidth) fail("field width out of range");
    return w;
  }

  std::uint32_t number() {
    std::uint32_t value = 0;
    while (std::isdigit(static_cast<unsigned char>(peek()))) {
      value = value * 10 + static_cast<std::uint32_t>(text_[pos_++] - '0');
      // Checked at every digit, so the value never exceeds 10,000,009 and cannot wrap around 32
      // bits.
      if (value > 1'000'000) fail("number too large");
    }
    return value;
  }

  void skip_blanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  // The '\0' past the end is no digit, blank or element, so callers need no bounds check of their
  // own.
  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  void expect(char c) {
    if (peek() != c) fail(std::string("expected '") + c + "'");
    ++pos_;
  }
  [[noreturn]] void fail(const std::string& why) const {
    throw std::logic_error("format " + std::string(text_) + ": " + why + " at column " +
                           std::to_string(pos_ + 1));
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  std::vector<Format::Element> elements_;
};

}  // namespace

// The parser only views the text, which need not outlive this constructor.
Format::Format(std::string_view text) : elements_(FormatParser(text).parse()) {}
// Defined here, where Element is complete; the header only declares it.
Format::~Format() = default;
Format::Format(const Format&) = default;
Format& Format::operator=(const Format&) = default;

Items& Items::add(std::span<const float> values) {
  make_room(v_, values.size());
  // The argument's type selects the Item constructor and so the kind that is stored.
  for (const float v : values) v_.emplace_back(v);
  return *this;
}
Items& Items::add(std::span<const std::int32_t> values) {
  make_room(v_, values.size());
  for (const std::int32_t v : values) v_.emplace_back(v);
  return *this;
}
Items& Items::add(std::span<const std::int16_t> values) {
  make_room(v_, values.size());
  // Stays a 16-bit item, not widened to the 32-bit kind.
  for (const std::int16_t v : values) v_.emplace_back(v);
  return *this;
}
Items& Items::add(std::span<const Cell> values) {
  make_room(v_, values.size());
  for (const Cell& v : values) v_.emplace_back(v);
  return *this;
}

}  // namespace recio
