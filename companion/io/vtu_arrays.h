// The data arrays of a VTK XML file (.vtu, ASCII), written one way for every
// program: a <DataArray> element of `type` ("Float64", "Int32", "UInt8"),
// named or not, its values (as texts, each program giving its numbers the
// digits they carry) twelve to a line.
#pragma once
#include <string>
#include <vector>

namespace companion {

std::string vtu_data_array(const char* type, const char* name, int components, const std::vector<std::string>& values);

// Whole numbers as texts.
std::vector<std::string> integer_texts(const std::vector<int>& values);

}  // namespace companion
