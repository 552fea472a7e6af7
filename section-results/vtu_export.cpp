#include "section-results/vtu_export.h"

#include "companion/io/vtu_arrays.h"
#include "companion/number_text.h"

namespace section_results {
namespace {

using companion::vtu_data_array;

constexpr int kVtkTriangle = 5;

// The values as the CSV and JSON files write them: with their digits.
using Texts = std::vector<std::string>;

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
  for (const companion::Point& p : deck.nodes)
    points.insert(points.end(), {companion::number_text(p.y, companion::single_precision()),
                                 companion::number_text(p.z, companion::single_precision()), "0"});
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
  using Value = std::pair<double, companion::Digits>;
  xml += vtu_data_array("Float64", "PHI", 1, column(r, [](const NodeRow& n) {
                      return Value{n.phi, n.digits.phi};
                    }));
  xml += vtu_data_array("Float64", "TXY", 1, column(r, [](const NodeRow& n) {
                      return Value{n.txy, n.digits.txy};
                    }));
  xml += vtu_data_array("Float64", "TXZ", 1, column(r, [](const NodeRow& n) {
                      return Value{n.txz, n.digits.txz};
                    }));
  xml += vtu_data_array("Float64", "TAU", 1, column(r, [](const NodeRow& n) {
                      return Value{n.tau, n.digits.tau};
                    }));
  xml += vtu_data_array("Float64", "TAU_RECOVERED", 1, column(r, [](const NodeRow& n) {
                      return Value{n.tau_recovered, n.digits.tau_recovered};
                    }));
  std::vector<int> node_numbers;
  for (const NodeRow& n : r.table) node_numbers.push_back(n.node);
  xml += vtu_data_array("Int32", "NODE", 1, companion::integer_texts(node_numbers));
  xml += "      </PointData>\n      <Points>\n";
  xml += vtu_data_array("Float64", nullptr, 3, points);
  xml += "      </Points>\n      <Cells>\n";
  xml += vtu_data_array("Int32", "connectivity", 1, companion::integer_texts(connectivity));
  xml += vtu_data_array("Int32", "offsets", 1, companion::integer_texts(offsets));
  xml += vtu_data_array("UInt8", "types", 1, companion::integer_texts(types));
  xml += "      </Cells>\n    </Piece>\n  </UnstructuredGrid>\n</VTKFile>\n";
  return xml;
}

}  // namespace section_results
