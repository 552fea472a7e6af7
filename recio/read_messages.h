// The short descriptions of read errors: where the value at fault stands,
// the value as typed, and what was expected there.
#pragma once
#include <string>
#include <string_view>

#include "recio/cp866.h"
#include "recio/listin.h"

namespace recio {

// The unit a read statement ran on.
struct ReadPlace {
  bool console = false;
  bool created_empty = false;  // the file did not exist and was created empty
  std::string_view file_name;
  std::string_view what;  // what the statement reads ("the node count"), may be empty
  int os_error = 0;       // the system's reason of a refused read
};

// The text after "- " for the error `status` (not ok), which begins with the
// plain description `plain` ("invalid real"). One line, in the console's
// character set.
std::string read_error_description(ReadStatus status, std::string_view plain, const ReadFault& fault,
                                   const ReadPlace& place, Charset charset);

// The value as typed, between apostrophes: control bytes as \xNN, letters
// in the console's character set, shortened to its first 32 characters and
// "..." when longer than 40.
std::string shown_value(std::string_view text, bool too_long, Charset charset);

}  // namespace recio
