/*
 * Writes a set of files through temporaries beside their targets, and makes folder names from case
 * names. All bytes are written before the first move, so a fault while writing stops the work with
 * every target still untouched.
 */
#include "frame-model/output_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "frame-model/model_error.h"
#include "companion/replace_file.h"

namespace frame_model {
namespace fs = std::filesystem;
namespace {

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check below also sees a write that fails only at that
  // point.
  if (out) out.close();
  if (!out) throw ModelError("cannot write " + path.string() + ": " + std::strerror(errno));
}

// The error_code form of remove does not throw for a file it cannot delete, so the fault being
// reported is not replaced by another.
void remove_quietly(const std::vector<fs::path>& paths) {
  std::error_code ignored;
  for (const fs::path& path : paths) fs::remove(path, ignored);
}

}  // namespace

void write_all_or_nothing(const std::vector<OutputFile>& files) {
  std::vector<fs::path> temporaries;
  try {
    for (const OutputFile& file : files) {
      std::error_code error;
      const fs::path folder = file.path.parent_path();
      // A bare file name has no parent folder, and there is nothing to create.
      if (!folder.empty()) fs::create_directories(folder, error);
      if (error) throw ModelError("cannot make the folder " + folder.string() + ": " + error.message());
      try {
        // The name is recorded before the write, so the cleanup also finds a half-written file.
        // Each pass adds one, which keeps temporaries[k] paired with files[k].
        temporaries.push_back(companion::temporary_beside(file.path));
      } catch (const std::runtime_error& e) {
        throw ModelError(std::string("cannot write ") + e.what());
      }
      write_file(temporaries.back(), file.bytes);
    }
    for (std::size_t k = 0; k < files.size(); ++k) {
      try {
        companion::move_into_place(temporaries[k], files[k].path);
      } catch (const fs::filesystem_error& e) {
        throw ModelError("cannot write " + files[k].path.string() + ": " + e.code().message());
      }
    }
  } catch (const ModelError&) {
    remove_quietly(temporaries);
    throw;
  }
}

// Each run of other bytes becomes one underscore: "Wind +X (ULS)" gives "Wind_X_ULS_".
std::string case_folder_name(const std::string& case_name) {
  std::string folder;
  bool in_other = false;
  for (unsigned char c : case_name) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.';
    if (kept) {
      folder += static_cast<char>(c);
      in_other = false;
    } else if (!in_other) {
      folder += '_';
      in_other = true;
    }
  }
  // Refuses an empty name and results made only of dots and underscores, such as "..", which would
  // lead to the parent folder. Past this check, folder[0] exists.
  if (folder.find_first_not_of("._") == std::string::npos)
    throw ModelError("case \"" + case_name +
                     "\": the name gives no usable folder name (use letters or digits)");
  if (folder[0] == '.') folder[0] = '_';  // no hidden folder
  return folder;
}

}  // namespace frame_model
