// Text-mode console.
#include "plotter/textcon.h"

#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <istream>
#include <limits>
#include <ostream>

#include "recio/cp866.h"

namespace plotter {

namespace {

// Switches standard input to single keys without echo for one read.
class RawKeyboard {
 public:
  // If standard input is not a terminal, tcgetattr fails, active_ stays false and the destructor
  // changes nothing.
  RawKeyboard() {
    if (tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios raw = saved_;
    // Without ICANON a byte arrives before Enter is pressed; VMIN 1 with VTIME 0 then makes the
    // read block until one byte is there.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    active_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  }
  ~RawKeyboard() {
    if (active_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  // A copy would restore the saved settings a second time, when it is destroyed.
  RawKeyboard(const RawKeyboard&) = delete;
  RawKeyboard& operator=(const RawKeyboard&) = delete;

 private:
  termios saved_{};
  bool active_ = false;
};

}  // namespace

TextConsole::TextConsole(const recio::Console& con, bool terminal, std::string keys)
    : con_(con), terminal_(terminal), keys_(std::move(keys)) {}

void TextConsole::clear_screen() {
  if (!terminal_) return;
  con_.out << "\x1b[2J\x1b[H";
  con_.out.flush();
}

void TextConsole::print(std::string_view text, std::string_view raw) {
  if (con_.charset == recio::Charset::cp866)
    con_.out << recio::utf8_to_cp866(text);
  else
    con_.out << text;
  con_.out << raw;
  con_.out.flush();
}

// On a terminal the rest of the typed line, its Enter included, is dropped,
// so that a later key wait waits for a new key.
std::string TextConsole::read_word(std::size_t limit) {
  constexpr std::streamsize kDrainLimit = 1 << 20;
  std::istream& in = con_.in;
  std::string word;
  in >> std::ws;
  // With limit 8 a ten-letter word stops after nine characters, and that ninth one marks it as
  // cut.
  for (int c = in.peek(); word.size() <= limit && c != EOF && !std::isspace(c); c = in.peek())
    word += static_cast<char>(in.get());
  const bool cut = word.size() > limit;
  if (cut)
    in.ignore(kDrainLimit, '\n');
  else if (terminal_)
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  // Hitting the end of input can set failbit; only that bit is cleared, so eofbit and badbit still
  // show.
  in.clear(in.rdstate() & ~std::ios::failbit);
  return word;
}

void TextConsole::wait_key() {
  if (next_key_ < keys_.size()) {
    ++next_key_;
    return;
  }
  read_byte();
}

int TextConsole::read_byte() {
  if (!terminal_) return con_.in.get();
  // The guard is destroyed after get() has returned, so the old terminal mode is back before the
  // caller continues.
  RawKeyboard raw;
  return con_.in.get();
}

std::string TextConsole::take_keys() {
  // next_key_ never passes keys_.size(), so substr cannot throw, and a second call returns an
  // empty string.
  std::string rest = keys_.substr(next_key_);
  next_key_ = keys_.size();
  return rest;
}

}  // namespace plotter
