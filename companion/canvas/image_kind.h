// The kinds of picture file the companion programs write, chosen by the
// file name's extension.
#pragma once
#include <string>

namespace companion {

enum class ImageKind { svg, png, pdf };

// ".svg", ".png" or ".pdf" in any case; throws Refusal for any other name.
ImageKind image_kind_for(const std::string& path);

}  // namespace companion
