// Pictures on disk: the PNG holds exactly the palette colours, and Shots
// numbers them and keeps the index.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "plotter/gfx.h"
#include "tests/plotter/gfx_picture.h"

namespace {

namespace fs = std::filesystem;

// A width of 0 with no pixels is what read_rgb() returns when the picture cannot be read.
struct Rgb {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// Reads any PNG back as 0xRRGGBB pixels.
Rgb read_rgb(const std::string& path) {
  png_image image{};
  // libpng checks the version before it reads the header, so it has to be set first.
  image.version = PNG_IMAGE_VERSION;
  Rgb out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  // Asks libpng to turn the palette picture into three bytes per pixel. It must be set before the
  // buffer is sized, because PNG_IMAGE_SIZE depends on the format.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return out;
  out.width = image.width;
  out.height = image.height;
  // Steps through whole triples; the bytes AA 55 00 become 0xAA5500.
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
    out.pixels.push_back(bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2]);
  return out;
}

// A file that cannot be opened reads as an empty string, which fails the comparisons with an
// expected index.
std::string read_text(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every colour index in a stripe of its own, odd widths so pixel pairs of
// different colours share a packed byte.
gfx::Image all_colours() {
  // The default image is 640 x 480, as the test below asserts. In row 0 pixels 0 to 2 have colour
  // 0 and pixels 3 to 5 colour 1, so pixels 2 and 3 are a mixed pair.
  gfx::Image image;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) image.at(x, y) = static_cast<std::uint8_t>((x / 3 + y) % 16);
  return image;
}

TEST(Png, pixels_are_exactly_the_palette_colours_of_the_image) {
  const std::uint32_t expected_palette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                              0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                              0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  const fs::path dir = gfx_test::fresh_dir("png_colours");
  const gfx::Image image = all_colours();
  ASSERT_TRUE(gfx::write_png((dir / "all.png").string(), image));
  const Rgb rgb = read_rgb((dir / "all.png").string());
  // The sizes are asserted before the loop, because a failed read leaves pixels empty and the
  // indexing would run past its end.
  ASSERT_EQ(rgb.width, 640);
  ASSERT_EQ(rgb.height, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(rgb.pixels[y * 640 + x], expected_palette[image.at(x, y)]) << x << "," << y;
}

TEST(Png, an_odd_width_image_keeps_its_last_column) {
  const fs::path dir = gfx_test::fresh_dir("png_odd");
  gfx::Image image;
  image.width = 3;
  image.height = 1;
  // Three pixels leave the last one without a partner in its packed byte.
  image.pixels = {15, 0, 4};
  ASSERT_TRUE(gfx::write_png((dir / "odd.png").string(), image));
  EXPECT_EQ(read_rgb((dir / "odd.png").string()).pixels,
            (std::vector<std::uint32_t>{0xFFFFFF, 0x000000, 0xAA0000}));
}

TEST(Png, an_unwritable_path_is_reported) {
  EXPECT_FALSE(gfx::write_png("/nonexistent-dir/x/y.png", gfx::Image{}));
}

TEST(Shots, numbers_pictures_in_order_and_indexes_their_events) {
  // Neither of these two levels exists yet, so Shots has to create the parents as well.
  const fs::path dir = gfx_test::fresh_dir("shots") / "nested" / "deeper";
  gfx::Shots shots(dir.string());
  gfx::Image image;
  shots.save(image, "key");
  // Changed between two saves: picture 1 must keep the old black pixel and picture 3 show colour
  // 12, so each file holds the image as it was at its own save.
  image.at(5, 5) = 12;
  shots.save(image, "line");
  shots.save(image, "end");
  EXPECT_TRUE(shots.ok());
  EXPECT_EQ(shots.count(), 3);
  EXPECT_EQ(read_text(dir / "index.txt"), "001 key\n002 line\n003 end\n");
  EXPECT_EQ(read_rgb((dir / "001.png").string()).pixels[5 * 640 + 5], 0x000000u);
  EXPECT_EQ(read_rgb((dir / "003.png").string()).pixels[5 * 640 + 5], 0xFF5555u);
}

TEST(Shots, a_new_run_starts_a_fresh_index) {
  const fs::path dir = gfx_test::fresh_dir("shots_rerun");
  {
    // The inner scope ends the first run completely before the second one opens the same
    // directory.
    gfx::Shots first(dir.string());
    first.save(gfx::Image{}, "key");
    first.save(gfx::Image{}, "end");
  }
  gfx::Shots second(dir.string());
  second.save(gfx::Image{}, "end");
  // Both the old lines and the old numbering are gone: the new run begins at 001 again.
  EXPECT_EQ(read_text(dir / "index.txt"), "001 end\n");
}

TEST(Shots, a_directory_that_cannot_be_made_is_reported) {
  const fs::path dir = gfx_test::fresh_dir("shots_blocked");
  // A regular file now stands where a parent directory would be needed, so the directory cannot be
  // made. The temporary stream closes the file at the end of the statement.
  std::ofstream(dir / "file") << "x";
  gfx::Shots shots((dir / "file" / "sub").string());
  EXPECT_FALSE(shots.ok());
  shots.save(gfx::Image{}, "key");
  // A save after the failure must not turn the state back to good.
  EXPECT_FALSE(shots.ok());
}

}  // namespace
