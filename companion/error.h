// The one failure the companion programs report: input or a request refused,
// with a message that names the item and the place ("model.toml:16: member
// \"col1\": joint \"Z\" is not defined"). Stages throw it; only the main
// wrapper (program.h) turns it into "program: message" and exit status 1.
// The message is kept as a message shows it (printable.h): on one line,
// with the control bytes of a name or a file's text as \xNN.
#pragma once
#include <stdexcept>
#include <string>

#include "companion/printable.h"

namespace companion {

class Refusal : public std::runtime_error {
 public:
  explicit Refusal(const std::string& message) : std::runtime_error(printable(message)) {}
};

}  // namespace companion
