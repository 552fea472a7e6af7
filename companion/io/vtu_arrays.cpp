#include "companion/io/vtu_arrays.h"

#include <cstdio>

namespace companion {

std::string vtu_data_array(const char* type, const char* name, int components, const std::vector<double>& values,
                           int digits) {
  std::string xml = std::string("        <DataArray type=\"") + type + "\"";
  if (name) xml += std::string(" Name=\"") + name + "\"";
  if (components > 1) xml += " NumberOfComponents=\"" + std::to_string(components) + "\"";
  xml += " format=\"ascii\">\n         ";
  char text[40];
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::snprintf(text, sizeof text, " %.*g", digits, values[i]);
    xml += text;
    if (i % 12 == 11 && i + 1 < values.size()) xml += "\n         ";
  }
  return xml + "\n        </DataArray>\n";
}

}  // namespace companion
