/*
 * Turns text into outline points and keeps the source line number of each, the two vectors growing
 * together. read_polygon_file loads the file into memory under a size limit and hands the text to
 * read_polygon, which works on any stream. Refusals are thrown as ShapeError, so the caller gets a
 * full result or none.
 */
#include "section-mesh/polygon_file.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "section-mesh/section_types.h"

namespace section_mesh {
namespace {

// The word must be used up entirely and be finite: "1.5mm" stops at the m, and from_chars by
// itself would accept "inf" and "nan".
bool parse_number(const std::string& word, double& value) {
  const char* end = word.data() + word.size();
  const auto r = std::from_chars(word.data(), end, value);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(value);
}

}  // namespace

PolygonPoints read_polygon(std::istream& in, const std::string& name) {
  PolygonPoints out;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> items;
    for (std::string w; words >> w;) items.push_back(w);
    if (items.empty()) continue;
    const std::string where = name + " line " + std::to_string(number) + ": ";
    if (items.size() != 2)
      throw ShapeError(where + "expected two numbers \"Y Z\", found " + std::to_string(items.size()) +
                       " items");
    // Tested before the new point is stored, so exactly kMaxPolygonPoints are accepted and blank
    // or comment lines after them do no harm.
    if (static_cast<int>(out.points.size()) == kMaxPolygonPoints)
      throw ShapeError(where + "more than " + std::to_string(kMaxPolygonPoints) +
                       " points; every point of the outline becomes a contour node, and the solver holds " +
                       std::to_string(companion::kMaxContour));
    Point p;
    if (!parse_number(items[0], p.y)) throw ShapeError(where + "Y \"" + items[0] + "\" is not a number");
    if (!parse_number(items[1], p.z)) throw ShapeError(where + "Z \"" + items[1] + "\" is not a number");
    out.points.push_back(p);
    out.lines.push_back(number);
  }
  if (in.bad()) throw ShapeError(name + ": cannot be read");
  return out;
}

PolygonPoints read_polygon_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ShapeError(path + ": cannot be opened");
  // One byte beyond the limit: if that byte gets filled the file is too large, and the rest need
  // not be read.
  std::string text(kMaxPolygonFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets failbit at its end, so only bad() marks a read error.
  if (in.bad()) throw ShapeError(path + ": cannot be read");
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxPolygonFileBytes)
    throw ShapeError(path + ": the file is larger than " + std::to_string(kMaxPolygonFileBytes >> 20) +
                     " MiB; an outline of at most " + std::to_string(kMaxPolygonPoints) +
                     " points takes far less");
  std::istringstream lines(text);
  return read_polygon(lines, path);
}

}  // namespace section_mesh
