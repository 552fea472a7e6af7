// A fault of the solvers' free-format reader (recio) in words, for the
// messages of both deck readers: "a value is not a whole number".
#pragma once
#include <string>

#include "recio/listin.h"

namespace companion {

std::string read_status_words(recio::ReadStatus status);

}  // namespace companion
