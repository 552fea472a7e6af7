// The names of a model's items as a message lists them: "a", "b", "c", or
// none.
#pragma once
#include <string>
#include <vector>

namespace frame_model {

template <typename Named>
std::string names_of(const std::vector<Named>& items) {
  std::string names;
  for (const Named& item : items) names += (names.empty() ? "\"" : ", \"") + item.name + "\"";
  return names.empty() ? "none" : names;
}

}  // namespace frame_model
