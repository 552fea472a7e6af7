#include "frame-model/model/model.h"

namespace frame_model {

std::string place(const Model& model, int line) {
  if (model.path.empty()) return "";
  return model.path + (line > 0 ? ":" + std::to_string(line) : "") + ": ";
}

const char* release_name(Release release) {
  switch (release) {
    case Release::none: return "none";
    case Release::start: return "start";
    case Release::end: return "end";
    case Release::both: return "both";
  }
  return "none";
}

}  // namespace frame_model
