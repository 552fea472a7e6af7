/*
 * Writes the mesh and the nodal results as the text of a VTK unstructured grid. results_vtu turns
 * points, cells and result columns into lists of texts, and data_array wraps each list in its XML
 * element. Point data belongs to points by position alone, so r.table must list the nodes in the
 * order of deck.nodes.
 */
#include "section-results/vtu_export.h"

#include "companion/number_text.h"

namespace section_results {
namespace {

// The cell type number that VTK gives to a linear triangle.
constexpr int kVtkTriangle = 5;

// The values as the CSV and JSON files write them: with their digits.
using Texts = std::vector<std::string>;

Texts integers(const std::vector<int>& values) {
  Texts texts;
  for (int v : values) texts.push_back(std::to_string(v));
  return texts;
}

// A null `name` leaves the attribute out, as for the point coordinates, and the component count is
// written only when it is above 1.
std::string data_array(const char* type, const char* name, int components, const Texts& values) {
  std::string xml = std::string("        <DataArray type=\"") + type + "\"";
  if (name) xml += std::string(" Name=\"") + name + "\"";
  if (components > 1) xml += " NumberOfComponents=\"" + std::to_string(components) + "\"";
  xml += " format=\"ascii\">\n         ";
  for (std::size_t i = 0; i < values.size(); ++i) {
    xml += " " + values[i];
    // Breaks the line after 12 values, but not after the last one, so 24 values make two lines and
    // no blank third.
    if (i % 12 == 11 && i + 1 < values.size()) xml += "\n         ";
  }
  return xml + "\n        </DataArray>\n";
}

// `get` picks a value and its digits from a row, so each number is written with the precision that
// belongs to it. The texts come in table order.
template <class Get>
Texts column(const SectionResults& r, Get get) {
  Texts values;
  for (const NodeRow& row : r.table) {
    const auto [value, digits] = get(row);
    values.push_back(companion::number_text(value, digits));
  }
  return values;
}

}  // namespace

std::string results_vtu(const companion::Deck& deck, const SectionResults& r) {
  Texts points;
  // The section is flat, but VTK points need three coordinates, so the third is a constant 0.
  for (const companion::Point& p : deck.nodes)
    points.insert(points.end(), {companion::number_text(p.y, companion::single_precision()),
                                 companion::number_text(p.z, companion::single_precision()), "0"});
  std::vector<int> connectivity, offsets, types;
  for (const companion::Triangle& t : deck.triangles) {
    // VTK counts points from 0 and the indices are copied unchanged, so the deck's triangles must
    // hold indices from 0 as well.
    connectivity.insert(connectivity.end(), t.begin(), t.end());
    // An offset is the end of its cell in the connectivity list, not the start, so it is taken
    // after the insertion: 3, 6, 9 and so on.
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
  // Names TAU as the active scalar, the field a VTK reader takes by default.
  xml += "      <PointData Scalars=\"TAU\">\n";
  using Value = std::pair<double, companion::Digits>;
  xml += data_array("Float64", "PHI", 1, column(r, [](const NodeRow& n) {
                      return Value{n.phi, n.digits.phi};
                    }));
  xml += data_array("Float64", "TXY", 1, column(r, [](const NodeRow& n) {
                      return Value{n.txy, n.digits.txy};
                    }));
  xml += data_array("Float64", "TXZ", 1, column(r, [](const NodeRow& n) {
                      return Value{n.txz, n.digits.txz};
                    }));
  xml += data_array("Float64", "TAU", 1, column(r, [](const NodeRow& n) {
                      return Value{n.tau, n.digits.tau};
                    }));
  xml += data_array("Float64", "TAU_RECOVERED", 1, column(r, [](const NodeRow& n) {
                      return Value{n.tau_recovered, n.digits.tau_recovered};
                    }));
  // Carries the node numbers as data, since the points themselves are known to VTK only by their
  // index from 0.
  std::vector<int> node_numbers;
  for (const NodeRow& n : r.table) node_numbers.push_back(n.node);
  xml += data_array("Int32", "NODE", 1, integers(node_numbers));
  xml += "      </PointData>\n      <Points>\n";
  xml += data_array("Float64", nullptr, 3, points);
  xml += "      </Points>\n      <Cells>\n";
  xml += data_array("Int32", "connectivity", 1, integers(connectivity));
  xml += data_array("Int32", "offsets", 1, integers(offsets));
  xml += data_array("UInt8", "types", 1, integers(types));
  xml += "      </Cells>\n    </Piece>\n  </UnstructuredGrid>\n</VTKFile>\n";
  return xml;
}

}  // namespace section_results
