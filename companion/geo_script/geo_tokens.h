// The first stage of reading a geometry script: its text split into the
// words, numbers, quoted texts and signs of gmsh's geometry language, the way
// gmsh's own reader splits them, comments left out. Only the characters the
// accepted statements need are taken; anything else is refused with its line.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace companion {

// A script that is refused: the message names the file and the line.
class GeoScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct GeoToken {
  enum class Kind { word, number, text, sign };
  Kind kind = Kind::sign;
  std::string text;    // the word, the sign ("+=", "{"), the quoted text without quotes, the number as written
  double value = 0.0;  // numbers
  int line = 1;

  bool is(std::string_view sign_or_word) const {
    return kind != Kind::number && kind != Kind::text && text == sign_or_word;
  }
};

// Words are letters, digits and '_' not starting with a digit; numbers are
// digits with an optional fraction and exponent (1, 1., .5, 2e-3); quoted
// texts stay on one line and hold no quote or backslash. Any other printable
// character is a sign of its own (">>", "<<", "::" and "..." whole), which
// the parser refuses where it meets it. Refused here: other bytes (control
// characters, non-ASCII), a number beyond the double range, a comment or a
// quoted text left open.
std::vector<GeoToken> tokenize_geo_script(std::string_view script, const std::string& name);

// "\"x\"" for a token in a message; a quoted text keeps its quotes.
std::string shown(const GeoToken& token);

}  // namespace companion
