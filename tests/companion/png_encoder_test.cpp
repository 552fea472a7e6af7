// The canvas's PNG writer read back by libpng's own reader: the colours come
// back unpremultiplied, an opaque picture is written without alpha, and the
// bytes past a row's pixels (cairo's row padding) are never read as pixels.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "companion/canvas/png_encoder.h"

namespace companion {
namespace {

struct Decoded {
  bool has_alpha = false;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // row by row, 4 bytes a pixel
};

Decoded decoded(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) << image.message;
  Decoded d;
  d.has_alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  d.width = static_cast<int>(image.width), d.height = static_cast<int>(image.height);
  image.format = PNG_FORMAT_RGBA;
  d.rgba.resize(PNG_IMAGE_SIZE(image));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, d.rgba.data(), 0, nullptr)) << image.message;
  return d;
}

struct EncodeCase {
  const char* name;
  int width, height, stride_pixels;
  bool alpha;
  std::vector<std::uint32_t> pixels;  // cairo's 0xAARRGGBB, premultiplied
  bool file_has_alpha;
  std::vector<std::uint8_t> rgba;  // expected, read back as RGBA
};

class PngEncoder : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(PngEncoder, reads_back_as_the_unpremultiplied_colours) {
  const EncodeCase& c = GetParam();
  std::vector<std::uint32_t> pixels = c.pixels;
  const PixelRows rows{reinterpret_cast<const unsigned char*>(pixels.data()), c.width, c.height,
                       c.stride_pixels * 4, c.alpha};
  const Decoded d = decoded(png_bytes(rows));
  EXPECT_EQ(d.width, c.width);
  EXPECT_EQ(d.height, c.height);
  EXPECT_EQ(d.has_alpha, c.file_has_alpha);
  EXPECT_EQ(d.rgba, c.rgba);
}

// Premultiplied channel c of alpha a is the colour round(c 255 / a):
// 0x40 at alpha 0x80 is 64 * 255 / 128 = 127.5, rounded 128; 0x10 at 0x20
// is 16 * 255 / 32 = 127.5, 128. A fully transparent pixel is all zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, PngEncoder,
    ::testing::Values(
        EncodeCase{"opaque_pixels_make_an_rgb_file", 2, 1, 2, true, {0xffff0000, 0xff00ff80}, false,
                   {255, 0, 0, 255, 0, 255, 128, 255}},
        EncodeCase{"half_covered_pixels_are_unpremultiplied", 2, 1, 2, true, {0x80400000, 0x20001010}, true,
                   {128, 0, 0, 128, 0, 128, 128, 32}},
        EncodeCase{"a_transparent_pixel_keeps_the_alpha_channel", 2, 1, 2, true, {0x00000000, 0xff0000ff}, true,
                   {0, 0, 0, 0, 0, 0, 255, 255}},
        // Without alpha the top byte is ignored (RGB24): 0x00 there is opaque.
        EncodeCase{"rgb24_ignores_the_top_byte", 1, 1, 1, false, {0x00123456}, false, {0x12, 0x34, 0x56, 255}},
        // Rows two pixels apart in memory, one pixel wide: the padding
        // (0xffffffff, white) never shows.
        EncodeCase{"row_padding_is_skipped", 1, 2, 2, true, {0xff000000, 0xffffffff, 0xff0000ff, 0xffffffff},
                   false, {0, 0, 0, 255, 0, 0, 255, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace companion
