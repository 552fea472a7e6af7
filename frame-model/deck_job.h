// frame-model deck: model file -> checks -> numbering -> one deck and map
// file per load case.
#pragma once
#include <ostream>
#include <string>

namespace frame_model {

// Writes DIR/VORLP0.DAT and DIR/frame-model.map.json for a model with one
// load case, DIR/<case>/... for each of several. Prints a summary to out.
// Throws ModelError, and then has written nothing.
void run_deck(const std::string& model_path, const std::string& out_dir, std::ostream& out);

}  // namespace frame_model
