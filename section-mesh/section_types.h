// The library's section geometry and its one refusal, in the words of this
// program's stages: the shapes and outlines come from companion/shapes, every
// refusal of a stage (a shape, a mesh, a deck) is the library's Refusal.
#pragma once
#include "companion/error.h"
#include "companion/shapes/outline.h"

namespace section_mesh {

using companion::Fillet;
using companion::Outline;
using companion::OutlineEdge;
using companion::Point;
using companion::SectionGeometry;

using ShapeError = companion::Refusal;
using SectionError = companion::Refusal;
using MeshingError = companion::Refusal;

}  // namespace section_mesh
