// The bounds on a model's text, checked before the TOML library reads it:
// at most 16 parts in a key or table name, 16 levels of lists and tables,
// 64 MiB. Dots and brackets inside strings and comments are text, not
// structure; a number like 1.5 is no key of two parts that matters.
#include <gtest/gtest.h>

#include <string>

#include "companion/error.h"
#include "frame-model/model/model_text_bounds.h"

namespace frame_model {
namespace {

std::string key_of(int parts, const std::string& part = "k", const std::string& dot = ".") {
  std::string key = part;
  for (int k = 1; k < parts; ++k) key += dot + part;
  return key;
}

std::string refusal_of(const std::string& text) {
  try {
    check_model_text_bounds("m.toml", text);
  } catch (const companion::Refusal& e) {
    return e.what();
  }
  return "accepted";
}

const std::string kTooManyParts = "a key of more than 16 dotted parts; a model's keys have at most 16";
const std::string kTooDeep = "lists and tables nested more than 16 deep; a model nests them at most 16 deep";

struct BoundsCase {
  const char* name;
  std::string text;
  std::string outcome;  // "accepted" or the refusal
};

TEST(ModelTextBounds, keys_and_nesting_beyond_the_bounds_are_refused_with_their_line) {
  const BoundsCase cases[] = {
      {"sixteen_parts", key_of(16) + " = 1\n", "accepted"},
      {"seventeen_parts_on_line_2", "title = \"t\"\n" + key_of(17) + " = 1\n", "m.toml:2: " + kTooManyParts},
      {"seventeen_parts_with_blanks_around_the_dots", key_of(17, "k", " . ") + " = 1\n",
       "m.toml:1: " + kTooManyParts},
      {"seventeen_quoted_parts", key_of(17, "\"a b\"", ".") + " = 1\n", "m.toml:1: " + kTooManyParts},
      {"seventeen_literal_parts", key_of(17, "'x'", ".") + " = 1\n", "m.toml:1: " + kTooManyParts},
      {"table_name_of_seventeen_parts", "[" + key_of(17) + "]\n", "m.toml:1: " + kTooManyParts},
      {"array_table_name_of_seventeen_parts", "\n[[" + key_of(17) + "]]\n", "m.toml:2: " + kTooManyParts},
      {"in_an_inline_table", "x = { " + key_of(17) + " = 1 }\n", "m.toml:1: " + kTooManyParts},
      // Text, not keys: a string, a comment, numbers and dates.
      {"dots_in_a_string", "title = \"" + key_of(40) + "\"\n", "accepted"},
      {"dots_in_a_literal_string", "title = '" + key_of(40) + "'\n", "accepted"},
      {"dots_in_a_comment", "# " + key_of(40) + "\n", "accepted"},
      {"numbers_and_a_date", "F = [1.5, -2.5e3, +0.5, 1_000.25]\nd = 1979-05-27T07:32:00.999\n", "accepted"},
      // An escaped quote does not end the string; the key after it is counted.
      {"escaped_quote_in_a_string", "t = \"x\\\" " + key_of(20) + "\"\n" + key_of(17) + " = 1\n",
       "m.toml:2: " + kTooManyParts},
      // Strings of several lines hold dots and line ends; lines go on being counted.
      {"after_strings_of_several_lines",
       "a = \"\"\"one " + key_of(20) + "\ntwo\\\nthree\"\"\"\"\"\nb = '''x\n" + key_of(20) + "'''\n" +
           key_of(17) + " = 1\n",
       "m.toml:6: " + kTooManyParts},
      {"sixteen_levels", "x = " + std::string(16, '[') + std::string(16, ']') + "\n", "accepted"},
      {"seventeen_levels_of_lists", "\nx = " + std::string(17, '[') + std::string(17, ']') + "\n",
       "m.toml:2: " + kTooDeep},
      {"seventeen_levels_of_tables", "x = " + std::string(17, '{'), "m.toml:1: " + kTooDeep},
      {"brackets_in_a_string", "t = \"" + std::string(40, '[') + "\"\n", "accepted"},
      {"brackets_closed_before_the_next", "x = [[1], [2], [3]]\ny = [[4]]\n" + std::string(10, '\n'),
       "accepted"},
  };
  for (const BoundsCase& c : cases) EXPECT_EQ(refusal_of(c.text), c.outcome) << c.name;
}

TEST(ModelTextBounds, a_text_beyond_64_mebibytes_is_refused_by_its_size) {
  EXPECT_EQ(refusal_of(std::string(kModelBytesLimit, '#')), "accepted");
  EXPECT_EQ(refusal_of(std::string(kModelBytesLimit + 1, '#')),
            "m.toml: 67108865 bytes, more than the 67108864 a model file may have");
}

}  // namespace
}  // namespace frame_model
