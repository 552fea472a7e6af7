#include "frame-model/model/model_text_bounds.h"

#include "companion/error.h"

namespace frame_model {
namespace {

bool bare_key_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '+';
}

// One pass over the text. A run of key parts is words or quoted strings
// joined by dots, blanks allowed around a dot; anything else ends it. A
// number like 1.5 reads as a run of two parts, which no bound comes near.
class BoundsScan {
 public:
  BoundsScan(const std::string& path, std::string_view text) : path_(path), text_(text) {}

  void run() {
    while (at_ < text_.size()) step(text_[at_]);
  }

 private:
  void step(char c) {
    if (c == ' ' || c == '\t') return skip(1);
    if (c == '"' || c == '\'') return quoted(c);
    if (bare_key_char(c)) {
      while (at_ < text_.size() && bare_key_char(text_[at_])) ++at_;
      return part();
    }
    if (c == '.' && parts_ > 0 && !after_dot_) {
      after_dot_ = true;
      return skip(1);
    }
    end_of_run();
    if (c == '#') return comment();
    if (c == '\n') ++line_;
    if (c == '[' || c == '{') open();
    if ((c == ']' || c == '}') && depth_ > 0) --depth_;
    skip(1);
  }

  void skip(std::size_t n) { at_ += n; }

  void part() {
    parts_ = after_dot_ ? parts_ + 1 : 1;
    after_dot_ = false;
    if (parts_ > kMaxKeyParts)
      fail("a key of more than " + std::to_string(kMaxKeyParts) +
           " dotted parts; a model's keys have at most " + std::to_string(kMaxKeyParts));
  }

  void end_of_run() {
    parts_ = 0;
    after_dot_ = false;
  }

  void open() {
    if (++depth_ > kMaxNesting)
      fail("lists and tables nested more than " + std::to_string(kMaxNesting) +
           " deep; a model nests them at most " + std::to_string(kMaxNesting) + " deep");
  }

  void comment() {
    while (at_ < text_.size() && text_[at_] != '\n') ++at_;
  }

  // A string is one part of a key. A basic string ("...") has backslash
  // escapes, a literal one ('...') none; tripled quotes make a string of
  // several lines, which may end in up to two more quotes.
  void quoted(char quote) {
    const bool lines = text_.substr(at_, 3) == std::string(3, quote);
    skip(lines ? 3 : 1);
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '\n' && !lines) break;
      if (c == '\n') ++line_;
      if (c == '\\' && quote == '"') {
        const bool line_end = at_ + 1 < text_.size() && text_[at_ + 1] == '\n';
        if (line_end && !lines) break;  // the string is cut there: the library says so
        if (line_end) ++line_;
        skip(2);
        continue;
      }
      if (c == quote && (!lines || text_.substr(at_, 3) == std::string(3, quote))) {
        skip(lines ? 3 : 1);
        for (int extra = 0; lines && extra < 2 && at_ < text_.size() && text_[at_] == quote; ++extra) skip(1);
        break;
      }
      skip(1);
    }
    part();
  }

  [[noreturn]] void fail(const std::string& what) const {
    throw companion::Refusal(path_ + ":" + std::to_string(line_) + ": " + what);
  }

  const std::string& path_;
  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
  int parts_ = 0;  // of the run of key parts so far
  bool after_dot_ = false;
  int depth_ = 0;  // lists and tables open
};

}  // namespace

void check_model_text_bounds(const std::string& path, std::string_view text) {
  if (text.size() > kModelBytesLimit)
    throw companion::Refusal(path + ": " + std::to_string(text.size()) + " bytes, more than the " +
                             std::to_string(kModelBytesLimit) + " a model file may have");
  BoundsScan(path, text).run();
}

}  // namespace frame_model
