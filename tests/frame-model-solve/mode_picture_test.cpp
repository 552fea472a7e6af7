// Mode shapes as draw takes them: the pinned column of four members, L = 4 m
// along X, under a unit compression at J4. Its first buckling mode and its
// first vibration mode are both the half sine sin(π x / L) across X (the
// cubic members follow it to a few parts in ten thousand), its largest
// translation 1; the caption carries the factor π² EI / L² or the frequency
// π / (2 L²) sqrt(EI / (ρ A)).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "frame-model/draw/mode_drawing.h"
#include "frame-model/model/toml_reader.h"
#include "tests/frame-model-solve/column_fixture.h"

namespace frame_model {
namespace {

using namespace columntest;

constexpr double L = 4.0;
const double PI = std::numbers::pi;

struct Mode {
  const char* name;
  bool buckle;
  std::string caption;  // up to its number
  double value;         // the factor or the frequency in the caption
};

class ModePicture : public testing::TestWithParam<Mode> {};

TEST_P(ModePicture, first_mode_is_the_half_sine_and_its_caption_carries_its_value) {
  const Mode& mode = GetParam();
  const Model model = read_model_text(
      "model.toml", line_of_members(4, L) +
                        "[supports]\nJ0 = [\"ux\", \"uy\", \"uz\", \"rx\"]\nJ4 = [\"uy\", \"uz\"]\n"
                        "[[loads]]\njoint = \"J4\"\nF = [-1.0, 0, 0]\n");
  const SolvedDrawing d = mode_drawing(model, "model.toml", {1, mode.buckle, "", ""});
  ASSERT_EQ(d.set_name.rfind(mode.caption, 0), 0u) << d.set_name;
  EXPECT_NEAR(std::stod(d.set_name.substr(mode.caption.size())), mode.value, 1e-3 * mode.value) << d.set_name;
  EXPECT_TRUE(d.deformation.mode_shape);
  ASSERT_EQ(d.deformation.curves.size(), 4u);
  double largest = 0;
  for (const auto& curve : d.deformation.curves)
    for (const MovedPoint& p : curve) {
      const double across = std::hypot(p.u[1], p.u[2]);
      EXPECT_NEAR(across, std::sin(PI * p.at[0] / L), 1e-3) << "x = " << p.at[0];
      EXPECT_NEAR(p.u[0], 0.0, 1e-9);
      largest = std::max(largest, across);
    }
  EXPECT_NEAR(largest, 1.0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ModePicture,
                         testing::Values(Mode{"buckling", true, "buckling mode 1 under \"default\", factor ",
                                              PI* PI* E* I / (L * L)},
                                         Mode{"vibration", false, "vibration mode 1, f = ",
                                              PI / (2 * L * L) * std::sqrt(E* I / (RHO * A))}),
                         [](const testing::TestParamInfo<Mode>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace frame_model
