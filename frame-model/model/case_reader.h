// The loads of a model file: the load cases (the loads outside [[cases]] as
// the one case "default", or each [[cases]] entry) with their joint loads,
// member loads, point loads on members, settlements and gravity, and the
// [[combinations]] of the cases.
#pragma once
#include <map>
#include <string>

#include "frame-model/model/toml_values.h"

namespace frame_model {

// The names the loads refer to, by position in the model's lists.
struct ModelNames {
  std::map<std::string, int> joints, members;
};

// Reads the cases and the combinations into `model`, whose joints, members
// and supports are read already. Refuses (Refusal, with the line) what
// read_model documents.
void read_load_cases(const TomlValues& values, const toml::table& root, const ModelNames& names,
                     Model& model);

}  // namespace frame_model
