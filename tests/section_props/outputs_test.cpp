// The outputs read back by independent readers: the JSON's keys (a
// contract) in their order, the CSV row against the JSON, the VTU file by
// VTK and meshio, the picture as SVG XML and as PNG pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "companion/canvas/cairo_canvas.h"
#include "section-props/analysis.h"
#include "section-props/picture.h"
#include "section-props/picture_layout.h"
#include "tests/section_props/run_fixture.h"

namespace section_props {
namespace {

using nlohmann::json;
using ordered = nlohmann::ordered_json;

TEST(Json, has_exactly_the_contract_keys_in_order) {
  const testutil::ScratchDir dir;
  ASSERT_EQ(testing::section_props(dir, {"rect", "40", "10", "--json", "out.json"}).status, 0);
  const ordered p = ordered::parse(dir.read("out.json"));
  std::vector<std::string> keys;
  for (const auto& [key, value] : p.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "run", "area_mm2", "centroid_mm", "Iy_mm4", "Iz_mm4", "Iyz_mm4", "principal_angle_deg", "I1_mm4",
                      "I2_mm4", "Wel_mm3", "Wpl_mm3", "torsion_constant_mm4", "warping_constant_mm6",
                      "shear_centre_mm", "shear_area_mm2", "nu", "max_shear_per_torque_MPa_per_Nm",
                      "max_shear_at_mm", "max_shear_at_sharp_corner", "estimated_relative_error", "mesh"}));
  auto keys_of = [](const ordered& o) {
    std::vector<std::string> k;
    for (const auto& [key, value] : o.items()) k.push_back(key);
    return k;
  };
  EXPECT_EQ(keys_of(p["Wel_mm3"]), (std::vector<std::string>{"y_plus", "y_minus", "z_plus", "z_minus"}));
  EXPECT_EQ(keys_of(p["Wpl_mm3"]), (std::vector<std::string>{"y", "z"}));
  EXPECT_EQ(keys_of(p["estimated_relative_error"]), (std::vector<std::string>{"J", "Iw"}));
  EXPECT_EQ(keys_of(p["mesh"]), (std::vector<std::string>{"order", "nodes", "elements"}));
  // rect 40 x 10: Wel,y = (40 10^3/12)/5 = 666.667, Wel,z = (10 40^3/12)/20 = 2666.67,
  // Wpl,y = b h^2/4 = 1000, Wpl,z = h b^2/4 = 4000; I1 = Iz (the long axis is y), angle 90.
  EXPECT_NEAR(p["Wel_mm3"]["y_plus"].get<double>(), 2000 / 3.0, 1e-9);
  EXPECT_NEAR(p["Wel_mm3"]["y_minus"].get<double>(), 2000 / 3.0, 1e-9);
  EXPECT_NEAR(p["Wel_mm3"]["z_plus"].get<double>(), 8000 / 3.0, 1e-9);
  EXPECT_NEAR(p["Wel_mm3"]["z_minus"].get<double>(), 8000 / 3.0, 1e-9);
  EXPECT_NEAR(p["Wpl_mm3"]["y"].get<double>(), 1000, 1e-9);
  EXPECT_NEAR(p["Wpl_mm3"]["z"].get<double>(), 4000, 1e-9);
  EXPECT_NEAR(p["I1_mm4"].get<double>(), 160000 / 3.0, 1e-9);
  EXPECT_NEAR(std::abs(p["principal_angle_deg"].get<double>()), 90, 1e-9);
  EXPECT_EQ(p["nu"].get<double>(), 0.3);
  EXPECT_EQ(p["mesh"]["order"], 2);
  EXPECT_FALSE(p["max_shear_at_sharp_corner"].get<bool>());
  // The largest stress of a rectangle is at the middle of a long side:
  // tau = T / (alpha a b^2), alpha = 0.282 for a/b = 4 (Timoshenko and
  // Goodier's table): 1000 N mm / (0.282 40 100) = 0.8865 MPa per N m. The
  // stress is flat there: the node of the largest lies within a millimetre.
  EXPECT_NEAR(p["max_shear_per_torque_MPa_per_Nm"].get<double>(), 1000 / (0.282 * 40 * 100), 0.003);
  EXPECT_NEAR(p["max_shear_at_mm"][0].get<double>(), 0, 1.0);
  EXPECT_NEAR(std::abs(p["max_shear_at_mm"][1].get<double>()), 5, 1e-6);
  EXPECT_LT(p["estimated_relative_error"]["J"].get<double>(), 1e-4);
}

