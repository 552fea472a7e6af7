/*
 * Solves the deck of every load case with frame in this process and measures how far its
 * displacements lie from the engine's. The decks are planned in memory and handed back in the
 * result; nothing is written to disk here. For each case compare() matches the two solutions
 * through the joint numbering, and legacy_line() later turns the figures into one line of text.
 */
#include "frame-model/solve/legacy_check.h"

#include <cmath>
#include <cstdio>

#include "companion/decks/frame_deck.h"
#include "companion/error.h"
#include "frame-model/deck/numbering.h"

namespace frame_model {
namespace {

// The largest |frame − engine| over the unknowns the numbering gives the
// joints, against the largest engine value there.
LegacyCase compare(const Model& model, const Numbering& numbering, const engine::LoadSetResult& set,
                   const companion::DeckSolution& frame) {
  LegacyCase c;
  c.name = set.name;
  c.IER = frame.IER;
  for (std::size_t j = 0; j < model.joints.size(); ++j)
    for (int k = 0; k < 6; ++k) {
      const int code = numbering.joint_codes[j][k];
      // Code 0 means the component has no unknown in the deck, so there is nothing to compare.
      // Other codes count from 1, hence the code - 1 below.
      if (code == 0) continue;
      const double ours = set.joint_u[j][k];
      const double theirs = frame.displacements[static_cast<std::size_t>(code - 1)];
      c.largest_displacement = std::max(c.largest_displacement, std::abs(ours));
      const double difference = std::abs(theirs - ours);
      if (!(difference <= c.largest_difference)) {
        c.largest_difference = difference;
        c.worst = "joint \"" + model.joints[j].name + "\" " + COMPONENT_NAMES[k];
      }
    }
  return c;
}

std::string figure(double v, const char* format) {
  char text[40];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

}  // namespace

LegacyCheck check_against_frame(const SolvedModel& solved, const std::string& model_path,
                                const std::string& deck_dir) {
  LegacyCheck check;
  try {
    check.decks = plan_decks(solved.model, model_path, deck_dir);
  } catch (const companion::Refusal& e) {
    throw companion::Refusal(std::string("--legacy: the deck cannot be written: ") + e.what());
  }
  int input_JH = 0;
  // The codes index frame's displacement vector, so this numbering has to agree with the one the
  // decks were written with.
  const Numbering numbering = choose_numbering(solved.model, input_JH);
  for (std::size_t k = 0; k < solved.model.cases.size(); ++k) {
    // Files come in pairs per case with the deck first. Model cases, deck pairs and solution.cases
    // must share one order, since k indexes all three.
    const std::string& deck = check.decks.files[2 * k].bytes;
    companion::DeckSolution frame;
    try {
      frame = companion::frame_deck_solution(deck);
    } catch (const std::exception& e) {
      throw companion::Refusal("--legacy: frame cannot solve the deck of case \"" +
                               solved.model.cases[k].name + "\": " + e.what());
    }
    check.cases.push_back(compare(solved.model, numbering, solved.solution.cases[k], frame));
  }
  return check;
}

std::string legacy_line(const LegacyCase& c) {
  std::string line =
      "frame (single precision) on the deck of case \"" + c.name + "\": indicator " + std::to_string(c.IER);
  // This test comes first because displacements from a failed solution say nothing about
  // agreement.
  if (c.IER == -1) return line + ": frame could not solve it";
  if (!std::isfinite(c.largest_difference)) return line + ": its displacements are not finite numbers";
  if (c.largest_displacement == 0) return line + "; nothing moves";
  line += "; its displacements are within " + figure(c.relative(), "%.2g") + " of the largest (" +
          figure(c.largest_displacement, "%.6g") + "), the worst at " + c.worst;
  // A relative difference of 3.1e-7 gives -log10 = 6.5, so 6 digits hold. The floor of 1e-16 keeps
  // the logarithm finite when the difference is 0, and then the digits are left out.
  const double digits = std::floor(-std::log10(std::max(c.relative(), 1e-16)));
  if (c.relative() > 0) line += ": " + figure(digits, "%.0f") + " digits hold";
  return line;
}

}  // namespace frame_model
