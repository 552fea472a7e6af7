// A line of text that a picture file carries without showing it (the
// identity of the run it belongs to): an XML comment after the declaration
// of an SVG file, a tEXt chunk "Comment" after the header of a PNG file. A
// PDF file carries it as its subject, which the canvas sets while drawing.
#pragma once
#include <string>

#include "companion/canvas/image_kind.h"

namespace companion {

// The file's bytes with the label in them; an empty label changes nothing.
// The label is one line of printable ASCII.
std::string with_label(std::string bytes, ImageKind kind, const std::string& label);

}  // namespace companion
