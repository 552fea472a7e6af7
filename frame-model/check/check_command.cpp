/*
 * Offers the check subcommand and turns its findings into an exit status. run_check picks one of
 * two paths by the file's name: a deck is read and checked directly, while a model is first
 * planned into decks, one per case, each checked the same way. Both paths end in print_check,
 * whose fault counts add up to the status.
 */
#include <CLI/CLI.hpp>

#include <iostream>

#include "frame-model/check/deck_check.h"
#include "frame-model/check/plausibility.h"
#include "frame-model/commands.h"
#include "frame-model/deck/deck_job.h"
#include "frame-model/model/toml_reader.h"
#include "recio/cp866.h"

namespace frame_model {
namespace {

int print_check(const CheckReport& report) {
  for (const std::string& line : report.lines) std::cout << recio::cp866_to_utf8(line) << "\n";
  return report.faults;
}

// A model: the deck of each case as "deck" would write it, checked, after
// the model's plausibility warnings.
int check_model(const std::string& model_path) {
  const Model model = read_model(model_path);
  const DeckPlan plan = plan_decks(model, model_path, ".");
  const std::vector<Warning> warnings = model_warnings(model);
  for (const Warning& w : warnings) std::cout << "warning: " << w.text << "\n";
  int faults = 0;
  for (std::size_t k = 0; k < model.cases.size(); ++k) {
    if (model.cases.size() > 1) std::cout << "case " << model.cases[k].name << ":\n";
    // The plan holds two files per case with the deck first, so the second case (k = 1) has its
    // deck at index 2.
    const companion::Output& deck = plan.files[2 * k];
    faults += print_check(check_deck(companion::read_frame_deck_text(deck.path.string(), deck.bytes)));
  }
  if (!warnings.empty())
    std::cout
        << warnings.size()
        << " plausibility warning(s), above: the model may not be the one meant (they refuse nothing)\n";
  return faults;
}

}  // namespace

CLI::App* setup_check(CLI::App& app, CheckOptions& o) {
  CLI::App* check = app.add_subcommand(
      "check",
      "Check any frame deck without running it, or the decks of a model (MODEL.toml) with the model's "
      "plausibility warnings (exit 1 on a fault)");
  check->add_option("DECK", o.deck_path, "the deck (VORLP0.DAT), or a model file ending in .toml")
      ->required();
  return check;
}

int run_check(const CheckOptions& o) {
  // A name of just ".toml" is five characters long and counts as a deck.
  const bool model = o.deck_path.size() > 5 && o.deck_path.ends_with(".toml");
  const int faults =
      model ? check_model(o.deck_path) : print_check(check_deck(companion::read_frame_deck(o.deck_path)));
  // On POSIX an exit status keeps only its low eight bits, so 256 faults returned as a count would
  // read as success.
  return faults == 0 ? 0 : 1;
}

}  // namespace frame_model
