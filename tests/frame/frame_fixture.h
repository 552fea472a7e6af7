// Small frame models for the tests: rods given by their data in degrees and
// code numbers, turned into a FrameModel or into the text of VORLP0.DAT, and
// in-process runs of the whole program over a scratch directory.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/model.h"

namespace frame::test {

using Angles = std::array<float, 9>;
using Codes = std::array<std::int16_t, 12>;

// Local axes x', y', z' along global X, Y, Z in turn (right-handed sets).
inline constexpr Angles ALONG_X = {0, 90, 90, 90, 0, 90, 90, 90, 0};  // y'=Y, z'=Z
inline constexpr Angles ALONG_Y = {90, 0, 90, 90, 90, 0, 0, 90, 90};  // y'=Z, z'=X
inline constexpr Angles ALONG_Z = {90, 90, 0, 0, 90, 90, 90, 0, 90};  // y'=X, z'=Y

struct Rod {
  float E = 2.1e6f, A = 10.0f, G = 8.1e5f, l = 100.0f;
  float Jt = 20.0f, Iy = 50.0f, Iz = 80.0f;
  Angles degrees = ALONG_X;
  Codes codes{};
};

// Start end held, the other end's six displacements numbered first..first+5.
Codes cantilever_codes(std::int16_t first);

struct Frame {
  std::int32_t NEQ = 0;
  std::vector<Rod> rods;
  std::vector<float> loads;  // NEQ values
};

// The model after reading and angle conversion, ready for assembly.
FrameModel make_model(const Frame& frame);

// Assembles and solves the model in place as the program does; returns IER.
std::int32_t assemble_and_solve(FrameModel& model);

// The text of VORLP0.DAT for the frame; NROD as given (it may differ from the
// number of rods listed, for the tests of bad counts).
std::string input_text(const std::string& title, const Frame& frame, std::int32_t NROD);
std::string input_text(const std::string& title, const Frame& frame);

struct JobResult {
  int status = -1;
  std::vector<std::string> report;  // the report's records in UTF-8
  std::string report_bytes;         // the report file as written
  std::string console;              // standard output, UTF-8
  std::string errors;               // standard error
};

// Runs the program in-process on a fresh scratch directory holding the input
// text; console_input is what the user types.
JobResult run_job(const std::string& input, const std::string& console_input);

// A fresh empty directory inside this test process's scratch directory.
std::filesystem::path scratch_dir(const std::string& name);

}  // namespace frame::test
