// The one kind of failure the stages report: input that cannot be used, with
// a message that names the file, the place and what is wrong. Only main turns
// it into an exit status.
#pragma once
#include <stdexcept>

namespace section_results {

struct InputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace section_results
