#include "section-results/vtu_export.h"

#include "companion/io/vtu_arrays.h"

namespace section_results {
namespace {

using companion::vtu_data_array;
constexpr int kDigits = 9;

constexpr int kVtkTriangle = 5;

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
      "<VTKFile type=\"UnstructuredGrid\" version=\"0.1\" byte_order=\"LittleEndian\">\n"
      "  <UnstructuredGrid>\n";
  xml += "    <Piece NumberOfPoints=\"" + std::to_string(deck.nnode()) + "\" NumberOfCells=\"" +
         std::to_string(deck.ntri()) + "\">\n";
  xml += "      <PointData Scalars=\"TAU\">\n";
  xml += vtu_data_array("Float64", "PHI", 1, column(r, [](const NodeRow& n) { return n.phi; }), kDigits);
  xml += vtu_data_array("Float64", "TXY", 1, column(r, [](const NodeRow& n) { return n.txy; }), kDigits);
  xml += vtu_data_array("Float64", "TXZ", 1, column(r, [](const NodeRow& n) { return n.txz; }), kDigits);
  xml += vtu_data_array("Float64", "TAU", 1, column(r, [](const NodeRow& n) { return n.tau; }), kDigits);
  xml +=
      vtu_data_array("Float64", "TAU_RECOVERED", 1, column(r, [](const NodeRow& n) { return n.tau_recovered; }), kDigits);
  xml += vtu_data_array("Int32", "NODE", 1, column(r, [](const NodeRow& n) { return double(n.node); }), kDigits);
  xml += "      </PointData>\n      <Points>\n";
  xml += vtu_data_array("Float64", nullptr, 3, points, kDigits);
  xml += "      </Points>\n      <Cells>\n";
  xml += vtu_data_array("Int32", "connectivity", 1, connectivity, kDigits);
  xml += vtu_data_array("Int32", "offsets", 1, offsets, kDigits);
  xml += vtu_data_array("UInt8", "types", 1, types, kDigits);
  xml += "      </Cells>\n    </Piece>\n  </UnstructuredGrid>\n</VTKFile>\n";
  return xml;
}

}  // namespace section_results
