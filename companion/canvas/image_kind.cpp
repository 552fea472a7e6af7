/*
 * Maps a path's extension, lowercased, to a picture kind, and refuses every other name with the
 * path in the message.
 */
#include "companion/canvas/image_kind.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "companion/error.h"

namespace companion {

ImageKind image_kind_for(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == ".svg") return ImageKind::svg;
  if (ext == ".png") return ImageKind::png;
  if (ext == ".pdf") return ImageKind::pdf;
  throw Refusal(path + ": the picture's name must end in .svg, .png or .pdf");
}

}  // namespace companion
