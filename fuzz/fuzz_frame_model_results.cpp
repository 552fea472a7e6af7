// frame-model results on an arbitrary map file and report: the text before
// the first NUL byte is the map, the rest the report (also read as a deck).
// A file that does not read is a normal outcome; anything else that
// escapes, or a sanitizer report, is a finding.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "companion/decks/frame_deck.h"
#include "frame-model/results/frame_results.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = bytes.find('\0');
  const std::string map_text = bytes.substr(0, nul);
  const std::string report_text = nul == std::string::npos ? std::string() : bytes.substr(nul + 1);
  try {
    companion::frame_deck_records(report_text);
  } catch (const std::runtime_error&) {}
  try {
    const frame_model::ResultMap map = frame_model::parse_result_map(map_text, "map");
    const frame_model::SolvedReport report = frame_model::read_solved_report(report_text);
    frame_model::compute_frame_results(map, report);
  } catch (const std::runtime_error&) {}
  return 0;
}
