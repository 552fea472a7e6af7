// frame-model copied alone into a folder, without the sparse solvers' module
// that lies beside it in the build and installed trees: drawing, decks and
// solves of structures below the large-solver size do their work as before,
// and a solve that needs the large sparse factorisation is refused with exit
// 1, naming the module it looked for, and writes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/companion_edges/companion_jobs.h"
#include "tests/companion_edges/lone_program.h"

namespace companion_edges {
namespace {

// A cantilever along x of `members` members of 0.1 m, fixed at J0, loaded
// at its tip by 1 kN downwards; round section (Iy = Iz), so either bending
// axis gives the same deflection. Each free joint has six unknowns.
std::string cantilever(int members) {
  std::string model =
      "units = { force = \"kN\", length = \"m\" }\n[materials.steel]\nE = 2.1e8\nG = 8.1e7\n"
      "[sections.round]\nA = 0.0078\nJt = 1e-4\nIy = 5e-5\nIz = 5e-5\n[joints]\n";
  for (int j = 0; j <= members; ++j) model += "J" + std::to_string(j) + " = [" + std::to_string(j * 0.1) + ", 0, 0]\n";
  for (int m = 1; m <= members; ++m)
    model += "[[members]]\nfrom = \"J" + std::to_string(m - 1) + "\"\nto = \"J" + std::to_string(m) +
             "\"\nsection = \"round\"\nmaterial = \"steel\"\n";
  return model + "[supports]\nJ0 = \"fixed\"\n[[loads]]\njoint = \"J" + std::to_string(members) +
         "\"\nF = [0, 0, -1]\n";
}

class LoneFrameModel : public LoneProgram {
 public:
  LoneFrameModel() : LoneProgram({FRAME_MODEL_EXE}) {
    write("portal.toml", example("frame-model/portal/portal.toml"));
    // 100 members: 600 unknowns, below the large-solver size (1000);
    // 200 members: 1 200 unknowns, above it.
    write("small.toml", cantilever(100));
    write("large.toml", cantilever(200));
  }
};

struct NoSolverCase {
  const char* name;
  std::vector<std::string> args;
  const char* output_has;  // a piece of its standard output
};
void PrintTo(const NoSolverCase& c, std::ostream* os) { *os << c.name; }

class WithoutSparseModule : public ::testing::TestWithParam<NoSolverCase> {};

TEST_P(WithoutSparseModule, runs_without_large_factorisations_need_no_module) {
  const LoneFrameModel lone;
  const testutil::ChildResult r = lone.run("frame-model", GetParam().args);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(GetParam().output_has), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, WithoutSparseModule,
    ::testing::Values(
        // The portal: 4 joints, two of them fixed, so 2 × 6 = 12 unknowns, and 3 members.
        NoSolverCase{"check", {"check", "portal.toml"}, "NEQ = 12, NROD = 3\n"},
        NoSolverCase{"deck", {"deck", "portal.toml"}, "4 joints, 3 members, 12 unknowns\n"},
        NoSolverCase{"draw", {"draw", "portal.toml", "-o", "portal.svg"}, "portal.svg: view iso\n"},
        // Tip deflection of a cantilever, P L³ / (3 E I) = 1 × 10³ / (3 × 2.1e8 × 5e-5)
        // = 0.031746 m (L = 100 × 0.1 m; shear deformation not modelled).
        NoSolverCase{"solve_small",
                     {"solve", "small.toml", "--summary"},
                     "largest joint displacement 0.031746 m (joint \"J100\")"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WithoutSparseModule, a_solve_that_needs_the_large_factorisation_is_refused_naming_the_module) {
  const LoneFrameModel lone;
  const std::vector<std::string> before = lone.work_files();
  const testutil::ChildResult r = lone.run("frame-model", {"solve", "large.toml", "--json", "large.json"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the sparse solvers are needed for a structure this large, but their module cannot be loaded: " +
                       (lone.path() / "lib").string()),
            std::string::npos)
      << r.err;
  EXPECT_EQ(lone.work_files(), before);
}

}  // namespace
}  // namespace companion_edges
