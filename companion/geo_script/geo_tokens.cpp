/*
 * Turns a script's text into tokens in one forward pass. The scanner's routines share the position
 * i_ and the current line line_: run() skips blanks and comments, picks a routine from the next
 * character, and that routine appends one token and moves i_ past it. Refusals are thrown with the
 * value of line_, so it has to advance with every newline passed. Signs are looked up in two fixed
 * tables, with a fallback for other printable characters.
 */
#include "companion/geo_script/geo_tokens.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace companion {
namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Longest first: "+=" before "+".
constexpr std::array<std::string_view, 33> kSigns = {
    "+=", "-=", "*=", "/=", "++", "--", "==", "!=", "<=", ">=", "&&", "||", ";", ",", "(", ")", "[",
    "]",  "{",  "}",  "=",  ":",  "+",  "-",  "*",  "/",  "%",  "^",  "<", ">", "!", "?", "#"};

// Signs of gmsh's language that no accepted statement uses (files,
// structures, strings): kept whole, so that the statement they stand in is
// refused with them.
constexpr std::array<std::string_view, 4> kOtherSigns = {">>", "<<", "::", "..."};

class Scanner {
 public:
  // The script is held as a view and the name by reference, so both must outlive the scanner. The
  // tokens copy their text and depend on neither.
  Scanner(std::string_view s, const std::string& name) : s_(s), name_(name) {}

  std::vector<GeoToken> run() {
    while (skip_blanks_and_comments()) {
      const char c = s_[i_];
      if (is_letter(c))
        word();
      else if (is_digit(c) || (c == '.' && i_ + 1 < s_.size() && is_digit(s_[i_ + 1])))
        number();
      else if (c == '"')
        quoted();
      else
        sign();
    }
    return std::move(tokens_);
  }

 private:
  [[noreturn]] void refuse(const std::string& why) const {
    throw GeoScriptError(name_ + " line " + std::to_string(line_) + ": " + why);
  }

  // False at the end of the script.
  bool skip_blanks_and_comments() {
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == '\n') {
        // A "//" comment stops before its newline, so the line it ends is counted here.
        ++line_;
        ++i_;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f') {
        ++i_;
      } else if (s_.substr(i_, 2) == "//") {
        while (i_ < s_.size() && s_[i_] != '\n') ++i_;
      } else if (s_.substr(i_, 2) == "/*") {
        block_comment();
      } else {
        return true;
      }
    }
    return false;
  }

  void block_comment() {
    const int opened = line_;
    for (i_ += 2; i_ < s_.size(); ++i_) {
      if (s_[i_] == '\n') ++line_;
      if (s_.substr(i_, 2) == "*/") {
        i_ += 2;
        return;
      }
    }
    // By now line_ has counted on to the end of the script; the message should name the line of
    // the opening.
    line_ = opened;
    refuse("the comment opened here is never closed");
  }

  void push(GeoToken::Kind kind, std::string text, double value = 0.0) {
    tokens_.push_back({kind, std::move(text), value, line_});
  }

  void push_sign(std::string_view sign) {
    push(GeoToken::Kind::sign, std::string(sign));
    i_ += sign.size();
  }

  void word() {
    const std::size_t start = i_;
    while (i_ < s_.size() && (is_letter(s_[i_]) || is_digit(s_[i_]))) ++i_;
    push(GeoToken::Kind::word, std::string(s_.substr(start, i_ - start)));
  }

  // digits [. digits] [e [+-] digits], or . digits [e ...]
  void number() {
    const std::size_t start = i_;
    while (i_ < s_.size() && is_digit(s_[i_])) ++i_;
    if (i_ < s_.size() && s_[i_] == '.') {
      ++i_;
      while (i_ < s_.size() && is_digit(s_[i_])) ++i_;
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      // Looks ahead without moving i_, because the "e" belongs to the number only when digits
      // follow: "2e-3" is one token, while "2em" gives the number 2 and the word "em".
      std::size_t j = i_ + 1;
      if (j < s_.size() && (s_[j] == '+' || s_[j] == '-')) ++j;
      if (j < s_.size() && is_digit(s_[j])) {
        i_ = j;
        while (i_ < s_.size() && is_digit(s_[i_])) ++i_;
      }
    }
    const std::string text(s_.substr(start, i_ - start));
    double value = 0.0;
    // from_chars ignores the locale, so "." is the decimal point on any machine. A value such as
    // 1e999 comes back as an error in ec.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
      refuse("the number " + text + " is beyond the range of a double");
    push(GeoToken::Kind::number, text, value);
  }

  void quoted() {
    std::size_t j = i_ + 1;
    while (j < s_.size() && s_[j] != '"') {
      const char c = s_[j];
      if (c == '\n') refuse("the quoted text is not closed on its line");
      // The casts matter where char is signed: the byte 0xE9 would otherwise compare as a negative
      // number and not exceed 0x7e.
      if (c == '\\' || c == '\'' || static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
        refuse("a quoted text may hold only printable characters, no backslash or quote");
      ++j;
    }
    if (j == s_.size()) refuse("the quoted text is not closed on its line");
    push(GeoToken::Kind::text, std::string(s_.substr(i_ + 1, j - i_ - 1)));
    i_ = j + 1;
  }

  void sign() {
    // Tried before kSigns, which would split ">>" into two ">" tokens.
    for (std::string_view sign : kOtherSigns)
      if (s_.substr(i_, sign.size()) == sign) return push_sign(sign);
    // The first match wins, so "a+++b" gives "++" and then "+".
    for (std::string_view sign : kSigns)
      if (s_.substr(i_, sign.size()) == sign) return push_sign(sign);
    const unsigned char c = static_cast<unsigned char>(s_[i_]);
    // A printable character in neither table, such as "@", becomes a sign of one character. Only
    // control and non-ASCII bytes reach the refusal below.
    if (c >= 0x21 && c <= 0x7e) return push_sign(s_.substr(i_, 1));
    char code[8];
    std::snprintf(code, sizeof code, "\\x%02X", c);
    refuse(std::string("the byte ") + code + " is not allowed in a geometry script (only printable ASCII)");
  }

  std::string_view s_;
  const std::string& name_;
  std::size_t i_ = 0;
  int line_ = 1;
  std::vector<GeoToken> tokens_;
};

}  // namespace

std::vector<GeoToken> tokenize_geo_script(std::string_view script, const std::string& name) {
  return Scanner(script, name).run();
}

std::string shown(const GeoToken& token) { return "\"" + token.text + "\""; }

}  // namespace companion
