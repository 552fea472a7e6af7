/*
 * Flattens the mesh and its nodal fields into plain arrays, then appends them as text to one XML
 * string in the order of the file. The point arrays are filled in the order of m.nodes, since
 * cells refer to points by index and VTK matches point data to points by position. The fields
 * under actions are added only when p.stresses is not empty.
 */
#include "section-props/vtu_export.h"

#include <cmath>

#include "companion/io/vtu_arrays.h"
#include "companion/number_text.h"

namespace section_props {
namespace {

using companion::vtu_data_array;

// Ten significant digits: far more than the fields' own accuracy.
std::vector<std::string> texts(const std::vector<double>& values) {
  std::vector<std::string> out;
  for (double v : values) out.push_back(companion::number_text(v, companion::significant(10)));
  return out;
}

constexpr int kVtkTriangle = 5;
constexpr int kVtkQuadraticTriangle = 22;

}  // namespace

std::string properties_vtu(const SectionProperties& p) {
  const engine::Mesh& m = p.mesh;
  std::vector<double> points, omega, tau_vector, tau;
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    // VTK's points and vectors have three components, so the plane section gets 0 as the third.
    points.insert(points.end(), {m.nodes[i].y, m.nodes[i].z, 0.0});
    omega.push_back(p.warping[static_cast<Eigen::Index>(i)]);
    // Converted once, before the vector and its size are stored, so that TAU is the length of
    // TAU_VECTOR at the same node.
    const Point t{per_newton_metre(p.stress_per_torque[i].y), per_newton_metre(p.stress_per_torque[i].z)};
    tau_vector.insert(tau_vector.end(), {t.y, t.z, 0.0});
    tau.push_back(std::hypot(t.y, t.z));
  }
  const int per_element = m.nodes_per_element();
  std::vector<int> connectivity, offsets, types;
  for (const auto& e : m.elements) {
    // Copies the first per_element entries only; any later ones in e are not nodes of this cell.
    connectivity.insert(connectivity.end(), e.begin(), e.begin() + per_element);
    // An offset is the end of a cell's node list, not its start, so it is taken after the
    // insertion: six-node triangles give 6, 12, 18.
    offsets.push_back(static_cast<int>(connectivity.size()));
    types.push_back(m.order == 2 ? kVtkQuadraticTriangle : kVtkTriangle);
  }
  // An XML declaration has to open the file, so the comment with the run's identity follows it.
  std::string xml =
      "<?xml version=\"1.0\"?>\n"
      "<!-- section-props run " +
      p.identity +
      " -->\n"
      "<VTKFile type=\"UnstructuredGrid\" version=\"0.1\" byte_order=\"LittleEndian\">\n"
      "  <UnstructuredGrid>\n";
  xml += "    <Piece NumberOfPoints=\"" + std::to_string(m.nodes.size()) + "\" NumberOfCells=\"" +
         std::to_string(m.elements.size()) + "\">\n";
  xml += "      <PointData Scalars=\"TAU\" Vectors=\"TAU_VECTOR\">\n";
  xml += vtu_data_array("Float64", "OMEGA", 1, texts(omega));
  xml += vtu_data_array("Float64", "TAU_VECTOR", 3, texts(tau_vector));
  xml += vtu_data_array("Float64", "TAU", 1, texts(tau));
  if (!p.stresses.empty()) {
    // These arrays join the same PointData element, so sigma, tau and von_mises need one entry for
    // each mesh node, in the mesh's order.
    const engine::StressField& f = p.governing_field;
    std::vector<double> shear_vector, shear;
    for (const Point& t : f.tau) {
      shear_vector.insert(shear_vector.end(), {t.y, t.z, 0.0});
      shear.push_back(std::hypot(t.y, t.z));
    }
    xml += vtu_data_array("Float64", "SIGMA", 1, texts(f.sigma));
    xml += vtu_data_array("Float64", "TAU_ACTIONS_VECTOR", 3, texts(shear_vector));
    xml += vtu_data_array("Float64", "TAU_ACTIONS", 1, texts(shear));
    xml += vtu_data_array("Float64", "VON_MISES", 1, texts(f.von_mises));
  }
  xml += "      </PointData>\n      <Points>\n";
  xml += vtu_data_array("Float64", nullptr, 3, texts(points));
  xml += "      </Points>\n      <Cells>\n";
  xml += vtu_data_array("Int32", "connectivity", 1, companion::integer_texts(connectivity));
  xml += vtu_data_array("Int32", "offsets", 1, companion::integer_texts(offsets));
  xml += vtu_data_array("UInt8", "types", 1, companion::integer_texts(types));
  xml += "      </Cells>\n    </Piece>\n  </UnstructuredGrid>\n</VTKFile>\n";
  return xml;
}

}  // namespace section_props
