// The input stage: what the command line names, read and checked as far as
// it can be before any analysis: a shape of the table or the outlines of a
// polygon file as a section of exact edges, a mesh file or a torsion deck as
// the mesh it holds; the sets of actions and the materials.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "companion/decks/torsion_deck.h"
#include "companion/section_engine/actions.h"
#include "companion/section_engine/materials.h"
#include "companion/section_engine/mesh.h"
#include "section-props/options.h"
#include "section-props/polygon_file.h"

namespace section_props {

struct SectionInput {
  enum class Kind { geometry, mesh, deck };
  Kind kind = Kind::geometry;
  std::string name;  // "I 200 x 100, web 5.6, ...", "polygon L.txt", "mesh part.msh", "deck VORLP1.DAT"
  std::string shape;                      // the table's row, for its refusals
  companion::section_engine::Section section;  // geometry
  std::optional<PolygonSection> polygon;       // a polygon file: its lines, for the refusals
  companion::section_engine::Mesh mesh;        // mesh, deck
  companion::Deck deck;                        // deck
  std::vector<std::filesystem::path> files;    // the files read, never written
  std::vector<companion::section_engine::Actions> actions;     // --actions, then --actions-file's rows
  std::vector<companion::section_engine::Material> materials;  // --material, in order
};

// Throws Refusal.
SectionInput read_input(const Options& options);

}  // namespace section_props