TEST(Csv, is_one_row_of_the_json_quantities) {
  const testutil::ScratchDir dir;
  const testutil::ChildResult run =
      testing::section_props(dir, {"chs", "60", "4", "--json", "out.json", "--csv", "out.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json p = json::parse(dir.read("out.json"));
  std::istringstream csv(dir.read("out.csv"));
  std::string run_line, header, row, extra;
  std::getline(csv, run_line);
  EXPECT_EQ(run_line, "# run " + p["run"].get<std::string>());
  std::getline(csv, header);
  std::getline(csv, row);
  EXPECT_FALSE(std::getline(csv, extra));
  std::vector<std::string> names, values;
  for (std::istringstream h(header); std::getline(h, extra, ',');) names.push_back(extra);
  for (std::istringstream r(row); std::getline(r, extra, ',');) values.push_back(extra);
  ASSERT_EQ(names.size(), values.size());
  std::map<std::string, std::string> cell;
  for (std::size_t i = 0; i < names.size(); ++i) cell[names[i]] = values[i];
  const std::vector<std::pair<std::string, json>> same = {
      {"area_mm2", p["area_mm2"]},
      {"centroid_z_mm", p["centroid_mm"][1]},
      {"Wel_z_minus_mm3", p["Wel_mm3"]["z_minus"]},
      {"Wpl_y_mm3", p["Wpl_mm3"]["y"]},
      {"torsion_constant_mm4", p["torsion_constant_mm4"]},
      {"shear_area_z_mm2", p["shear_area_mm2"][1]},
      {"max_shear_per_torque_MPa_per_Nm", p["max_shear_per_torque_MPa_per_Nm"]},
      {"estimated_relative_error_J", p["estimated_relative_error"]["J"]},
      {"mesh_nodes", p["mesh"]["nodes"]},
  };
  for (const auto& [name, value] : same) {
    ASSERT_TRUE(cell.count(name)) << name;
    EXPECT_NEAR(std::stod(cell[name]), value.get<double>(), 1e-9 * std::abs(value.get<double>()) + 1e-12) << name;
  }
  EXPECT_EQ(cell["max_shear_at_sharp_corner"], "false");
  EXPECT_EQ(names.size(), 31u);  // every quantity of the JSON, pairs and groups in their own columns
}

// Prints what VTK and meshio find in out.vtu as one JSON object.
const char* const kReadBack = R"(
import json, sys
import meshio
from vtkmodules.vtkIOXML import vtkXMLUnstructuredGridReader
from vtkmodules.util.numpy_support import vtk_to_numpy
r = vtkXMLUnstructuredGridReader()
r.SetFileName("out.vtu")
r.Update()
if r.GetErrorCode() != 0:
    sys.exit("vtk could not read the file")
g = r.GetOutput()
pd = g.GetPointData()
arrays = {pd.GetArrayName(i): vtk_to_numpy(pd.GetArray(i)).tolist() for i in range(pd.GetNumberOfArrays())}
m = meshio.read("out.vtu")
print(json.dumps({
    "points": vtk_to_numpy(g.GetPoints().GetData()).tolist(),
    "types": sorted({g.GetCellType(c) for c in range(g.GetNumberOfCells())}),
    "cells": g.GetNumberOfCells(), "arrays": arrays,
    "meshio_cells": sorted(m.cells_dict.keys()),
    "meshio_arrays": sorted(m.point_data.keys()),
}))
)";

// An ellipse a = 30, b = 15 (the closed forms of closed_forms_test.cpp): the
// warping function about the shear centre is w = -(a^2 - b^2)/(a^2 + b^2) y z
// = -0.6 y z at every node, and TAU is the size of TAU_VECTOR, its largest
// the JSON's.
TEST(Vtu, reads_back_with_quadratic_triangles_and_the_fields) {
  const testutil::ScratchDir dir;
  const testutil::ChildResult run =
      testing::section_props(dir, {"ellipse", "30", "15", "--vtu", "out.vtu", "--json", "out.json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const testutil::ChildResult read = testutil::run_child(SYSTEM_PYTHON, {"-c", kReadBack}, dir.path());
  ASSERT_EQ(read.status, 0) << read.err;
  const json vtu = json::parse(read.out);
  const json p = json::parse(dir.read("out.json"));
  EXPECT_EQ(vtu["types"], json::array({22}));  // VTK_QUADRATIC_TRIANGLE
  EXPECT_EQ(vtu["cells"], p["mesh"]["elements"]);
  EXPECT_EQ(vtu["points"].size(), p["mesh"]["nodes"].get<std::size_t>());
  EXPECT_EQ(vtu["meshio_cells"], json::array({"triangle6"}));
  EXPECT_EQ(vtu["meshio_arrays"], json::array({"OMEGA", "TAU", "TAU_VECTOR"}));
  double largest = 0;
  for (std::size_t n = 0; n < vtu["points"].size(); ++n) {
    const double y = vtu["points"][n][0], z = vtu["points"][n][1];
    EXPECT_NEAR(vtu["arrays"]["OMEGA"][n].get<double>(), -0.6 * y * z, 2e-3 * 450) << n;
    const double ty = vtu["arrays"]["TAU_VECTOR"][n][0], tz = vtu["arrays"]["TAU_VECTOR"][n][1];
    EXPECT_NEAR(vtu["arrays"]["TAU"][n].get<double>(), std::hypot(ty, tz), 1e-9);
    largest = std::max(largest, vtu["arrays"]["TAU"][n].get<double>());
  }
  EXPECT_NEAR(largest, p["max_shear_per_torque_MPa_per_Nm"].get<double>(), 1e-9);
}

TEST(Picture, svg_names_the_section) {
  const testutil::ScratchDir dir;
  const testutil::ChildResult run = testing::section_props(dir, {"chs", "60", "4", "--picture", "out.svg"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Read back by Python's XML parser: the root is an svg element whose
  // title is the section's name; the colour field is an embedded image.
  const char* const read_back = R"(
import sys, xml.etree.ElementTree as ET
ns = {"s": "http://www.w3.org/2000/svg"}
root = ET.parse("out.svg").getroot()
print(root.tag.split("}")[1], root.find("s:title", ns).text, len(root.findall(".//s:image", ns)), sep="|")
)";
  const testutil::ChildResult read = testutil::run_child(SYSTEM_PYTHON, {"-c", read_back}, dir.path());
  ASSERT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.out, "svg|CHS 60 x 4 mm|1\n");
}

// A circle of diameter 40 on its own, drawn without any file: the title is
// its name, the centroid and shear centre share one mark at the page point
// of (0, 0), the principal axes cross there, and the PNG's pixels are the
// paper's white outside the section and coloured inside it.
TEST(Picture, marks_the_centroid_shear_centre_and_axes_and_colours_the_section) {
  Options o;
  o.command = "circle";
  o.dimensions["circle"] = {40};
  const SectionProperties p = analyse(read_input(o), o);
  const PictureLayout l = layout_picture(p, 1.0, companion::text_measure());
  EXPECT_EQ(l.title, "circle D 40 mm");
  EXPECT_EQ(l.centroid_label.text, "C, S");
  const PagePoint c = to_page(l, {0, 0});
  EXPECT_NEAR(l.centroid.x, c.x, 1e-9);
  EXPECT_NEAR(l.shear_centre.y, c.y, 1e-6);
  ASSERT_EQ(l.principal_axes.size(), 2u);
  for (const auto& axis : l.principal_axes) {
    // The centre lies on the axis: the cross product of (from - c) and (to - c) vanishes.
    const double cross = (axis[0].x - c.x) * (axis[1].y - c.y) - (axis[0].y - c.y) * (axis[1].x - c.x);
    EXPECT_NEAR(cross, 0, 1e-6);
  }
  const companion::Picture picture = section_picture(l);
  const companion::Raster r = companion::render_pixels(picture);
  const double ppp = picture.page.png_pixels_per_point;
  auto pixel = [&](double x, double y) {
    return r.pixels[static_cast<std::size_t>(std::lround(y * ppp)) * r.width + std::lround(x * ppp)] & 0xffffff;
  };
  EXPECT_EQ(pixel(l.plot.x0 + 2, l.plot.y1 - 2), 0xffffffu);  // the paper, outside the circle
  // Inside, half way out along 45 degrees (no mark there): a colour of the scale, not white.
  const PagePoint inside = to_page(l, {10 * std::cos(0.8), 10 * std::sin(0.8)});
  EXPECT_NE(pixel(inside.x, inside.y), 0xffffffu);
}

// A sharp inner corner (an angle without its root radius): the layout, made
// with a text measure of fixed widths and no canvas, carries the warning, the
// colour scale ends below the unbounded peak (at the 99th percentile, its top
// tick marked "≥") and the peak's label says where it is, off the face; the
// scale starts at 0; the warning is in the caption; the torque scales
// the stresses: 1000 N m gives 1000 times the per-N m peak.
TEST(Picture, a_peak_at_a_sharp_corner_is_marked_and_the_scale_ends_below_it) {
  Options o;
  o.command = "angle";
  o.dimensions["angle"] = {60, 40, 6, 0};
  const SectionProperties p = analyse(read_input(o), o);
  ASSERT_TRUE(p.at_sharp_corner);
  const auto fixed_width = [](const std::string& text, double size) { return 0.5 * size * text.size(); };
  const PictureLayout l = layout_picture(p, 1000.0, fixed_width);
  ASSERT_TRUE(l.warning.has_value());
  EXPECT_NE(l.warning->find("not a design value"), std::string::npos);
  const bool in_caption = std::any_of(l.caption.texts.begin(), l.caption.texts.end(), [](const TextItem& t) {
    return t.text.find("Warning:") != std::string::npos;
  });
  EXPECT_TRUE(in_caption);
  EXPECT_TRUE(l.scale_capped);
  const double peak = per_newton_metre(p.tau_per_torque) * 1000;
  EXPECT_LT(l.field.max, peak);
  EXPECT_NEAR(*std::max_element(l.field.values.begin(), l.field.values.end()), peak, 1e-9 * peak);
  EXPECT_EQ(l.colour_ticks.back().text.rfind("≥ ", 0), 0u);
  EXPECT_NE(l.peak_label.text.find("(sharp corner)"), std::string::npos);
  EXPECT_EQ(l.field.min, 0);  // the scale starts at no stress
  // The peak's label lies off the face: no point of a 1-point grid over its
  // box is inside a triangle of the field (barycentric s, u, 1 - s - u >= 0).
  for (double x = l.peak_label.box.x0; x <= l.peak_label.box.x1; x += 1)
    for (double y = l.peak_label.box.y0; y <= l.peak_label.box.y1; y += 1)
      for (const auto& t : l.field.triangles) {
        const PagePoint a = l.field.nodes[t[0]], b = l.field.nodes[t[1]], c = l.field.nodes[t[2]];
        const double det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        const double s = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / det;
        const double u = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / det;
        ASSERT_FALSE(s >= 0 && u >= 0 && s + u <= 1) << "the peak's label covers the face at " << x << ", " << y;
      }
  const PagePoint corner = to_page(l, {6, 6});  // the inner corner of the legs, T = 6
  EXPECT_NEAR(l.peak.x, corner.x, 1e-6);
  EXPECT_NEAR(l.peak.y, corner.y, 1e-6);
}

}  // namespace
}  // namespace section_props
