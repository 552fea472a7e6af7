// The one JSON convention of the companion programs' files: keys come out in
// the order the writer adds them (the order a reader of the file expects:
// the figures first, the tables after), one spelling per concept in
// snake_case with the unit as a suffix where there is one (torque_Nm,
// area_mm2). Keys that scripts read are contracts and stay as they are:
// "indicator" for frame-model's results, "solver_indicator" for
// section-results' (each documented beside its writer); a new key repeats
// none of them under another name.
#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace companion {

using Json = nlohmann::ordered_json;

// The document's text, indented by `indent` spaces per level, with a line
// end at the end. Bytes that are not UTF-8 (in a name) are replaced.
std::string json_text(const Json& document, int indent = 2);

}  // namespace companion
