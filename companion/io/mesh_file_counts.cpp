#include "companion/io/mesh_file_counts.h"

#include <cstring>
#include <sstream>

namespace companion {
namespace {

struct Format {
  double version = 1.0;  // format 1 has no $MeshFormat
  bool binary = false;
  int size_bytes = 8;  // of the binary counts (size_t)
};

std::string_view line_after(std::string_view bytes, std::size_t at) {
  const std::size_t end = bytes.find('\n', at);
  return bytes.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
}

// The position just after the line holding only `marker` (a CR before the
// line end allowed), from `from` on; npos when there is none.
std::size_t after_marker(std::string_view bytes, std::string_view marker, std::size_t from) {
  for (std::size_t at = bytes.find(marker, from); at != std::string_view::npos;
       at = bytes.find(marker, at + 1)) {
    if (at > 0 && bytes[at - 1] != '\n') continue;
    std::size_t end = at + marker.size();
    if (end < bytes.size() && bytes[end] == '\r') ++end;
    if (end < bytes.size() && bytes[end] == '\n') return end + 1;
  }
  return std::string_view::npos;
}

Format format_of(std::string_view bytes) {
  Format f;
  const std::size_t at = after_marker(bytes, "$MeshFormat", 0);
  if (at == std::string_view::npos) return f;
  std::istringstream line{std::string(line_after(bytes, at))};
  int type = 0;
  line >> f.version >> type >> f.size_bytes;
  f.binary = type == 1;
  return f;
}

[[noreturn]] void refuse(const std::string& why) { throw MeshFileCountError(why); }

// The count announced on the first line of a section: the first number in
// formats 1 and 2, the second in format 4 (after the number of blocks).
unsigned long long announced(std::string_view bytes, std::size_t at, const Format& f, const char* section) {
  const int field = f.version >= 4 ? 1 : 0;
  if (f.binary && f.version >= 4) {
    if (f.size_bytes != 8 || at + 16 > bytes.size())
      refuse(std::string("the counts after ") + section + " are cut short");
    unsigned long long v = 0;
    std::memcpy(&v, bytes.data() + at + 8 * field, 8);
    return v;
  }
  std::istringstream line{std::string(line_after(bytes, at))};
  long long skipped = 0, count = -1;
  if (field == 1) line >> skipped;
  if (!(line >> count) || count < 0) refuse(std::string("the count after ") + section + " is not a number");
  return static_cast<unsigned long long>(count);
}

void require_within(std::string_view bytes, const Format& f, const char* marker, unsigned long long limit,
                    const char* what, const MeshFileLimits& limits) {
  for (std::size_t at = after_marker(bytes, marker, 0); at != std::string_view::npos;
       at = after_marker(bytes, marker, at)) {
    const unsigned long long n = announced(bytes, at, f, marker);
    if (n > limit)
      refuse("the file announces " + std::to_string(n) + " " + what + " (" + marker + "); " + limits.reader);
    if (n > bytes.size())
      refuse("the file announces " + std::to_string(n) + " " + what + " (" + marker + ") but holds only " +
             std::to_string(bytes.size()) + " bytes");
  }
}

}  // namespace

void require_mesh_file_counts_within(std::string_view bytes, const MeshFileLimits& limits) {
  const Format f = format_of(bytes);
  const bool old = f.version < 2;
  require_within(bytes, f, old ? "$NOD" : "$Nodes", limits.nodes, "nodes", limits);
  require_within(bytes, f, old ? "$ELM" : "$Elements", limits.elements, "elements", limits);
}

}  // namespace companion
