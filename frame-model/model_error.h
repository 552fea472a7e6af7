// An input fault of the model or of a deck, with a message that names the
// item and the place. The outermost layer prints it and ends with exit 1.
#pragma once
#include <stdexcept>
#include <string>

namespace frame_model {

class ModelError : public std::runtime_error {
 public:
  explicit ModelError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace frame_model
