// The text-mode console of the plotter: messages in the console's character
// set, the file name word, and the wait for a key before graphics start (or
// after they end).
#pragma once
#include <string>
#include <string_view>

#include "recio/console_streams.h"

namespace plotter {

class TextConsole {
 public:
  // `keys`: scripted keystrokes; a key wait takes the next one while any is
  // left. `terminal`: the streams are a terminal, so the screen is cleared
  // with control codes and a key is read without waiting for Enter.
  TextConsole(const recio::Console& con, bool terminal, std::string keys);

  void clear_screen();
  // Prints `text` (UTF-8, converted to the console's character set) and then
  // `raw` unchanged (a file name as the user gave it).
  void print(std::string_view text, std::string_view raw = {});
  // One word: leading white space skipped, up to the next white space, at
  // most `limit` characters and one more to show that it is longer; the rest
  // of a longer word and of its line is drained (at most a megabyte, so that
  // an endless input cannot hold the program). Empty at the end of input.
  std::string read_word(std::size_t limit);
  // Waits for one key; the end of input counts as a key.
  void wait_key();
  // The scripted keys not yet used, handed on to the graphics screens.
  std::string take_keys();

 private:
  int read_byte();

  recio::Console con_;
  bool terminal_;
  std::string keys_;
  std::size_t next_key_ = 0;
};

}  // namespace plotter
