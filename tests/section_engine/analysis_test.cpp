// The adaptive analysis as a whole: the tolerance against converged values,
// the sharp-corner warning, the time limit.
#include "companion/section_engine/section_analysis.h"

#include <gtest/gtest.h>

#include <cmath>

#include "companion/section_engine/isolated_call.h"
#include "tests/section_engine/test_sections.h"

namespace companion::section_engine {
namespace {

// A rectangular hollow section H x B x T, outer corner radius ro, inner ri.
Section rhs(double h, double b, double t, double ro, double ri) {
  return with_holes(
      rounded_polygon_loop(
          {{{-b / 2, -h / 2}, ro}, {{b / 2, -h / 2}, ro}, {{b / 2, h / 2}, ro}, {{-b / 2, h / 2}, ro}}),
      {rounded_polygon_loop({{{-b / 2 + t, -h / 2 + t}, ri},
                             {{b / 2 - t, -h / 2 + t}, ri},
                             {{b / 2 - t, h / 2 - t}, ri},
                             {{-b / 2 + t, h / 2 - t}, ri}})});
}

// A welded box 300 x 100 of three cells, walls 10 thick, sharp corners.
Section three_cell_box() {
  const double t = 10;
  return with_holes(
      rectangle_loop(300, 100),
      {polygon_loop({{-150 + t, -50 + t}, {-50 - t / 2, -50 + t}, {-50 - t / 2, 50 - t}, {-150 + t, 50 - t}}),
       polygon_loop(
           {{-50 + t / 2, -50 + t}, {50 - t / 2, -50 + t}, {50 - t / 2, 50 - t}, {-50 + t / 2, 50 - t}}),
       polygon_loop({{50 + t / 2, -50 + t}, {150 - t, -50 + t}, {150 - t, 50 - t}, {50 + t / 2, 50 - t}})});
}

struct Converged {
  const char* name;
  Section section;
};

class AgainstConverged : public ::testing::TestWithParam<Converged> {};

// At the default tolerance the results lie within the acceptance bounds of
// the same section solved a hundred times tighter: J within 1e-4, Iw, the
// shear centre and the shear areas within 1e-3.
TEST_P(AgainstConverged, default_tolerance_meets_the_acceptance_bounds) {
  AnalysisOptions tight;
  tight.tol = 1e-6;
  const SectionAnalysis a = analyse_section(GetParam().section);
  const SectionAnalysis c = analyse_section(GetParam().section, tight);
  ASSERT_TRUE(a.converged);
  ASSERT_TRUE(c.converged);
  EXPECT_NEAR(a.solution.J / c.solution.J, 1.0, 1e-4);
  EXPECT_NEAR(a.solution.Iw / c.solution.Iw, 1.0, 1e-3);
  EXPECT_NEAR(a.solution.Asy / c.solution.Asy, 1.0, 1e-3);
  EXPECT_NEAR(a.solution.Asz / c.solution.Asz, 1.0, 1e-3);
  EXPECT_NEAR(a.solution.shear_centre.y, c.solution.shear_centre.y, 1e-3 * a.section.size);
  EXPECT_NEAR(a.solution.shear_centre.z, c.solution.shear_centre.z, 1e-3 * a.section.size);
  // Each mesh after the first is finer where the estimate asked; the last two
  // agree within the tolerance.
  ASSERT_GE(a.levels.size(), 2u);
  const Level &last = a.levels.back(), &before = a.levels[a.levels.size() - 2];
  EXPECT_LE(std::abs(last.J - before.J), 1e-4 * last.J);
  EXPECT_GT(last.nodes, before.nodes);
  EXPECT_LT(a.estimated.J, 1e-4);
  EXPECT_LT(a.estimated.Iw, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Sections, AgainstConverged,
                         ::testing::Values(Converged{"rolled_I_200", i_section(200, 100, 5.6, 8.5, 12)},
                                           Converged{"channel_200_with_root_fillets",
                                                     single(rounded_polygon_loop({{{0, -100}},
                                                                                  {{75, -100}},
                                                                                  {{75, -88.5}},
                                                                                  {{8.5, -88.5}, 11},
                                                                                  {{8.5, 88.5}, 11},
                                                                                  {{75, 88.5}},
                                                                                  {{75, 100}},
                                                                                  {{0, 100}}}))},
                                           Converged{"hollow_200_x_100_x_8", rhs(200, 100, 8, 16, 8)},
                                           Converged{"three_cell_box", three_cell_box()}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sharp inner corners: the largest stress sits at one of them (all four
// alike), is flagged and the corner named. With root fillets: no flag.
TEST(SharpCorner, where_the_stress_peaks_is_named) {
  const SectionAnalysis sharp = analyse_section(i_section(200, 100, 5.6, 8.5, 0));
  EXPECT_TRUE(sharp.stress.at_sharp_corner);
  const std::vector<std::string> names{
      "corner 4 of the outline at (2.8, -91.5)", "corner 5 of the outline at (2.8, 91.5)",
      "corner 10 of the outline at (-2.8, 91.5)", "corner 11 of the outline at (-2.8, -91.5)"};
  EXPECT_NE(std::find(names.begin(), names.end(), sharp.stress.corner), names.end()) << sharp.stress.corner;
  const SectionAnalysis rounded = analyse_section(i_section(200, 100, 5.6, 8.5, 12));
  EXPECT_FALSE(rounded.stress.at_sharp_corner);
  EXPECT_EQ(rounded.stress.corner, "");
}

TEST(TimeLimit, covers_all_the_meshers_work) {
  AnalysisOptions options;
  options.time_limit_s = 0.001;
  try {
    analyse_section(i_section(200, 100, 5.6, 8.5, 12), options);
    FAIL() << "analysed";
  } catch (const TimeLimitError& e) {
    EXPECT_STREQ(e.what(), "the mesher ran past the time limit of 0.001 s");
  }
}

}  // namespace
}  // namespace companion::section_engine
