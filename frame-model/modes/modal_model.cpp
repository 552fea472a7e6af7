/*
 * Prepares a model for the engine's two eigenvalue analyses and turns the engine's refusals into
 * the program's. Both entry points first refuse what can be told from the request and the model's
 * lists, then check the geometry, build the structure and solve. The solve runs inside
 * refused_with_path, which puts the model file's name before the engine's message.
 */
#include "frame-model/modes/modal_model.h"

#include <algorithm>

#include "companion/error.h"
#include "companion/frame_engine/structure_error.h"
#include "frame-model/check/model_checks.h"
#include "frame-model/model/names.h"
#include "frame-model/solve/structure_from_model.h"

namespace frame_model {
namespace {

// Works for any list whose items have a name, here cases and combinations. It returns nothing:
// coming back means the name was found, and a refusal lists the names that would have been
// accepted.
template <typename Named>
void find_named(const std::vector<Named>& items, const std::string& name, const char* kind,
                const char* kinds) {
  if (std::none_of(items.begin(), items.end(), [&](const Named& item) { return item.name == name; }))
    throw companion::Refusal(std::string("the model has no ") + kind + " \"" + name + "\" (its " + kinds +
                             ": " + names_of(items) + ")");
}

// The load set's name for the engine, which knows cases and combinations by name.
std::string load_set_of(const Model& model, const std::string& case_name,
                        const std::string& combination_name) {
  if (!case_name.empty() && !combination_name.empty())
    throw companion::Refusal("--case and --combination: choose one load set, not two");
  if (!case_name.empty()) find_named(model.cases, case_name, "load case", "cases");
  if (!combination_name.empty())
    find_named(model.combinations, combination_name, "combination", "combinations");
  if (case_name.empty() && combination_name.empty()) {
    // Cases and combinations count together, so a model with one case and one combination already
    // needs a choice.
    if (model.cases.size() + model.combinations.size() > 1)
      throw companion::Refusal(
          "the model has several load cases and combinations: choose the one that grows with --case or "
          "--combination");
    return model.cases.front().name;
  }
  // At most one name is filled here, and find_named has already found it in the model.
  return case_name.empty() ? combination_name : case_name;
}

// One material with a density above zero, or one entry in the masses, is enough to pass. The test
// does not ask whether a member uses that material.
void refuse_massless(const Model& model) {
  const bool dense = std::any_of(model.materials.begin(), model.materials.end(),
                                 [](const Material& m) { return m.density > 0; });
  if (!dense && model.masses.empty())
    throw companion::Refusal(model.path + ": no mass to vibrate: the materials (" +
                             names_of(model.materials) +
                             ") have no density and the model has no [[masses]]; give a material a "
                             "density (mass per volume) or joints masses");
}

// Returns whatever run returns. Only StructureError is translated; any other exception passes
// through unchanged.
template <typename Run>
auto refused_with_path(const std::string& model_path, Run run) {
  try {
    return run();
  } catch (const engine::StructureError& e) {
    throw companion::Refusal(model_path + ": " + e.what());
  }
}

}  // namespace

engine::Buckling buckle_model(const Model& model, const std::string& model_path, const std::string& case_name,
                              const std::string& combination_name, ModalSize size) {
  engine::BucklingOptions options;
  // Choosing the load set first means a wrong name is refused before any geometry is checked.
  options.load_set = load_set_of(model, case_name, combination_name);
  options.modes = size.modes;
  options.stations = size.stations;
  // The geometry check must precede structure_from_model, so that its refusals come before the
  // engine's structure is built.
  check_geometry(model);
  const engine::Structure structure = engine::structure_from_model(model);
  return refused_with_path(model_path, [&] { return engine::critical_loads(structure, options); });
}

engine::Vibration vibrate_model(const Model& model, const std::string& model_path, ModalSize size) {
  refuse_massless(model);
  engine::ModeOptions options;
  options.modes = size.modes;
  options.stations = size.stations;
  check_geometry(model);
  const engine::Structure structure = engine::structure_from_model(model);
  return refused_with_path(model_path, [&] { return engine::natural_modes(structure, options); });
}

}  // namespace frame_model
