/*
 * Inserts a label into the finished bytes of a picture. with_label checks the characters first,
 * then splices in a text chunk for PNG or a comment for SVG; PDF bytes, and PNG bytes too short to
 * hold a header, come back unchanged.
 */
#include "companion/canvas/file_label.h"

#include <zlib.h>

#include <cstdint>

#include "companion/error.h"

namespace companion {
namespace {

constexpr std::size_t kPngSignatureAndHeader = 8 + 4 + 4 + 13 + 4;

void append_big_endian(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

// A PNG chunk: length, type, data, and the CRC-32 of type and data.
std::string png_chunk(const std::string& type, const std::string& data) {
  std::string chunk;
  append_big_endian(chunk, static_cast<std::uint32_t>(data.size()));
  const std::string typed = type + data;
  chunk += typed;
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(typed.data()),
                          static_cast<uInt>(typed.size()));
  append_big_endian(chunk, static_cast<std::uint32_t>(crc));
  return chunk;
}

// An XML comment holds no "--".
std::string comment_text(std::string label) {
  // The search resumes at the replaced spot, because its second dash may pair with the next
  // character: "---" becomes "- --" and then "- - -".
  for (std::size_t at = label.find("--"); at != std::string::npos; at = label.find("--", at))
    label.replace(at, 2, "- -");
  return label;
}

}  // namespace

std::string with_label(std::string bytes, ImageKind kind, const std::string& label) {
  if (label.empty()) return bytes;
  // Bytes from 0x80 up are refused whether char is signed or not: they are negative and fail the
  // first test, or exceed 0x7e and fail the second.
  for (const char c : label)
    if (c < 0x20 || c > 0x7e) throw Refusal("a picture's label is one line of printable ASCII");
  if (kind == ImageKind::png && bytes.size() >= kPngSignatureAndHeader)
    bytes.insert(kPngSignatureAndHeader, png_chunk("tEXt", std::string("Comment") + '\0' + label));
  if (kind == ImageKind::svg) {
    // After the line of the XML declaration, which must come first.
    const std::size_t after = bytes.compare(0, 5, "<?xml") == 0 ? bytes.find('\n') + 1 : 0;
    bytes.insert(after, "<!-- " + comment_text(label) + " -->\n");
  }
  return bytes;
}

}  // namespace companion
