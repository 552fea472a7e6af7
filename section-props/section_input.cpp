/*
 * read_input turns the options into one SectionInput: materials and actions are read first, then
 * the reader for the command fills in the section or the mesh, and what is common to all commands
 * is added last. The shape, polygon and geo readers fill `section` and leave `kind` at geometry;
 * the msh and deck readers set `kind` and fill `mesh`. Mesh and time-limit errors caught here are
 * rethrown as Refusal, so the caller sees one type for them.
 */
#include "section-props/section_input.h"

#include <filesystem>

#include "companion/error.h"
#include "companion/geo_script/geo_script.h"
#include "companion/section_engine/mesher.h"
#include "companion/section_engine/isolated_call.h"
#include "companion/shapes/engine_section.h"
#include "companion/shapes/shape_table.h"
#include "section-props/actions_input.h"
#include "section-props/material_options.h"

namespace section_props {
namespace {

using companion::Refusal;
namespace engine = companion::section_engine;

// The error_code overloads do not throw: a path that cannot be queried gives false from exists and
// is refused as missing.
void require_regular_file(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw Refusal(path + ": no such file");
  if (std::filesystem::is_directory(path, ec)) throw Refusal(path + ": a folder, not a file");
}

// Reached for any command that section_input does not name, so o.dimensions needs an entry under
// the command; at() throws std::out_of_range without one.
SectionInput shape_input(const Options& o) {
  SectionInput in;
  const companion::SectionGeometry g = companion::shape_named(o.command).build(o.dimensions.at(o.command));
  in.name = g.description;
  in.shape = o.command;
  in.section = companion::engine_section(g);
  return in;
}

SectionInput polygon_input(const Options& o) {
  SectionInput in;
  // The polygon is kept whole beside the copy of its section, because its line numbers are needed
  // to say later refusals at the file's lines.
  in.polygon = read_polygon_file(o.input);
  in.name = "polygon " + o.input;
  in.section = in.polygon->section;
  in.files = {o.input};
  return in;
}

// A geometry script through the allow-list; gmsh reads the checked
// statements and gives back its surfaces' boundaries as exact lines and
// arcs; with materials each surface is a region of its physical surface's.
SectionInput geo_input(const Options& o, const std::vector<engine::Material>& materials) {
  require_regular_file(o.input);
  SectionInput in;
  in.name = "geometry " + o.input;
  in.shape = o.input;
  in.files = {o.input};
  const companion::CheckedGeoScript script = companion::check_geo_script_file(o.input);
  try {
    // In the order of --material, and empty when no material was given.
    std::vector<std::string> names;
    for (const engine::Material& m : materials) names.push_back(m.name);
    in.section = engine::read_geo_section(script, o.input, names, o.time_limit_s);
  } catch (const engine::TimeLimitError& e) {
    // The time-limit message gets the path put in front; the MeshError message below is passed on
    // as it stands.
    throw Refusal(o.input + ": " + e.what());
  } catch (const engine::MeshError& e) {
    throw Refusal(e.what());
  }
  return in;
}

SectionInput msh_input(const Options& o) {
  require_regular_file(o.input);
  SectionInput in;
  in.kind = SectionInput::Kind::mesh;
  in.name = "mesh " + o.input;
  in.files = {o.input};
  try {
    in.mesh = engine::read_msh_file(o.input, o.time_limit_s);
  } catch (const engine::TimeLimitError& e) {
    throw Refusal(o.input + ": " + e.what());
  } catch (const engine::MeshError& e) {
    throw Refusal(e.what());
  }
  return in;
}

SectionInput deck_input(const Options& o) {
  SectionInput in;
  in.kind = SectionInput::Kind::deck;
  in.name = "deck " + o.input;
  in.files = {o.input};
  in.deck = companion::read_deck_file(o.input);
  // The deck's own mesh is checked before it is converted, so a refusal concerns the elements the
  // deck holds. The converted mesh is the one stored.
  const engine::Mesh linear = engine::mesh_of_deck(in.deck);
  try {
    engine::check_mesh(linear);
  } catch (const engine::MeshError& e) {
    throw Refusal(o.input + ": " + e.what());
  }
  in.mesh = engine::quadratic_from_linear(linear);
  return in;
}

SectionInput section_input(const Options& o, const std::vector<engine::Material>& materials) {
  if (o.command == "polygon") return polygon_input(o);
  if (o.command == "geo") return geo_input(o, materials);
  if (o.command == "msh") return msh_input(o);
  if (o.command == "deck") return deck_input(o);
  return shape_input(o);
}

// The set from --actions comes before the rows of the file, and this order fixes the index by
// which stresses and sets are matched later. Without either option the result is empty, which is
// no error.
std::vector<engine::Actions> action_sets(const Options& o) {
  std::vector<engine::Actions> sets;
  if (!o.actions.empty()) sets.push_back(read_actions_option(o.actions));
  if (!o.actions_file.empty()) {
    require_regular_file(o.actions_file);
    for (engine::Actions& a : read_actions_file(o.actions_file)) sets.push_back(std::move(a));
  }
  return sets;
}

}  // namespace

SectionInput read_input(const Options& o) {
  if (o.p1 && o.command != "deck") throw Refusal("--p1 is for a torsion deck (section-props deck FILE --p1)");
  std::vector<engine::Material> materials = read_materials(o.material_words, o.reference);
  if (!materials.empty() && (o.command == "msh" || o.command == "deck"))
    throw Refusal("--material: a mesh file or a deck is one material (composite sections come from a polygon "
                  "file's regions or a geometry script's physical surfaces)");
  // Read before the section, so a malformed set of actions is refused before gmsh is started on a
  // geometry script.
  std::vector<engine::Actions> actions = action_sets(o);
  SectionInput in = section_input(o, materials);
  // A polygon's region names can be compared with the materials only once the file is read; a
  // geometry script was given the names in geo_input.
  if (in.polygon) check_region_materials(*in.polygon, materials);
  // Listed as an input file so that run_identity digests its contents as well.
  if (!o.actions_file.empty()) in.files.push_back(o.actions_file);
  in.actions = std::move(actions);
  // Moved last, since section_input and check_region_materials above still read the vector.
  in.materials = std::move(materials);
  return in;
}

}  // namespace section_props
