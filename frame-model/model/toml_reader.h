// The model file reader: with toml_values.* and case_reader.*, the one place
// that speaks to the TOML library.
#pragma once
#include <string>

#include "frame-model/model/model.h"

namespace frame_model {

// Reads and checks the model file. Refuses (Refusal), with
// "PATH:LINE: item: fault", a file that cannot be read, text beyond the
// bounds of model_text_bounds.h (before the TOML library sees it), a TOML
// syntax error, an unknown or missing key, a value of the wrong kind or range
// (a negative density or spring, a spring on a held component, a load
// position beyond its member, a settlement of a component no support
// holds), a name that is used twice, a reference to a joint, section,
// material, member or case that is not defined, and a section given by a
// shape that section_reader.h refuses.
Model read_model(const std::string& path);

// The same for model text already in memory; `path` names it in messages.
Model read_model_text(const std::string& path, const std::string& text);

}  // namespace frame_model
