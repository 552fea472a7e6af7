// The JSON convention: keys in the order they are written, at every level.
#include <gtest/gtest.h>

#include "companion/json.h"

namespace companion {
namespace {

TEST(JsonConvention, keys_come_out_in_the_order_written_with_a_line_end) {
  Json doc;
  doc["torque_Nm"] = 2.5;
  doc["area_mm2"] = 100;
  doc["table"] = Json::array({{{"node", 1}, {"y", 0.5}}});
  EXPECT_EQ(json_text(doc, 1),
            "{\n \"torque_Nm\": 2.5,\n \"area_mm2\": 100,\n \"table\": [\n  {\n   \"node\": 1,\n"
            "   \"y\": 0.5\n  }\n ]\n}\n");
}

TEST(JsonConvention, bytes_that_are_not_utf8_are_replaced_instead_of_ending_the_run) {
  Json doc;
  doc["name"] = std::string("col\xff");
  EXPECT_EQ(json_text(doc, -1), "{\"name\":\"col\xEF\xBF\xBD\"}\n");
}

}  // namespace
}  // namespace companion
