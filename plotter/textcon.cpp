// Text-mode console.
#include "plotter/textcon.h"

#include <termios.h>
#include <unistd.h>

#include <istream>
#include <limits>
#include <ostream>

#include "recio/cp866.h"

namespace plotter {

namespace {

// Switches standard input to single keys without echo for one read.
class RawKeyboard {
 public:
  RawKeyboard() {
    if (tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios raw = saved_;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    active_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  }
  ~RawKeyboard() {
    if (active_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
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
std::string TextConsole::read_word() {
  std::string word;
  con_.in >> word;
  if (terminal_) con_.in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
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
  RawKeyboard raw;
  return con_.in.get();
}

std::string TextConsole::take_keys() {
  std::string rest = keys_.substr(next_key_);
  next_key_ = keys_.size();
  return rest;
}

}  // namespace plotter
