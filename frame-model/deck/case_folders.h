// The folders of the load cases' decks: one per case when a model has
// several, named after the case.
#pragma once
#include <string>

namespace frame_model {

// A load case's folder name: letters, digits, '-', '_' and '.' kept, every
// other run of characters becomes one '_'. Refused (Refusal) for a name that
// leaves nothing usable ("", ".", "..", only other characters).
std::string case_folder_name(const std::string& case_name);

}  // namespace frame_model
