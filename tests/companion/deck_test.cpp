/*
 * Checks the text form of a torsion deck in both directions, and two numbers that size its band
 * store. One square with its centre, held as text and as a Deck with node numbers from zero,
 * serves the reading, writing and bandwidth tests, so both forms must go on describing the same
 * mesh. Reading is tried on layouts that must give that square and on faulty texts whose refusal
 * must match in full. Writing is compared as exact text, then read back at 32-bit precision.
 */
#include "companion/decks/torsion_deck.h"

#include <gtest/gtest.h>

#include "companion/error.h"

namespace companion {
namespace {

// The 10 mm square with its centre: corners 1-4, centre 5, four triangles.
const char* const kSquare =
    "5 4\n"
    "0. 10. 10. 0. 5.\n"
    "0. 0. 10. 10. 5.\n"
    "1 2 5 2 3 5 3 4 5 4 1 5\n"
    "4\n"
    "1 2 3 4\n";

// The mesh of kSquare with each node number one lower, because a Deck counts from zero: the text's
// triangle 4 1 5 is {3, 0, 4} here. The order of nodes, triangles and contour shows in the text
// the writing test expects.
Deck square_deck() {
  Deck d;
  d.nodes = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}};
  d.triangles = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};
  d.contour = {0, 1, 2, 3};
  return d;
}

Deck read_text(const std::string& text) { return read_deck_text(text); }

struct LayoutCase {
  const char* name;
  const char* text;
};

// A case carries no expected deck: each layout must give square_deck(), so a new one has to
// describe that same square.
class DeckLayout : public ::testing::TestWithParam<LayoutCase> {};

// The solver's reading rules: a group may run over several lines, values may
// be separated by commas, CR LF reads as LF, the rest of a group's last line
// is ignored, r*c repeats a value.
TEST_P(DeckLayout, reads_as_the_square_with_its_centre) {
  EXPECT_EQ(read_text(GetParam().text), square_deck());
}

