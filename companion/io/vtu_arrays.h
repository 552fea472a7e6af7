// The data arrays of a VTK XML file (.vtu, ASCII), written one way for every
// program: a <DataArray> element of `type` ("Float64", "Int32", "UInt8"),
// named or not, with its values twelve to a line, each printed with
// `digits` significant digits.
#pragma once
#include <string>
#include <vector>

namespace companion {

std::string vtu_data_array(const char* type, const char* name, int components, const std::vector<double>& values,
                           int digits);

template <class Value>
std::string vtu_data_array(const char* type, const char* name, int components, const std::vector<Value>& values,
                           int digits) {
  return vtu_data_array(type, name, components, std::vector<double>(values.begin(), values.end()), digits);
}

}  // namespace companion
