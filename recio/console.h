// The console unit: records with carriage control and lazy line ends on the
// console's output stream, and lines read from its input stream.
#pragma once
#include <initializer_list>
#include <istream>
#include <string>
#include <vector>

#include "recio/listin.h"
#include "recio/runtime.h"

namespace recio {

// The lines typed at the console, handed over at most one line at a time so
// that a read never waits for more than the line it needs.
class StreamLines : public LineSource {
 public:
  explicit StreamLines(std::istream& in) : in_(in) {}
  std::ptrdiff_t read(char* buffer, std::size_t size) override;

 private:
  std::istream& in_;
};

struct Runtime::ConsoleState {
  explicit ConsoleState(Console& c) : console(c), lines(c.in) {}

  // One console record (CP866): the line still open is ended first; the
  // first character is carriage control, not displayed.
  void record(std::string_view bytes);
  // Ends the open line, if any; true when one was open.
  bool end_line();
  // Text written as it is (ASCII messages and line ends).
  void write(std::string_view bytes);
  // Writes what is buffered; false once the console has refused output.
  bool flush();

  Console& console;
  bool line_open = false;
  int os_error = 0;  // errno of the first refused console output
  StreamLines lines;
  ListReader reader{lines, true};
};

// The records of one free-format output statement: a leading blank, strings
// as they are, the first integer of a record in 11 columns and each further
// one in 12, at most 79 columns after the leading blank.
std::vector<std::string> list_records(std::initializer_list<ListItem> items);

}  // namespace recio
