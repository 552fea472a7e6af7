// section-mesh and section-props copied alone into a folder, without the gmsh
// module that lies beside them in the build and installed trees: a run that
// meshes nothing with gmsh does its work as before, and one that needs gmsh
// is refused with exit 1, naming the module it looked for, and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/companion_edges/companion_jobs.h"
#include "tests/companion_edges/lone_program.h"

namespace companion_edges {
namespace {

// section-mesh and section-props alone, with the rectangle's deck.
class LoneSectionPrograms : public LoneProgram {
 public:
  LoneSectionPrograms() : LoneProgram({SECTION_MESH_EXE, SECTION_PROPS_EXE}) {
    write("VORLP1.DAT", example("section-mesh/rect40x10/VORLP1.DAT"));
  }
};

struct NoGmshCase {
  const char* name;
  const char* program;
  std::vector<std::string> args;
  const char* output_starts;  // the first bytes of its standard output
};
void PrintTo(const NoGmshCase& c, std::ostream* os) { *os << c.name; }

class WithoutGmsh : public ::testing::TestWithParam<NoGmshCase> {};

// The example deck of the 40 x 10 rectangle has 272 nodes, 480 triangles and
// 62 contour nodes, as its file lists them. Below the solver's capacity the
// rectangle is meshed by graded grids alone: budget 100 gives a grid of
// m x n cells with (m + 1)(n + 1) = 70 nodes and 2 (m + n) = 30 on the
// contour, so m n = 54 cells of two triangles, 108.
TEST_P(WithoutGmsh, runs_that_mesh_nothing_with_gmsh_need_no_module) {
  const LoneSectionPrograms lone;
  const testutil::ChildResult r = lone.run(GetParam().program, GetParam().args);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind(GetParam().output_starts, 0), 0u) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, WithoutGmsh,
    ::testing::Values(
        NoGmshCase{"check", "section-mesh", {"check", "VORLP1.DAT"},
                   "VORLP1.DAT: 272 nodes, 480 triangles, 62 contour nodes\n"},
        NoGmshCase{"rect_below_capacity",
                   "section-mesh",
                   {"--no-converged", "--triangles", "100", "-o", "R.DAT", "rect", "40", "10"},
                   "rect 40 x 10 mm\nnodes 70, triangles 108, contour nodes 30\n"},
        NoGmshCase{"props_of_a_deck", "section-props", {"deck", "VORLP1.DAT"}, "Section deck VORLP1.DAT"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NeedsGmshCase {
  const char* name;
  const char* program;
  std::vector<std::string> args;
};
void PrintTo(const NeedsGmshCase& c, std::ostream* os) { *os << c.name; }

class NeedsGmsh : public ::testing::TestWithParam<NeedsGmshCase> {};

TEST_P(NeedsGmsh, is_refused_naming_the_module_and_writes_nothing) {
  const LoneSectionPrograms lone;
  const std::vector<std::string> before = lone.work_files();
  const testutil::ChildResult r = lone.run(GetParam().program, GetParam().args);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("gmsh is needed for this section, but its module cannot be loaded: " +
                       (lone.path() / "lib").string()),
            std::string::npos)
      << r.err;
  EXPECT_EQ(lone.work_files(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, NeedsGmsh,
    ::testing::Values(NeedsGmshCase{"circle", "section-mesh", {"circle", "40"}},
                      NeedsGmshCase{"rolled_fillets", "section-mesh", {"I", "200", "100", "5.6", "8.5", "12"}},
                      NeedsGmshCase{"props_of_a_circle", "section-props", {"--json", "p.json", "circle", "40"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace companion_edges
