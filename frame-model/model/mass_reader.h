// The masses at joints of a model file, for its vibration modes:
//   [[masses]]
//   joint = "top"
//   m = 250.0      # mass, moving with the joint's translations
#pragma once
#include <map>
#include <string>

#include "frame-model/model/toml_values.h"

namespace frame_model {

// Reads [[masses]] into `model`. Refuses (Refusal, with the line) an entry
// that is not a table, an unknown key, a joint that is not defined, and a
// mass that is missing, negative or not a number.
void read_masses(const TomlValues& values, const toml::table& root, const std::map<std::string, int>& joints,
                 Model& model);

}  // namespace frame_model
