// The VTU file read back by VTK's own XML reader (the reader of the usual
// post-processor) and by meshio: the same points, triangles and point data as
// the deck and the CSV table written in the same run.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/section_results/run_fixture.h"

namespace section_results {
namespace {

using nlohmann::json;

// Prints what both readers find in out.vtu as one JSON object.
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
cells = [[g.GetCell(c).GetPointId(k) for k in range(g.GetCell(c).GetNumberOfPoints())]
         for c in range(g.GetNumberOfCells())]
types = sorted({g.GetCellType(c) for c in range(g.GetNumberOfCells())})
m = meshio.read("out.vtu")
print(json.dumps({
    "points": vtk_to_numpy(g.GetPoints().GetData()).tolist(),
    "cells": cells, "types": types, "arrays": arrays,
    "meshio_triangles": m.cells_dict["triangle"].tolist(),
    "meshio_arrays": sorted(m.point_data.keys()),
}))
)";

std::vector<std::vector<double>> csv_rows(const std::string& text) {
  std::vector<std::vector<double>> rows;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);  // the run's identity
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::vector<double> row;
    std::istringstream fields(line);
    for (std::string f; std::getline(fields, f, ',');) row.push_back(std::stod(f));
    rows.push_back(row);
  }
  return rows;
}

TEST(Vtu, reads_back_as_the_deck_and_the_table) {
  testutil::ScratchDir dir;
  dir.write("VORLP1.DAT", testing::file_text(testing::example_dir("circle") / "VORLP1.DAT"));
  dir.write("VORLP1.RES", testing::file_text(testing::example_dir("circle") / "expected" / "VORLP1.RES"));
  const testutil::ChildResult run =
      testing::section_results(dir.path(), {"--vtu", "out.vtu", "--csv", "out.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const testutil::ChildResult read = testutil::run_child(SYSTEM_PYTHON, {"-c", kReadBack}, dir.path());
  ASSERT_EQ(read.status, 0) << read.err;
  const json vtu = json::parse(read.out);

  // The deck: 169 nodes, 294 triangles (its first line); its first
  // triangle and first coordinates as written in the file.
  const std::string deck = dir.read("VORLP1.DAT");
  std::istringstream d(deck);
  int nnode = 0, ntri = 0;
  d >> nnode >> ntri;
  std::vector<double> y(nnode), z(nnode);
  for (double& v : y) d >> v;
  for (double& v : z) d >> v;
  std::vector<std::array<int, 3>> triangles(ntri);
  for (auto& t : triangles) d >> t[0] >> t[1] >> t[2];

  ASSERT_EQ(vtu["points"].size(), static_cast<std::size_t>(nnode));
  ASSERT_EQ(vtu["cells"].size(), static_cast<std::size_t>(ntri));
  EXPECT_EQ(vtu["types"], json::array({5}));  // VTK_TRIANGLE
  for (int n = 0; n < nnode; ++n) {
    EXPECT_NEAR(vtu["points"][n][0], y[n], 1e-4);
    EXPECT_NEAR(vtu["points"][n][1], z[n], 1e-4);
    EXPECT_EQ(vtu["points"][n][2], 0.0);
  }
  for (int e = 0; e < ntri; ++e)
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(vtu["cells"][e][k], triangles[e][k] - 1);
      EXPECT_EQ(vtu["meshio_triangles"][e][k], triangles[e][k] - 1);
    }

  // Point data: the CSV columns PHI, TXY, TXZ, TAU, TAU_recovered by node.
  const auto rows = csv_rows(dir.read("out.csv"));
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(nnode));
  const std::vector<std::pair<const char*, int>> columns = {{"PHI", 3}, {"TXY", 4},           {"TXZ", 5},
                                                            {"TAU", 6}, {"TAU_RECOVERED", 7}, {"NODE", 0}};
  for (const auto& [name, column] : columns) {
    ASSERT_TRUE(vtu["arrays"].contains(name)) << name;
    for (int n = 0; n < nnode; ++n) EXPECT_NEAR(vtu["arrays"][name][n], rows[n][column], 1e-6) << name << n;
  }
  EXPECT_EQ(vtu["meshio_arrays"], json::array({"NODE", "PHI", "TAU", "TAU_RECOVERED", "TXY", "TXZ"}));
}

}  // namespace
}  // namespace section_results
