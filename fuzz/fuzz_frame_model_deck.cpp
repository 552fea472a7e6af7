// frame-model deck on an arbitrary model file: reading, every check, the
// numbering, the rank test and the texts of every deck and map file, without
// writing them. A refusal is a normal outcome; anything else that escapes,
// or a sanitizer report, is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "companion/error.h"
#include "frame-model/deck/deck_job.h"
#include "frame-model/model/toml_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const frame_model::Model model =
        frame_model::read_model_text("model.toml", std::string(reinterpret_cast<const char*>(data), size));
    frame_model::plan_decks(model, "model.toml", "out");
  } catch (const companion::Refusal&) {}
  return 0;
}
