// section-results on an arbitrary deck and report: the input is the deck,
// a NUL byte, then the report. A pair the program accepts goes on through
// every stage that indexes arrays with what the files gave: the recovery,
// the summary, the JSON, CSV and VTU writers, the picture layout and the
// colour raster (text widths estimated, so that no font is loaded).
#include <cstdint>
#include <string>
#include <string_view>

#include "companion/error.h"
#include "section-results/colour_raster.h"
#include "section-results/csv_export.h"
#include "section-results/json_export.h"
#include "section-results/picture_layout.h"
#include "section-results/results.h"
#include "section-results/summary.h"
#include "section-results/torsion_run.h"
#include "section-results/vtu_export.h"

using namespace section_results;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  if (split == std::string_view::npos) return 0;
  try {
    const companion::Deck deck = companion::read_deck_text(std::string(input.substr(0, split)));
    if (deck.nnode() > 2000 || deck.ntri() > 2000) return 0;
    const TorsionRun run = make_run(deck, input.substr(split + 1), "VORLP1.RES");
    for (const Loading& loading : {Loading{}, Loading{Loading::Kind::torque, -3.0}}) {
      const SectionResults r = make_results(run, loading);
      summary_text(r, "fuzz");
      results_json(r);
      results_csv(r);
      results_vtu(run.deck, r);
      const PictureLayout l = layout_picture(
          run.deck, r, [](const std::string& text, double size) { return 0.55 * size * text.size(); });
      render_colour_field(l, 0.05);
    }
  } catch (const companion::Refusal&) {}
  return 0;
}
