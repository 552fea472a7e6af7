// The allow-list of geometry scripts: what is accepted and the exact text
// gmsh is then given, and every refusal with its line and word.
#include "companion/geo_script/geo_script.h"

#include <gtest/gtest.h>

#include <string>

namespace companion {
namespace {

// Starts with the quotation mark that closes the refused word, so it reads correctly only behind
// the opening mark that not_allowed_at puts in front. The list of permitted words is part of the
// expected text: when the message changes, this constant must change with it, and the cases built
// on it follow.
const std::string kNotAllowed =
    "\" is not allowed: a geometry script may only use variables, lists, arithmetic, math functions, Point, "
    "Line, Circle, Ellipse, Spline, BSpline, Curve Loop, Plane Surface, Physical groups, Characteristic "
    "Length, MeshSize and For loops";

std::string not_allowed_at(int line, const std::string& word) {
  return "s.geo line " + std::to_string(line) + ": \"" + word + kNotAllowed;
}

// The 10 mm square, as the accepted scripts start.
const std::string kSquare =
    "Point(1) = {0,0,0}; Point(2) = {10,0,0}; Point(3) = {10,10,0}; Point(4) = {0,10,0};\n"
    "Line(1) = {1,2}; Line(2) = {2,3}; Line(3) = {3,4}; Line(4) = {4,1};\n"
    "Curve Loop(1) = {1,2,3,4}; Plane Surface(1) = {1};\n";

// The script and message are std::string because many cases join them from kSquare, repeated() or
// not_allowed_at().
struct Refused {
  const char* name;
  std::string script;
  std::string message;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Refused. It
// makes a failure show the case name instead of the bytes of the struct.
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

// Four groups of cases share this fixture and its one test body: Commands, Bounds, Depth and
// Syntax. A new refusal needs only a new entry in one of them.
class RefusedScript : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedScript, names_the_line_and_the_reason) {
  try {
    check_geo_script(GetParam().script, "s.geo");
    ADD_FAILURE() << "accepted";
  } catch (const GeoScriptError& e) {
    // The whole text is compared, so a script refused for another reason, or on another line,
    // fails as well.
    EXPECT_EQ(e.what(), GetParam().message);
  }
}

// Counts by hand: 1:3e8 runs 300000000 times; {1} doubled 13 times holds
// 8192 values, the 14th doubling 16384 (> 10000); two points in each of 5001
// iterations: the 5000 first define 10000, the first point of the 5001st is
// the 10001st (line 2).
INSTANTIATE_TEST_SUITE_P(
    Commands, RefusedScript,
    ::testing::Values(
        Refused{"a_shell_command", kSquare + "System \"touch owned\";\n", not_allowed_at(4, "System")},
        Refused{"a_file_written", kSquare + "Printf(\"x\") > \"FILE\";\n", not_allowed_at(4, "Printf")},
        Refused{"a_file_appended", "Printf(\"x\") >> \"FILE\";\n", not_allowed_at(1, "Printf")},
        Refused{"a_macro_that_writes", "Macro m\nPrintf(\"x\") > \"FILE\";\nReturn\nCall m;\n",
                not_allowed_at(1, "Macro")},
        Refused{"a_call", "Call m;\n", not_allowed_at(1, "Call")},
        Refused{"another_file_merged", "MergeWithBoundingBox \"other.geo\";\n",
                not_allowed_at(1, "MergeWithBoundingBox")},
        Refused{"another_file_included", "Include \"other.geo\";\n", not_allowed_at(1, "Include")},
        Refused{"the_environment", "h = GetEnv(\"HOME\");\n", not_allowed_at(1, "GetEnv")},
        Refused{"the_file_system", "f = FileExists(\"a\");\n", not_allowed_at(1, "FileExists")},
        Refused{"an_option", "Mesh.Algorithm = 6;\n", not_allowed_at(1, "Mesh")},
        Refused{"another_kernel", "SetFactory(\"OpenCASCADE\");\n", not_allowed_at(1, "SetFactory")},
        Refused{"a_transfinite_curve", kSquare + "Transfinite Curve {1,3} = 2000000;\n",
                not_allowed_at(4, "Transfinite")},
        Refused{"an_exit", "Exit;\n", not_allowed_at(1, "Exit")},
        Refused{"a_test", "If (1)\nEndIf\n", not_allowed_at(1, "If")},
        Refused{"a_word_of_gmsh_read_as_a_value", "t = Cpu;\n",
                "s.geo line 1: \"Cpu\" is not a variable set before this line, nor a word a geometry script "
                "may use"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Bounds, RefusedScript,
    ::testing::Values(
        Refused{"a_loop_of_3e8_steps", "x = 0;\nFor i In {1:3e8}\nx = i;\nEndFor\n",
                "s.geo line 2: the For loop would run 300000000 times; a script may run at most 10000 loop "
                "iterations in all"},
        Refused{"nested_loops_of_100_and_100_run_10100_times", "For i In {1:100}\nFor j In {1:100}\nEndFor\nEndFor\n",
                "s.geo line 2: the For loop would bring the script's loop iterations beyond 10000 in all"},
        Refused{"loop_bounds_from_a_tag", "n = newp;\nFor i In {1:n}\nEndFor\n",
                "s.geo line 2: the bounds of a For loop must be fixed numbers; they may not depend on newp, "
                "newl, ..., the tags gmsh hands out"},
        Refused{"a_loop_that_never_ends", "For (1:3:0)\nEndFor\n",
                "s.geo line 1: the step of the For loop is 0: it would never end"},
        Refused{"a_list_doubled_in_a_loop", "a[] = {1};\nFor (1:20)\na[] += a[];\nEndFor\n",
                "s.geo line 3: the list would hold more than 10000 values"},
        Refused{"a_range_of_1e9_values", "a[] = {1:1e9};\n", "s.geo line 1: the list would hold more than 10000 values"},
        Refused{"an_element_set_far_out", "a[1e9] = 1;\n", "s.geo line 1: the list would hold more than 10000 values"},
        Refused{"an_element_set_at_a_tag", "a[newp] = 1;\n",
                "s.geo line 1: the index into \"a\" must be a fixed whole number from 0"},
        Refused{"10002_points", "For i In {1:5001}\nPoint(2*i) = {i,0,0};\nPoint(2*i+1) = {i,1,0};\nEndFor\n",
                "s.geo line 2: the script would define more than 10000 points, curves and surfaces"}),
    [](const auto& info) { return std::string(info.param.name); });

// Lets a case state its depth or length as a number; 0 times gives an empty text.
std::string repeated(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// The common ending of the nesting refusals: parentheses, signs, braces and loops count against
// one bound of 100, and only the line in front differs between the cases.
const std::string kTooDeep = "parentheses, braces, signs and For loops nested more than 100 deep";

// Depths counted by hand: the value after "=" is one level, each "(", "{"
// or sign in front one more, each For loop one; 150 parentheses once took
// the parser past its stack. 1 followed by 1500 additions is a chain 1501
// levels high, beyond 1000.
INSTANTIATE_TEST_SUITE_P(
    Depth, RefusedScript,
    ::testing::Values(
        Refused{"150_parentheses", "x = " + repeated("(", 150) + "1" + repeated(")", 150) + ";\n",
                "s.geo line 1: " + kTooDeep},
        Refused{"150_signs", "x = 1;\ny = " + repeated("- ", 150) + "1;\n", "s.geo line 2: " + kTooDeep},
        Refused{"150_braces", "a[] = " + repeated("{", 150) + "1" + repeated("}", 150) + ";\n",
                "s.geo line 1: " + kTooDeep},
        Refused{"101_loops_in_each_other", repeated("For (1:1)\n", 101) + repeated("EndFor\n", 101),
                "s.geo line 101: " + kTooDeep},
        Refused{"a_chain_of_1500_additions", "x = 1" + repeated("+1", 1500) + ";\n",
                "s.geo line 1: an expression of more than 1000 operations in a chain"}),
    [](const auto& info) { return std::string(info.param.name); });

// The other side of the Depth refusals: scripts close under the bounds must pass, or a limit set
// too tight would go unnoticed.
TEST(GeoScriptDepth, nesting_and_chains_within_the_bounds_are_accepted) {
  // 98 parentheses around the value: 99 levels; 900 additions: 901 levels.
  EXPECT_NO_THROW(check_geo_script("x = " + repeated("(", 98) + "1" + repeated(")", 98) + ";\n", "s.geo"));
  // A chain has its own bound of 1000, apart from the 100 for nesting; measured against the
  // latter, these 901 levels would be refused.
  EXPECT_NO_THROW(check_geo_script("x = 1" + repeated("+1", 900) + ";\n", "s.geo"));
  // Each loop runs once, so 99 of them inside each other make just 99 iterations, far below 10000,
  // and the depth alone is put to the test.
  EXPECT_NO_THROW(check_geo_script(repeated("For (1:1)\n", 99) + repeated("EndFor\n", 99), "s.geo"));
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, RefusedScript,
    ::testing::Values(
        Refused{"a_brace_left_open", "Point(1) = {0,0,0;\n",
                "s.geo line 1: expected \",\" or \"}\" after the list item instead of \";\""},
        Refused{"a_text_outside_a_group_name", "s = \"abc\";\n",
                "s.geo line 1: a quoted text is allowed only as the name of a physical group"},
        Refused{"a_text_in_single_quotes", "s = 'abc';\n", "s.geo line 1: expected a value instead of \"'\""},
        Refused{"a_byte_beyond_ascii", "x = 1;\ny = 2; \xC3\xA9\n",
                "s.geo line 2: the byte \\xC3 is not allowed in a geometry script (only printable ASCII)"},
        Refused{"a_comment_left_open", "x = 1;\n/* a\ncomment\n", "s.geo line 2: the comment opened here is never closed"},
        Refused{"a_text_left_open", "Physical Surface(\"a) = {1};\n", "s.geo line 1: the quoted text is not closed on its line"},
        Refused{"a_number_beyond_double", "x = 1e999;\n", "s.geo line 1: the number 1e999 is beyond the range of a double"},
        Refused{"a_variable_misspelt", "lc = 1;\nPoint(1) = {0,0,0,lcc};\n",
                "s.geo line 2: \"lcc\" is not a variable set before this line, nor a word a geometry script may use"},
        Refused{"an_endfor_alone", "x = 1;\nEndFor\n", "s.geo line 2: \"EndFor\" closes no For loop"},
        Refused{"a_loop_never_closed", "For (1:2)\nx = 1;\n", "s.geo line 1: the For loop is never closed by \"EndFor\""},
        Refused{"a_language_word_as_a_statement", "Sqrt = 2;\n",
                "s.geo line 1: \"Sqrt\" is a word of the script language and cannot start a statement"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GeoScriptSize, a_script_over_the_byte_limit_is_refused_before_it_is_read) {
  GeoScriptLimits limits;
  // Only the byte limit is lowered; the script is an ordinary assignment, so its size is the one
  // reason left to refuse it.
  limits.bytes = 10;
  // Two checks work together here. The inner catch compares the message and throws the error on;
  // EXPECT_THROW then sees it. Without the second throw it would report that nothing was thrown,
  // and without EXPECT_THROW an accepted script would pass unnoticed.
  EXPECT_THROW(
      {
        try {
          check_geo_script("x = 12345;\n", "s.geo", limits);  // 11 bytes
        } catch (const GeoScriptError& e) {
          // This message has no line number, because the refusal concerns the script as a whole.
          EXPECT_STREQ(e.what(), "s.geo: the script is larger than 10 bytes, the most a geometry script may have");
          throw;
        }
      },
      GeoScriptError);
}

struct Accepted {
  const char* name;
  std::string script;
  std::string text;               // what gmsh is given
  std::vector<int> source_lines;  // the script's line of each of its lines
};

void PrintTo(const Accepted& c, std::ostream* os) { *os << c.name; }

class AcceptedScript : public ::testing::TestWithParam<Accepted> {};

// The text is rebuilt from what was read, not copied: a space stands between tokens, comments are
// gone, .5 becomes 0.5 and 1e1 becomes 10. Variables, loops and newp stay as written and are not
// replaced by their values, so n + 1 is still n + 1 in the text.
TEST_P(AcceptedScript, is_given_to_gmsh_as_its_statements_one_to_a_line) {
  const CheckedGeoScript checked = check_geo_script(GetParam().script, "s.geo");
  EXPECT_EQ(checked.text, GetParam().text);
  // Checked beside the text because a line added or split without its entry would shift the line
  // numbers of later messages from gmsh.
  EXPECT_EQ(checked.source_lines, GetParam().source_lines);
}

// 99 iterations of an outer loop with 100 each of an inner one: 99 + 9900 =
// 9999 loop iterations, within the 10000.
INSTANTIATE_TEST_SUITE_P(
    Geometry, AcceptedScript,
    ::testing::Values(
        Accepted{"comments_dropped_and_numbers_written_back_exactly",
                 "// a square\nlc = .5; /* the size */ Point(1) = {0, 0, 0, lc};\nPoint(2) = {1e1, 0,\n 0};\n",
                 "lc = 0.5 ;\nPoint ( 1 ) = { 0 , 0 , 0 , lc } ;\nPoint ( 2 ) = { 10 , 0 , 0 } ;\n", {2, 2, 3}},
        Accepted{"a_loop_body_on_the_header_line_gets_lines_of_its_own",
                 "n = 1; For i In {1:3} n *= 2;\nEndFor\n",
                 "n = 1 ;\nFor i In { 1 : 3 }\nn *= 2 ;\nEndFor\n", {1, 1, 1, 2}},
        Accepted{"loops_just_within_the_iteration_limit",
                 "For i In {1:99}\nFor j In {1:100}\nEndFor\nEndFor\n",
                 "For i In { 1 : 99 }\nFor j In { 1 : 100 }\nEndFor\nEndFor\n", {1, 2, 3, 4}},
        Accepted{"loop_bounds_from_variables_and_tags_inside",
                 "n = 3;\nFor (1:n+1)\np = newp; Point(p) = {Sqrt[p], Cos(Pi), 0};\nEndFor\n",
                 "n = 3 ;\nFor ( 1 : n + 1 )\np = newp ;\nPoint ( p ) = { Sqrt [ p ] , Cos ( Pi ) , 0 } ;\nEndFor\n",
                 {1, 2, 3, 3, 4}},
        Accepted{"lists_ranges_sizes_and_elements",
                 "a[] = {1:4}; b[] = {a[], -a[]}; c = #b[] + a[2]; a[] += {5}; a[0] = 7; a[] -= {7};\n",
                 "a [ ] = { 1 : 4 } ;\nb [ ] = { a [ ] , - a [ ] } ;\nc = # b [ ] + a [ 2 ] ;\n"
                 "a [ ] += { 5 } ;\na [ 0 ] = 7 ;\na [ ] -= { 7 } ;\n",
                 {1, 1, 1, 1, 1, 1}},
        Accepted{"curves_loops_surfaces_groups_and_sizes",
                 "Circle(5) = {1,2,3}; Ellipse(6) = {1,2,3,4}; Spline(7) = {1:4}; BSpline(8) = {1,2,3};\n"
                 "Line Loop(1) = {5,6}; Physical Surface(\"web\", 3) = {1}; Physical Curve(2) += {5};\n"
                 "Characteristic Length {1, 2} = 0.5; MeshSize {3} = 1;\n",
                 "Circle ( 5 ) = { 1 , 2 , 3 } ;\nEllipse ( 6 ) = { 1 , 2 , 3 , 4 } ;\nSpline ( 7 ) = { 1 : 4 } ;\n"
                 "BSpline ( 8 ) = { 1 , 2 , 3 } ;\nLine Loop ( 1 ) = { 5 , 6 } ;\n"
                 "Physical Surface ( \"web\" , 3 ) = { 1 } ;\nPhysical Curve ( 2 ) += { 5 } ;\n"
                 "Characteristic Length { 1 , 2 } = 0.5 ;\nMeshSize { 3 } = 1 ;\n",
                 {1, 1, 1, 1, 2, 2, 2, 3, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows a message back to the user's script: gmsh counts lines in the text it was given, and
// source_lines turns that count into a line of the script.
TEST(GeoScriptMessages, a_message_of_gmsh_names_the_users_file_and_line) {
  CheckedGeoScript checked;
  checked.source_lines = {1, 1, 4};
  EXPECT_EQ(about_script("'/proc/self/fd/7', line 3: Unknown point 5", "/proc/self/fd/7", checked, "L.geo"),
            "L.geo line 4: Unknown point 5");
  // A message that names neither the path nor a line must come back unchanged; the 106 in it is an
  // edge number and must not be taken for a line.
  EXPECT_EQ(about_script("Unable to recover the edge 106", "/proc/self/fd/7", checked, "L.geo"),
            "Unable to recover the edge 106");
}

}  // namespace
}  // namespace companion
