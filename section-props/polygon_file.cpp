/*
 * Text is split into outlines, each outline is closed and stored as a loop of the section, and the
 * file line of each point is kept beside it so that a later geometry refusal can be said at those
 * lines. read_outlines sorts the lines into outlines and checks their form; read_polygon_text then
 * assigns them to regions in file order, which matters because a hole goes to the region added
 * last. An outline's points and lines are parallel vectors, and at_file_lines depends on that to
 * turn an edge number into a file line.
 */
#include "section-props/polygon_file.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "companion/error.h"
#include "companion/io/whole_file.h"

namespace section_props {
namespace {

using companion::Refusal;
using companion::section_engine::LoopId;
using companion::section_engine::polygon_loop;

// The whole word has to be one finite number: from_chars stops at the first character it cannot
// use, so "12mm" leaves r.ptr short of end, and "inf" parses but fails isfinite. A leading '+' is
// refused too, since from_chars does not take one.
bool parse_number(const std::string& word, double& value) {
  const char* end = word.data() + word.size();
  const auto r = std::from_chars(word.data(), end, value);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(value);
}

// One outline as read: its points and their lines, and whether it is a hole.
struct Outline {
  bool hole = false;
  bool region = false;   // starts with `region NAME`
  std::string material;  // that NAME
  // 0 means no line with content yet. Kept apart from `lines`, which holds point lines and so
  // lacks the header line.
  int first_line = 0;
  std::vector<companion::Point> points;
  std::vector<int> lines;
};

std::vector<Outline> read_outlines(const std::string& text, const std::string& name) {
  // One empty outline from the start keeps outlines.back() valid on the first line.
  std::vector<Outline> outlines(1);
  std::istringstream in(text);
  std::size_t points = 0;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const bool commented = line.find('#') != std::string::npos;
    if (commented) line.erase(line.find('#'));
    std::istringstream words(line);
    std::vector<std::string> items;
    for (std::string w; words >> w;) items.push_back(w);
    const std::string where = name + " line " + std::to_string(number) + ": ";
    if (items.empty()) {
      const Outline& last = outlines.back();
      // An outline is opened only if the last one holds something, so several blank lines in a
      // row, or blank lines at the top, add one or none.
      if (!commented && (!last.points.empty() || last.hole || last.region)) outlines.emplace_back();
      continue;
    }
    Outline& o = outlines.back();
    if (o.first_line == 0) o.first_line = number;
    if (items[0] == "region") {
      if (!o.points.empty() || o.hole || o.region)
        throw Refusal(where + "'region NAME' belongs on the first line of an outline, after a blank line");
      if (items.size() != 2) throw Refusal(where + "expected 'region NAME', the name of the region's material");
      o.region = true;
      o.material = items[1];
      continue;
    }
    if (items.size() == 1 && items[0] == "hole") {
      if (!o.points.empty() || o.hole || o.region)
        throw Refusal(where + "'hole' belongs on the first line of an outline, after a blank line");
      // Leading blank lines open no outline, so a size of 1 means that this is still the first
      // one. read_polygon_text relies on this refusal when it takes regions.back() for a hole.
      if (outlines.size() == 1)
        throw Refusal(where + "the first outline is the section's outer one and cannot be a hole");
      o.hole = true;
      continue;
    }
    if (items.size() != 2)
      throw Refusal(where + "expected two numbers \"Y Z\" (or 'hole' to start a hole), found " +
                    std::to_string(items.size()) + " items");
    companion::Point p;
    if (!parse_number(items[0], p.y)) throw Refusal(where + "Y \"" + items[0] + "\" is not a number");
    if (!parse_number(items[1], p.z)) throw Refusal(where + "Z \"" + items[1] + "\" is not a number");
    // The count runs over all outlines of the file, and the limit is tested before the point is
    // stored.
    if (++points > kMaxPolygonPoints)
      throw Refusal(where + "more than " + std::to_string(kMaxPolygonPoints) + " points, more than this program reads");
    o.points.push_back(p);
    o.lines.push_back(number);
  }
  // A blank line at the end leaves an unused outline, dropped here; a text of blanks and comments
  // loses its only one and is refused below. A header without points stays, so that close_outline
  // refuses it by its line.
  if (outlines.back().points.empty() && !outlines.back().hole && !outlines.back().region) outlines.pop_back();
  if (outlines.empty()) throw Refusal(name + ": no points; the file holds no outline");
  return outlines;
}

// A closing point equal to the first is the same corner; a closed outline
// needs three.
void close_outline(Outline& o, const std::string& name) {
  // The corners (0,0), (10,0), (10,5), (0,5), (0,0) become four points. The equality is exact, and
  // the size test keeps a lone point, which equals itself, from being removed before it is counted
  // in the message.
  if (o.points.size() > 1 && o.points.front() == o.points.back()) {
    o.points.pop_back();
    // Dropped together with its point, or edge numbers would no longer match file lines.
    o.lines.pop_back();
  }
  if (o.points.size() < 3)
    throw Refusal(name + " line " + std::to_string(o.first_line) + ": the outline has " +
                  std::to_string(o.points.size()) + (o.points.size() == 1 ? " point" : " points") +
                  "; a closed outline needs at least three");
}

}  // namespace

