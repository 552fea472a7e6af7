// frame-model check on an arbitrary deck. An unreadable deck is a normal
// outcome; anything else that escapes, or a sanitizer report, is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "companion/error.h"
#include "frame-model/check/deck_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    frame_model::check_deck(companion::read_frame_deck_text(
        "VORLP0.DAT", std::string(reinterpret_cast<const char*>(data), size)));
  } catch (const companion::Refusal&) {}
  return 0;
}
