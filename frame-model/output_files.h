// Writing the decks and map files of a run all or nothing: each file goes to
// a temporary name in its own folder first; only when every one is complete
// are they renamed into place, so a refused or failed run leaves any earlier
// deck as it was.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace frame_model {

struct OutputFile {
  std::filesystem::path path;
  std::string bytes;
};

// Throws ModelError naming the file for a folder or file that cannot be
// written; the temporary files are removed then.
void write_all_or_nothing(const std::vector<OutputFile>& files);

// A load case's folder name: letters, digits, '-', '_' and '.' kept, every
// other run of characters becomes one '_'. Throws ModelError for a name that
// leaves nothing usable ("", ".", "..", only other characters).
std::string case_folder_name(const std::string& case_name);

}  // namespace frame_model
