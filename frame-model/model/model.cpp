/*
 * Small helpers of the model's plain values: message prefixes, release names and two tests on
 * supports and member loads.
 */
#include "frame-model/model/model.h"

#include <algorithm>
#include <cmath>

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

bool Support::has_springs() const {
  return std::any_of(spring.begin(), spring.end(), [](double k) { return k != 0.0; });
}

bool MemberLoad::whole_and_uniform(double length) const {
  // Relative to the member: a length of 4 allows 4e-9 at either end. A w_end counts as uniform
  // only when it equals w exactly.
  const double slack = 1e-9 * length;
  return std::abs(from) <= slack && (!to || std::abs(*to - length) <= slack) && (!w_end || *w_end == w);
}

}  // namespace frame_model
