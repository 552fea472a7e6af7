// The engine's refusal of a structure it cannot solve: the message names the
// member, joint, case or component at fault.
#pragma once
#include <stdexcept>
#include <string>

namespace companion::frame_engine {

struct StructureError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace companion::frame_engine