PolygonSection read_polygon_text(const std::string& text, const std::string& name) {
  PolygonSection out;
  out.name = name;
  for (Outline& o : read_outlines(text, name)) {
    close_outline(o, name);
    if (!o.hole) {
      if (!out.section.regions.empty() && !o.region)
        throw Refusal(name + " line " + std::to_string(o.first_line) +
                      ": an outline after the first must start with a line 'hole' (the section is one "
                      "piece: the first outline bounds it, the others are its holes) or 'region NAME' (a "
                      "region of another material)");
      const int region = static_cast<int>(out.section.regions.size());
      out.section.regions.push_back({polygon_loop(o.points), {}, o.material});
      // Hole number -1 stands for the region's outer loop; its holes count from 0.
      out.lines[{region, -1}] = o.lines;
      out.region_lines.push_back(o.first_line);
      continue;
    }
    auto& region = out.section.regions.back();
    region.holes.push_back(polygon_loop(o.points));
    out.lines[{static_cast<int>(out.section.regions.size()) - 1, static_cast<int>(region.holes.size()) - 1}] =
        o.lines;
  }
  return out;
}

PolygonSection read_polygon_file(const std::string& path) {
  return read_polygon_text(companion::read_whole_file(path, {}, kMaxPolygonFileBytes), path);
}

// Falls back to the file's name alone when the error names no loop or one that was not read from
// this file.
std::string at_file_lines(const PolygonSection& p, const companion::section_engine::GeometryError& e) {
  if (!e.loop) return p.name + ": " + e.what();
  const auto it = p.lines.find({e.loop->region, e.loop->hole});
  if (it == p.lines.end()) return p.name + ": " + e.what();
  const std::vector<int>& lines = it->second;
  // Edge k starts at point k.
  std::vector<int> named;
  for (int edge : e.edges)
    if (edge >= 0 && edge < static_cast<int>(lines.size())) named.push_back(lines[edge]);
  // A region named without an edge: its first line (its `region NAME`).
  const int region = e.loop->region;
  const bool whole_region = e.loop->hole < 0 && region < static_cast<int>(p.region_lines.size());
  // For a hole this is the line of its first point, not its `hole` line. lines.front() exists
  // because close_outline lets no loop through with fewer than three points.
  if (named.empty()) named.push_back(whole_region ? p.region_lines[region] : lines.front());
  std::string where = p.name + (named.size() == 1 ? " line " : " lines ") + std::to_string(named[0]);
  for (std::size_t k = 1; k < named.size(); ++k) where += " and " + std::to_string(named[k]);
  return where + ": " + e.what();
}

}  // namespace section_props