// In repeat_counts, "0 2*10 0 5" gives 0 10 10 0 5. In rest_of_line_ignored each group is already
// full when its extra number comes; were the 99 kept, it would become the first Y coordinate and
// shift what follows.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DeckLayout,
    ::testing::Values(
        LayoutCase{"as_written", kSquare},
        LayoutCase{"triangles_one_per_line",
                   "5 4\n0 10 10 0 5\n0 0 10 10 5\n1 2 5\n2 3 5\n3 4 5\n4 1 5\n4\n1 2 3 4\n"},
        LayoutCase{"commas_and_crlf",
                   "5,4\r\n0.,10.,10.,0.,5.\r\n0,0,10,10,5\r\n1,2,5,2,3,5,3,4,5,4,1,5\r\n4\r\n1,2,3,4\r\n"},
        LayoutCase{"rest_of_line_ignored",
                   "5 4 99\n0 10 10 0 5 7\n0 0 10 10 5 7\n1 2 5 2 3 5 3 4 5 4 1 5 9\n4 8\n1 2 3 4 5\n"},
        LayoutCase{"repeat_counts", "5 4\n0 2*10 0 5\n2*0 2*10 5\n1 2 5 2 3 5 3 4 5 4 1 5\n4\n1 2 3 4\n"},
        LayoutCase{"last_line_without_lf",
                   "5 4\n0 10 10 0 5\n0 0 10 10 5\n1 2 5 2 3 5 3 4 5 4 1 5\n4\n1 2 3 4"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  const char* text;
  const char* message;
};

class DeckRefusal : public ::testing::TestWithParam<BadCase> {};

TEST_P(DeckRefusal, names_the_line_and_the_item) {
  try {
    read_text(GetParam().text);
    FAIL() << "read without error";
  } catch (const Refusal& e) {
    // The whole message is compared, so wording, line number and quoted item are all fixed by the
    // case.
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, DeckRefusal,
    ::testing::Values(
        BadCase{"empty", "", "VORLP1.DAT: the file ends in the counts NNODE NTRI (line 1)"},
        BadCase{"zero_nodes", "0 4\n", "VORLP1.DAT line 1: NNODE is 0, must be at least 1"},
        BadCase{"negative_triangles", "5 -1\n", "VORLP1.DAT line 1: NTRI is -1, must be at least 1"},
        BadCase{"hostile_count", "2000000000 1\n",
                "VORLP1.DAT line 1: NNODE is 2000000000, far beyond any deck (limit 1000000)"},
        BadCase{"letter_in_y", "5 4\n0 10 x 0 5\n",
                "VORLP1.DAT line 2: the Y coordinates of the 5 nodes: a value is not a number (\"x\")"},
        BadCase{"z_group_short", "5 4\n0 10 10 0 5\n0 0 10 10\n",
                "VORLP1.DAT: the file ends in the Z coordinates of the 5 nodes"},
        BadCase{
            "real_node_number", "5 4\n0 10 10 0 5\n0 0 10 10 5\n1 2 5\n2 3 5.\n",
            "VORLP1.DAT line 5: the node numbers of the 4 triangles: a value is not a whole number (\"5.\")"},
        BadCase{"node_out_of_range", "5 4\n0 10 10 0 5\n0 0 10 10 5\n1 2 5 2 3 5 3 4 6 4 1 5\n4\n1 2 3 4\n",
                "VORLP1.DAT line 4: triangle 3: node 6 is outside 1..5"},
        // One triangle a line: triangle 3 stands on line 6.
        BadCase{"node_out_of_range_on_its_own_line",
                "5 4\n0 10 10 0 5\n0 0 10 10 5\n1 2 5\n2 3 5\n3 4 6\n4 1 5\n4\n1 2 3 4\n",
                "VORLP1.DAT line 6: triangle 3: node 6 is outside 1..5"},
        BadCase{"node_beyond_16_bits", "5 4\n0 10 10 0 5\n0 0 10 10 5\n1 2 5 2 3 5 3 4 40000 4 1 5\n",
                "VORLP1.DAT line 4: the node numbers of the 4 triangles: a whole number is out of range "
                "(\"40000\")"},
        BadCase{"contour_out_of_range",
                "5 4\n0 10 10 0 5\n0 0 10 10 5\n1 2 5 2 3 5 3 4 5 4 1 5\n4\n1 2 0 4\n",
                "VORLP1.DAT line 6: contour entry 3: node 0 is outside 1..5"},
        BadCase{"contour_missing", "5 4\n0 10 10 0 5\n0 0 10 10 5\n1 2 5 2 3 5 3 4 5 4 1 5\n4\n",
                "VORLP1.DAT: the file ends in the 4 contour node numbers"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeckWriting, writes_each_group_on_new_lines_with_node_numbers_from_one) {
  EXPECT_EQ(deck_text(square_deck()), "5 4\n0 10 10 0 5\n0 0 10 10 5\n1 2 5 2 3 5 3 4 5 4 1 5\n4\n1 2 3 4\n");
}

// Nine values of a group run over two lines; the reader must still take them
// as one group. Coordinates are written as the shortest text of their 32-bit
// value: 0.1 becomes "0.1", not 0.100000001490116.
TEST(DeckWriting, long_groups_wrap_and_read_back_to_the_same_32_bit_values) {
  Deck d;
  for (int i = 0; i < 9; ++i) d.nodes.push_back({0.1 * i, -1.0 / 3.0 * i});
  for (int i = 0; i + 2 < 9; ++i) d.triangles.push_back({i, i + 1, i + 2});
  // The contour runs backwards, 8 down to 0, so a reader or writer that sorted it would fail.
  for (int i = 0; i < 9; ++i) d.contour.push_back(8 - i);
  const std::string text = deck_text(d);
  // Eight values fill a line and 0.8 starts the next. In 64 bits 0.1 * 3 is 0.30000000000000004,
  // so "0.3" appears only if the value is cut to 32 bits before it is written.
  EXPECT_NE(text.find("\n0 0.1 0.2 0.3 0.4 0.5 0.6 0.7\n0.8\n"), std::string::npos) << text;
  // Thirds have no exact 32-bit value, so the text cannot return the doubles in d; the expected
  // deck is rounded the same way first.
  EXPECT_EQ(read_text(text), rounded_to_solver_precision(d));
}

struct BandCase {
  int nnode, jh;
  // The subtracted term is the corner where the last JH rows would run past column N. For 5 and 4:
  // 5 * 5 - 4 * 5 / 2 = 15, the full upper triangle 5 + 4 + 3 + 2 + 1.
  long mm;  // N (JH+1) - JH (JH+1)/2, worked by hand
};

TEST(DeckBand, store_size_by_the_band_formula) {
  for (const BandCase c : {BandCase{5, 4, 15}, BandCase{500, 111, 49784}, BandCase{200, 30, 5735},
                           BandCase{100, 60, 4270}, BandCase{500, 9, 4955}}) {
    EXPECT_EQ(band_store_size(c.nnode, c.jh), c.mm) << c.nnode << " " << c.jh;
  }
}

TEST(DeckBand, half_bandwidth_is_the_widest_triangle_and_at_least_one) {
  EXPECT_EQ(half_bandwidth(square_deck()), 4);  // triangle 4 1 5: 5 - 1
  Deck one;
  one.nodes = {{0, 0}, {1, 0}, {0, 1}};
  one.triangles = {{0, 0, 0}};  // degenerate on purpose: difference 0
  // Without the lower bound the result would be 0, a band of the diagonal alone.
  EXPECT_EQ(half_bandwidth(one), 1);
}

}  // namespace
}  // namespace companion
