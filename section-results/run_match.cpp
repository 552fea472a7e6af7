/*
 * Decides whether a report was written for a given deck by rebuilding the report's echo of its
 * input from the deck and comparing the text. Counts come first, then the node and triangle
 * tables, the contour and the band figures. The first difference throws a Refusal, so the later
 * checks can take the counts as equal, and a normal return means agreement.
 */
#include "section-results/run_match.h"

#include <string>
#include <vector>

#include "companion/error.h"
#include "recio/cp866.h"

namespace section_results {
namespace {

using recio::Items;

[[noreturn]] void not_this_deck(const std::string& what) {
  throw companion::Refusal("the report is not of this deck: " + what);
}

void check_count(const char* what, int in_report, int in_deck) {
  if (in_report != in_deck)
    not_this_deck(std::string("the report has ") + std::to_string(in_report) + " " + what + ", the deck " +
                  std::to_string(in_deck));
}

// Compares the report's lines of one table with the deck's table written by
// the same format; `group_width` columns hold one item of `per_line`.
void check_table(const std::vector<std::string>& report_lines, const recio::Format& format,
                 const Items& deck_items, int per_line, int group_width, const char* item_name) {
  // Values are compared as printed: coordinates that round to the same printed digits count as
  // equal.
  const std::vector<std::string> deck_lines = recio::format_records(format, deck_items);
  for (std::size_t l = 0; l < deck_lines.size() && l < report_lines.size(); ++l) {
    if (report_lines[l] == deck_lines[l]) continue;
    const std::string& r = report_lines[l];
    const std::string& d = deck_lines[l];
    // The lines are known to differ, so some group differs before both run out and the loop ends.
    // With 5 nodes of 27 columns to a line, a difference in the third group of the second line
    // gives 1 * 5 + 2 + 1 = node 8.
    std::size_t g = 0;
    while (r.compare(g * group_width, group_width, d, g * group_width, group_width) == 0) ++g;
    auto group = [&](const std::string& s) {
      // A line too short to reach this group shows as empty quotes; substr would throw for a start
      // past its end.
      std::string text = g * group_width < s.size() ? s.substr(g * group_width, group_width) : "";
      const std::size_t first = text.find_first_not_of(' ');
      if (first == std::string::npos) return std::string();
      return recio::cp866_to_utf8(text.substr(first, text.find_last_not_of(' ') - first + 1));
    };
    not_this_deck(std::string(item_name) + " " + std::to_string(l * per_line + g + 1) +
                  ": the report shows \"" + group(r) + "\", the deck gives \"" + group(d) + "\"");
  }
  // When one list agrees with the other up to its end, only the lengths tell them apart.
  if (deck_lines.size() != report_lines.size())
    not_this_deck(std::string("the ") + item_name + " lists differ in length");
}

}  // namespace

void check_report_matches_deck(const companion::Deck& deck, const TorsionReport& report) {
  check_count("nodes", report.NNODE, deck.nnode());
  check_count("triangles", report.NTRI, deck.ntri());
  check_count("contour nodes", report.NCONT, deck.ncont());

  Items nodes;
  // Narrowed to float before formatting: the double could round to a different last printed digit.
  for (int i = 0; i < deck.nnode(); ++i)
    nodes.add(i + 1).add(static_cast<float>(deck.nodes[i].y)).add(static_cast<float>(deck.nodes[i].z));
  check_table(report.node_lines, companion::torsion_formats().node_table, nodes, 5, 27, "node");

  Items triangles;
  for (int e = 0; e < deck.ntri(); ++e) {
    triangles.add(e + 1);
    for (int k = 0; k < 3; ++k) triangles.add(static_cast<std::int32_t>(deck.triangles[e][k] + 1));
  }
  check_table(report.element_lines, companion::torsion_formats().element_table, triangles, 8, 19, "triangle");

  Items contour;
  for (int n : deck.contour) contour.add(static_cast<std::int32_t>(n + 1));
  if (recio::format_records(companion::torsion_formats().integers, contour) != report.contour_lines)
    not_this_deck("the contour node lists differ");

  const int JH = companion::half_bandwidth(deck);
  if (report.JH != JH || report.MM != companion::band_store_size(deck.nnode(), JH))
    not_this_deck("the report gives JH = " + std::to_string(report.JH) +
                  ", MM = " + std::to_string(report.MM) + ", the deck " + std::to_string(JH) + ", " +
                  std::to_string(companion::band_store_size(deck.nnode(), JH)));
}

}  // namespace section_results
