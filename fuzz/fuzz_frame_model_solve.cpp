// frame-model solve on an arbitrary model file: reading, the geometry
// checks, the engine, and the whole JSON document with its stations written
// into memory. A refusal is a normal outcome; anything else that escapes, a
// JSON text that does not read back, or a sanitizer report, is a finding.
// Models of more than MEMBERS members are left alone: their solution is
// right but slow under the sanitizers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "companion/error.h"
#include "frame-model/model/toml_reader.h"
#include "frame-model/solve/results_view.h"
#include "frame-model/solve/solve_output.h"

namespace {
constexpr std::size_t MEMBERS = 200;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const frame_model::Model model =
        frame_model::read_model_text("model.toml", std::string(reinterpret_cast<const char*>(data), size));
    if (model.members.size() > MEMBERS) return 0;
    const frame_model::SolvedModel solved = frame_model::solve_model(model, "model.toml");
    const frame_model::StationSource stations(solved);
    const frame_model::ResultMap map = frame_model::result_map_of(model, "model.toml");
    const frame_model::SolveOutput output{
        solved, stations, map, 11, std::nullopt, nullptr, frame_model::stiffest_member(model)};
    std::string text;
    frame_model::write_solve_json(output, [&text](std::string_view bytes) { text += bytes; });
    if (!nlohmann::json::accept(text)) std::abort();
  } catch (const companion::Refusal&) {}
  return 0;
}
