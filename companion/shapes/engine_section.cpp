/*
 * Carries a shape's outline and holes into the section engine's own types, edge by edge, with
 * coordinates and order untouched, so each loop still closes by its last edge running to the first
 * one's `from`.
 */
#include "companion/shapes/engine_section.h"

namespace companion {
namespace {

section_engine::Edge::Kind engine_kind(OutlineEdge::Kind kind) {
  switch (kind) {
    case OutlineEdge::Kind::line: return section_engine::Edge::Kind::line;
    case OutlineEdge::Kind::circle_arc: return section_engine::Edge::Kind::circle_arc;
    case OutlineEdge::Kind::ellipse_arc: return section_engine::Edge::Kind::ellipse_arc;
  }
  // With no default above, a compiler can warn of an unhandled kind; this return serves values
  // outside the enumeration.
  return section_engine::Edge::Kind::line;
}

}  // namespace

section_engine::Loop engine_loop(const Outline& outline) {
  section_engine::Loop loop;
  for (const OutlineEdge& e : outline.edges) loop.edges.push_back({e.from, engine_kind(e.kind), e.centre, e.major});
  return loop;
}

section_engine::Section engine_section(const SectionGeometry& geometry) {
  section_engine::Region region{engine_loop(geometry.outline), {}, {}};
  for (const Outline& hole : geometry.holes) region.holes.push_back(engine_loop(hole));
  return {{region}};
}

}  // namespace companion
