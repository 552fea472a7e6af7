/*
 * Takes a buckling or vibration request from model file to output. Both runners check the counts,
 * read the model, have it solved and give write_all a ModalOutput with one result pointer set and
 * the other null. The files come before the printing, so a refusal while writing them leaves the
 * output stream empty.
 */
#include "frame-model/modes/modal_job.h"

#include <filesystem>

#include "companion/error.h"
#include "frame-model/model/toml_reader.h"
#include "frame-model/modes/modal_output.h"

namespace frame_model {
namespace fs = std::filesystem;
namespace {

void check_request(const ModalRequest& r) {
  if (r.modes < 1)
    throw companion::Refusal("--modes: " + std::to_string(r.modes) + " is not a number of modes from 1 up");
  // The count includes both ends of a member, so 2 gives the ends alone and 1 cannot be met.
  if (r.stations < 0 || r.stations == 1)
    throw companion::Refusal("--stations: " + std::to_string(r.stations) +
                             " is not 0 (none) or a number of stations from 2 (the two ends) up");
}

// The stations along the members only where a CSV file shows them.
ModalSize size_of(const ModalRequest& r) { return {r.modes, r.csv_dir.empty() ? 0 : r.stations}; }

void write_files(const ModalRequest& r, const ModalOutput& o) {
  companion::StagedOutputs staged({r.model_path}, companion::StagedOutputs::Folders::made);
  std::vector<std::pair<fs::path, std::function<void(companion::OutputStream&)>>> files;
  // A path of "-" makes no file here; write_all sends that JSON to the output stream.
  if (!r.json_path.empty() && r.json_path != "-")
    files.push_back({r.json_path, [&o](companion::OutputStream& out) {
                       write_modal_json(o, [&out](std::string_view bytes) { out.write(bytes); });
                     }});
  if (!r.csv_dir.empty())
    for (auto& [name, write] : modal_csv_files(o)) files.push_back({fs::path(r.csv_dir) / name, write});
  // Every path is planned before the first is staged, and a writer that throws ends the run before
  // the commit.
  for (const auto& file : files) staged.plan(file.first);
  for (const auto& [path, write] : files) staged.stage(path, write);
  staged.commit();
}

int write_all(const ModalRequest& r, const ModalOutput& o, std::ostream& out, std::ostream& err) {
  write_files(r, o);
  if (r.json_path == "-")
    write_modal_json(o, [&out](std::string_view bytes) {
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    });
  else
    write_modal_text(out, o);
  // Warnings go to the error stream, so JSON on the output stream stays a single document.
  for (const engine::Warning& w : o.warnings()) err << "frame-model: warning: " << w.text << "\n";
  return 0;
}

}  // namespace

int run_buckle(const BuckleRequest& r, std::ostream& out, std::ostream& err) {
  check_request(r);
  const Model model = read_model(r.model_path);
  const engine::Buckling buckling =
      buckle_model(model, r.model_path, r.case_name, r.combination_name, size_of(r));
  // ModalOutput only refers to the model and the result; both locals live until write_all returns.
  return write_all(r, {model, &buckling, nullptr}, out, err);
}

int run_modes(const ModalRequest& r, std::ostream& out, std::ostream& err) {
  check_request(r);
  const Model model = read_model(r.model_path);
  const engine::Vibration vibration = vibrate_model(model, r.model_path, size_of(r));
  return write_all(r, {model, nullptr, &vibration}, out, err);
}

}  // namespace frame_model
