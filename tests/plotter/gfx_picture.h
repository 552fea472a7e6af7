// Small pictures for the drawing-layer tests: written as text, one character
// per pixel ('.' colour 0, '0'-'9' and 'A'-'F' the colour in hex), compared
// with a rendered framebuffer; on a mismatch the actual picture and a
// difference picture are saved as PNGs in the test's working directory.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "plotter/gfx.h"
#include "tests/run_child.h"

namespace gfx_test {

// A fresh directory of this test process, inside one scratch directory that
// is removed with everything in it when the process ends, after failed tests
// too.
inline std::filesystem::path fresh_dir(const std::string& name) {
  static const testutil::ScratchDir scratch;
  const std::filesystem::path dir = scratch / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Where the pictures of a failed comparison are kept for a look: the test's
// working directory (the build tree under ctest), never the temporary folder.
inline std::filesystem::path failure_dir() {
  const std::filesystem::path dir = std::filesystem::current_path() / "test-pictures";
  std::filesystem::create_directories(dir);
  return dir;
}

inline gfx::Image picture(const std::vector<std::string>& rows) {
  gfx::Image image;
  image.height = static_cast<int>(rows.size());
  image.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const char c = rows[y][x];
      image.at(x, y) = static_cast<std::uint8_t>(c == '.' ? 0 : (c <= '9' ? c - '0' : c - 'A' + 10));
    }
  return image;
}

inline gfx::Image blank(int width, int height) {
  return picture(std::vector<std::string>(height, std::string(width, '.')));
}

inline std::string as_text(const gfx::Image& image) {
  std::string text;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int c = image.at(x, y);
      text += c == 0 ? '.' : "0123456789ABCDEF"[c];
    }
    text += '\n';
  }
  return text;
}

// Differing pixels in colour 14, matching ink dimmed to 8.
inline gfx::Image difference(const gfx::Image& actual, const gfx::Image& expected) {
  gfx::Image diff = actual;
  for (std::size_t i = 0; i < diff.pixels.size(); ++i)
    diff.pixels[i] = actual.pixels[i] != expected.pixels[i] ? 14 : (actual.pixels[i] ? 8 : 0);
  return diff;
}

inline ::testing::AssertionResult same_picture(const gfx::Image& actual, const gfx::Image& expected,
                                               const std::string& name) {
  if (actual.width == expected.width && actual.height == expected.height && actual.pixels == expected.pixels)
    return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  failure << name << ": picture differs\nexpected:\n" << as_text(expected) << "actual:\n" << as_text(actual);
  if (actual.width == expected.width && actual.height == expected.height) {
    const std::string base = (failure_dir() / name).string();
    gfx::write_png(base + "-actual.png", actual);
    gfx::write_png(base + "-diff.png", difference(actual, expected));
    failure << "saved " << base << "-actual.png and -diff.png\n";
  }
  return failure;
}

}  // namespace gfx_test
