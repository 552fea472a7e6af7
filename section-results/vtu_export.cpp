#include "section-results/vtu_export.h"

#include <cstdio>

namespace section_results {
namespace {

constexpr int kVtkTriangle = 5;

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

template <class Value>
std::string data_array(const char* type, const char* name, int components, const std::vector<Value>& values) {
  std::string xml = std::string("        <DataArray type=\"") + type + "\"";
  if (name) xml += std::string(" Name=\"") + name + "\"";
  if (components > 1) xml += " NumberOfComponents=\"" + std::to_string(components) + "\"";
  xml += " format=\"ascii\">\n         ";
  for (std::size_t i = 0; i < values.size(); ++i) {
    xml += " " + number(values[i]);
    if (i % 12 == 11 && i + 1 < values.size()) xml += "\n         ";
  }
  return xml + "\n        </DataArray>\n";
}

template <class Get>
std::vector<double> column(const SectionResults& r, Get get) {
  std::vector<double> values;
  for (const NodeRow& row : r.table) values.push_back(get(row));
  return values;
}

}  // namespace

std::string results_vtu(const companion::Deck& deck, const SectionResults& r) {
  std::vector<double> points;
  for (const companion::Point& p : deck.nodes) points.insert(points.end(), {p.y, p.z, 0.0});
  std::vector<int> connectivity, offsets, types;
  for (const companion::Triangle& t : deck.triangles) {
    connectivity.insert(connectivity.end(), t.begin(), t.end());
    offsets.push_back(static_cast<int>(connectivity.size()));
    types.push_back(kVtkTriangle);
  }
  std::string xml =
      "<?xml version=\"1.0\"?>\n"
      "<!-- section-results run " +
      r.identity +
      " -->\n"
      "<VTKFile type=\"UnstructuredGrid\" version=\"0.1\" byte_order=\"LittleEndian\">\n"
      "  <UnstructuredGrid>\n";
  xml += "    <Piece NumberOfPoints=\"" + std::to_string(deck.nnode()) + "\" NumberOfCells=\"" +
         std::to_string(deck.ntri()) + "\">\n";
  xml += "      <PointData Scalars=\"TAU\">\n";
  xml += data_array("Float64", "PHI", 1, column(r, [](const NodeRow& n) { return n.phi; }));
  xml += data_array("Float64", "TXY", 1, column(r, [](const NodeRow& n) { return n.txy; }));
  xml += data_array("Float64", "TXZ", 1, column(r, [](const NodeRow& n) { return n.txz; }));
  xml += data_array("Float64", "TAU", 1, column(r, [](const NodeRow& n) { return n.tau; }));
  xml +=
      data_array("Float64", "TAU_RECOVERED", 1, column(r, [](const NodeRow& n) { return n.tau_recovered; }));
  xml += data_array("Int32", "NODE", 1, column(r, [](const NodeRow& n) { return double(n.node); }));
  xml += "      </PointData>\n      <Points>\n";
  xml += data_array("Float64", nullptr, 3, points);
  xml += "      </Points>\n      <Cells>\n";
  xml += data_array("Int32", "connectivity", 1, connectivity);
  xml += data_array("Int32", "offsets", 1, offsets);
  xml += data_array("UInt8", "types", 1, types);
  xml += "      </Cells>\n    </Piece>\n  </UnstructuredGrid>\n</VTKFile>\n";
  return xml;
}

}  // namespace section_results
