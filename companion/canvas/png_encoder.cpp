#include "companion/canvas/png_encoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "companion/error.h"

namespace companion {
namespace {

void append(png_structp png, png_bytep data, png_size_t length) {
  bool appended = true;
  try {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
  } catch (...) {
    appended = false;
  }
  if (!appended) png_error(png, "no memory");
}

void flush(png_structp) {}

void warn(png_structp, png_const_charp) {}

// A premultiplied channel c of alpha a back to its colour: round(c 255 / a).
unsigned char unpremultiplied(std::uint32_t c, std::uint32_t a) {
  return static_cast<unsigned char>(a == 0 ? 0 : (c * 255 + a / 2) / a);
}

// One row of 0xAARRGGBB pixels as R G B (A) bytes.
void convert_row(const unsigned char* from, int width, bool alpha, unsigned char* to) {
  for (int i = 0; i < width; ++i) {
    std::uint32_t p;
    std::memcpy(&p, from + 4 * static_cast<std::size_t>(i), sizeof p);
    const std::uint32_t a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    if (!alpha) {
      *to++ = static_cast<unsigned char>(r), *to++ = static_cast<unsigned char>(g);
      *to++ = static_cast<unsigned char>(b);
      continue;
    }
    if (a == 255) {
      *to++ = static_cast<unsigned char>(r), *to++ = static_cast<unsigned char>(g);
      *to++ = static_cast<unsigned char>(b);
    } else {
      *to++ = unpremultiplied(r, a), *to++ = unpremultiplied(g, a), *to++ = unpremultiplied(b, a);
    }
    *to++ = static_cast<unsigned char>(a);
  }
}

// The writer's structures, given back in any case.
class PngWriter {
 public:
  PngWriter() : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, warn)) {
    if (!png_) throw Refusal("the picture cannot be encoded as PNG (no memory)");
    info_ = png_create_info_struct(png_);
    if (!info_) {
      png_destroy_write_struct(&png_, nullptr);
      throw Refusal("the picture cannot be encoded as PNG (no memory)");
    }
  }
  ~PngWriter() { png_destroy_write_struct(&png_, &info_); }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  std::string write(const PixelRows& rows) {
    std::string bytes;
    std::vector<unsigned char> row(static_cast<std::size_t>(rows.width) * (rows.alpha ? 4 : 3));
    if (!encoded(rows, bytes, row)) throw Refusal("the picture cannot be encoded as PNG");
    return bytes;
  }

 private:
  // libpng reports an error by a long jump back here: nothing between the
  // jump and its target has a destructor to run (the buffers are the
  // caller's).
  bool encoded(const PixelRows& rows, std::string& bytes, std::vector<unsigned char>& row) {
    if (setjmp(png_jmpbuf(png_))) return false;
    png_set_write_fn(png_, &bytes, append, flush);
    png_set_IHDR(png_, info_, rows.width, rows.height, 8, rows.alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png_, 1);
    png_set_filter(png_, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png_, info_);
    for (int j = 0; j < rows.height; ++j) {
      convert_row(rows.data + static_cast<std::size_t>(j) * rows.stride, rows.width, rows.alpha, row.data());
      png_write_row(png_, row.data());
    }
    png_write_end(png_, nullptr);
    return true;
  }

  png_structp png_;
  png_infop info_ = nullptr;
};

// Whether every pixel is opaque: then the file needs no alpha channel.
bool opaque(const PixelRows& rows) {
  for (int j = 0; j < rows.height; ++j) {
    const unsigned char* row = rows.data + static_cast<std::size_t>(j) * rows.stride;
    for (int i = 0; i < rows.width; ++i) {
      std::uint32_t p;
      std::memcpy(&p, row + 4 * static_cast<std::size_t>(i), sizeof p);
      if (p >> 24 != 0xff) return false;
    }
  }
  return true;
}

}  // namespace

std::string png_bytes(const PixelRows& rows) {
  PixelRows chosen = rows;
  chosen.alpha = rows.alpha && !opaque(rows);
  return PngWriter().write(chosen);
}

}  // namespace companion
