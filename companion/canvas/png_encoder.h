// The PNG writer of the canvas: pixels as cairo keeps them (0xAARRGGBB,
// premultiplied, one row after another) into the bytes of a PNG file, by
// libpng. The pictures are large flat areas of few colours, which the
// fastest compression with unfiltered rows pack almost as
// tightly as the library's default effort, in a small part of its time.
#pragma once
#include <cstdint>
#include <string>

namespace companion {

struct PixelRows {
  const unsigned char* data = nullptr;  // cairo's image data
  int width = 0, height = 0;
  int stride = 0;      // bytes from one row to the next
  bool alpha = false;  // whether the pixels carry alpha (else it is ignored)
};

// An RGBA file (the colours unpremultiplied) when some pixel is not opaque,
// else an RGB one. Throws Refusal when libpng fails.
std::string png_bytes(const PixelRows& rows);

}  // namespace companion
