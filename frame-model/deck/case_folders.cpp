/*
 * Builds the folder name byte by byte; two names can end up the same, which the caller has to
 * check.
 */
#include "frame-model/deck/case_folders.h"

#include "companion/error.h"

namespace frame_model {

std::string case_folder_name(const std::string& case_name) {
  std::string folder;
  bool in_other = false;
  // A letter outside ASCII is several UTF-8 bytes, all in one run: "a é b" becomes "a_b".
  for (unsigned char c : case_name) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.';
    if (kept) {
      folder += static_cast<char>(c);
      in_other = false;
    } else if (!in_other) {
      folder += '_';
      in_other = true;
    }
  }
  // This also catches an empty result, so folder[0] below exists.
  if (folder.find_first_not_of("._") == std::string::npos)
    throw companion::Refusal("case \"" + case_name +
                             "\": the name gives no usable folder name (use letters or digits)");
  if (folder[0] == '.') folder[0] = '_';  // no hidden folder
  return folder;
}

}  // namespace frame_model
