// PNG output: a 4-bit palette image whose 16 entries are the palette colours,
// so every pixel is exactly one of them.
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "plotter/gfx.h"

namespace gfx {

namespace {

// write_png owns the file and the libpng structures, while write_rows sends the header, the
// palette and then one packed row at a time. libpng reports an error by jumping back into
// write_rows, which returns false, so the structures are released in one place for success and
// failure. FileCloser closes an opened file on every return.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::vector<png_color> palette_entries() {
  std::vector<png_color> entries(16);
  for (int c = 0; c < 16; ++c) {
    const std::uint32_t rgb = palette_rgb(c);
    entries[c] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                  static_cast<png_byte>(rgb)};
  }
  return entries;
}

// Two pixels per byte, the left one in the high nibble.
std::vector<png_byte> packed_row(const Image& image, int y) {
  // The width is rounded up: 5 pixels need 3 bytes, and the last low nibble stays 0.
  std::vector<png_byte> row((image.width + 1) / 2, 0);
  for (int x = 0; x < image.width; ++x)
    row[x / 2] |= static_cast<png_byte>((image.at(x, y) & 15) << (x % 2 ? 0 : 4));
  return row;
}

bool write_rows(png_structp png, png_infop info, std::FILE* file, const Image& image) {
  // setjmp gives 0 when first called and nonzero when libpng jumps back here after an error.
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, image.width, image.height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const std::vector<png_color> entries = palette_entries();
  png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    std::vector<png_byte> row = packed_row(image, y);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool write_png(const std::string& path, const Image& image) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  bool written = info && write_rows(png, info, file.get(), image);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only now, so a late write error still turns the result
  // false.
  if (std::fflush(file.get()) != 0) written = false;
  return written;
}

}  // namespace gfx
