/*
 * Builds the XML text of a data array from values already turned into texts, with integer_texts
 * doing that for whole numbers.
 */
#include "companion/io/vtu_arrays.h"

namespace companion {

std::string vtu_data_array(const char* type, const char* name, int components, const std::vector<std::string>& values) {
  std::string xml = std::string("        <DataArray type=\"") + type + "\"";
  if (name) xml += std::string(" Name=\"") + name + "\"";
  if (components > 1) xml += " NumberOfComponents=\"" + std::to_string(components) + "\"";
  xml += " format=\"ascii\">\n         ";
  for (std::size_t i = 0; i < values.size(); ++i) {
    xml += " " + values[i];
    // Breaks after values 12, 24 and so on, but not after the last: 24 values make two lines, with
    // no blank third.
    if (i % 12 == 11 && i + 1 < values.size()) xml += "\n         ";
  }
  return xml + "\n        </DataArray>\n";
}

std::vector<std::string> integer_texts(const std::vector<int>& values) {
  std::vector<std::string> texts;
  for (int v : values) texts.push_back(std::to_string(v));
  return texts;
}

}  // namespace companion
