/*
 * Wraps nlohmann's dump so that invalid UTF-8 does not throw.
 */
#include "companion/json.h"

namespace companion {

std::string json_text(const Json& document, int indent) {
  return document.dump(indent, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace companion
