// The warning beside a recovered peak at a sharp re-entrant corner of the
// deck's contour, and none elsewhere: the L-shaped example's peak is at its
// inner corner (10, 10), where the contour turns 90 degrees into the
// material; the circle has no such corner, and the square of four triangles
// none at all.
#include <gtest/gtest.h>

#include "tests/section_results/run_fixture.h"

namespace section_results {
namespace {

std::string summary_of(const std::string& deck) {
  const testing::SolvedRun run(deck);
  const testutil::ChildResult r = testing::section_results(run.dir().path(), {});
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

TEST(SharpCorner, the_peak_at_a_sharp_inner_corner_is_flagged_and_not_called_a_design_value) {
  const std::string l_shape =
      testing::file_text(std::filesystem::path(EXAMPLES_DIR) / "section-mesh" / "lshape" / "VORLP1.DAT");
  const std::string out = summary_of(l_shape);
  // The corner is node 181 at (10, 10), the 64th of the contour as it runs;
  // the advised fillet is a sixteenth of the 40 mm section.
  EXPECT_NE(out.find("WARNING: at a sharp re-entrant corner, corner 64 of the outline at (10, 10):\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("it is not a design value. Round the corner with a fillet (radius 2.5 mm, for\n"),
            std::string::npos);
  EXPECT_EQ(out.find("design with this one"), std::string::npos);
}

TEST(SharpCorner, a_section_without_one_keeps_the_design_advice) {
  for (const std::string& deck : {testing::file_text(testing::example_dir("circle") / "VORLP1.DAT"),
                                  std::string(testing::kSquare5)}) {
    const std::string out = summary_of(deck);
    EXPECT_EQ(out.find("WARNING: at a sharp"), std::string::npos) << out;
    EXPECT_NE(out.find("design with this one"), std::string::npos);
  }
}

}  // namespace
}  // namespace section_results
