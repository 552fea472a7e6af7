// Reading back the pictures a screen recorded: the index of events and each
// PNG as palette colour numbers.
#pragma once
#include <png.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "plotter/gfx.h"

namespace field_test {

// The EVENT words of DIR/index.txt, in order.
inline std::vector<std::string> shot_events(const std::string& dir) {
  std::ifstream index(dir + "/index.txt");
  std::vector<std::string> events;
  std::string number, event;
  while (index >> number >> event) events.push_back(event);
  return events;
}

inline int palette_index(std::uint32_t rgb) {
  for (int c = 0; c < 16; ++c)
    if (gfx::palette_rgb(c) == rgb) return c;
  return -1;
}

// Picture number n (from 1) of DIR as colour numbers; a pixel that is no
// palette colour reads as 255, which no test expects.
inline gfx::Image read_shot(const std::string& dir, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "/%03d.png", n);
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  gfx::Image image;
  if (!png_image_begin_read_from_file(&png, (dir + name).c_str())) {
    ADD_FAILURE() << "cannot read " << dir << name;
    return image;
  }
  png.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
  png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr);
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 255);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const std::uint32_t v = (rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2];
    const int c = palette_index(v);
    if (c >= 0) image.pixels[i] = static_cast<std::uint8_t>(c);
  }
  return image;
}

}  // namespace field_test
