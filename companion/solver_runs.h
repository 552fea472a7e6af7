// The legacy solvers run inside a companion program: the same routines as
// the programs themselves, on the files of a folder, with the console
// answers given as text. The run reads and writes exactly the files the
// program would, byte for byte.
#pragma once
#include <filesystem>
#include <string>

namespace companion {

struct SolverRun {
  int status = 0;       // the program's exit status
  std::string console;  // what it wrote on the console (UTF-8)
  std::string errors;   // what it wrote on its error stream (UTF-8)
};

// Runs frame in `folder` (its VORLP0.DAT, its VORLP0.RES) with `answers` as
// the console input.
SolverRun run_frame_in(const std::filesystem::path& folder, const std::string& answers);

}  // namespace companion
