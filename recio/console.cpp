/*
 * Lays out list output as records and writes records to the console, leaving each line open until
 * a later record or end_line() closes it. The first character of a record built by list_records is
 * the carriage control that record() consumes. Output bytes pass through write(), which converts
 * them for a UTF-8 console, and line_open carries the state from one record to the next.
 */
#include "recio/console.h"

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <string>

namespace recio {
namespace {

constexpr std::size_t kListColumns = 79;

std::string right_justified(std::int32_t value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

class ListRecords {
 public:
  void add_string(std::string_view text) {
    while (!text.empty()) {
      if (room() == 0) new_record();
      const std::size_t n = std::min(room(), text.size());
      records_.back().append(text.substr(0, n));
      text.remove_prefix(n);
    }
  }
  void add_integer(std::int32_t value) {
    // Six integers fill 11 + 5 * 12 = 71 of the 79 columns; a seventh needs 12, finds 8, and opens
    // a new record in 11.
    std::string field = right_justified(value, integers_ == 0 ? 11 : 12);
    if (field.size() > room()) {
      new_record();
      field = right_justified(value, 11);
    }
    records_.back() += field;
    ++integers_;
  }
  std::vector<std::string> take() { return std::move(records_); }

 private:
  // The 1 stands for the leading blank, which size() counts but the 79 columns do not.
  std::size_t room() const { return kListColumns + 1 - records_.back().size(); }
  void new_record() {
    records_.emplace_back(" ");
    integers_ = 0;
  }
  // Starting with one record keeps back() valid and makes an empty item list give one blank
  // record.
  std::vector<std::string> records_{std::string(" ")};
  int integers_ = 0;
};

}  // namespace

std::vector<std::string> list_records(std::initializer_list<ListItem> items) {
  ListRecords records;
  for (const ListItem& item : items) {
    if (const auto* text = std::get_if<std::string_view>(&item))
      records.add_string(utf8_to_cp866(*text));
    else
      records.add_integer(std::get<std::int32_t>(item));
  }
  return records.take();
}

std::ptrdiff_t StreamLines::read(char* buffer, std::size_t size) {
  std::size_t n = 0;
  while (n < size) {
    const int c = in_.get();
    if (c == std::char_traits<char>::eof()) break;
    buffer[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  // Bytes read before a failure are returned first; the stream stays bad, so the next call gives
  // -1.
  if (n == 0 && in_.bad()) return -1;
  return static_cast<std::ptrdiff_t>(n);
}

bool Runtime::ConsoleState::end_line() {
  if (!line_open) return false;
  write("\r\n");
  line_open = false;
  return true;
}

// Carriage control: blank a new line, 0 an empty line first, 1 a new page,
// + over the current line. An empty record shows as an empty line.
void Runtime::ConsoleState::record(std::string_view bytes) {
  const char control = bytes.empty() ? ' ' : bytes[0];
  // Clearing line_open makes end_line() below do nothing, so the text overprints the same line.
  if (control == '+' && line_open) {
    write("\r");
    line_open = false;
  }
  end_line();
  if (control == '0') write("\r\n");
  if (control == '1') write("\f");
  if (!bytes.empty()) write(bytes.substr(1));
  line_open = true;
}

void Runtime::ConsoleState::write(std::string_view bytes) {
  errno = 0;
  if (console.charset == Charset::utf8) {
    const std::string text = cp866_to_utf8(bytes);
    console.out.write(text.data(), static_cast<std::streamsize>(text.size()));
  } else {
    console.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // errno was zeroed before the write, so a value found here does not come from an earlier call;
  // the first nonzero one is kept.
  if (!console.out.good() && os_error == 0) os_error = errno;
}

bool Runtime::ConsoleState::flush() {
  errno = 0;
  console.out.flush();
  if (console.out.good()) return true;
  if (os_error == 0) os_error = errno;
  return false;
}

}  // namespace recio
