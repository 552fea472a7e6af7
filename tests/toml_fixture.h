// The model-file text the frame-model tests build their frames from, spelled
// once: the steel, its sections, the units and the members between named
// joints.
#pragma once
#include <string>

namespace testutil {

// Steel in kg and cm: E = 2.1E6 kg/cm^2, G = 8.1E5 kg/cm^2.
inline const std::string STEEL = "[materials.steel]\nE = 2.1e6\nG = 8.1e5\n";
inline const std::string UNITS_KG_CM = "units = { force = \"kg\", length = \"cm\" }\n";

// [sections.NAME] with A (cm^2), Jt, Iy, Iz (cm^4), each as written.
inline std::string section(const std::string& name, const std::string& A, const std::string& Jt,
                           const std::string& Iy, const std::string& Iz) {
  return "[sections." + name + "]\nA = " + A + "\nJt = " + Jt + "\nIy = " + Iy + "\nIz = " + Iz + "\n";
}

// The rolled I-beam 20 and a plain section "s".
inline const std::string I20 = section("I20", "33.5", "6.98", "1840.0", "115.0");
inline const std::string SECTION_S = section("s", "30.0", "5.0", "2000.0", "150.0");

// A steel [[members]] entry; `extra` adds keys (a release, a roll).
inline std::string steel_member(const std::string& name, const std::string& from, const std::string& to,
                                const std::string& section_name, const std::string& extra = "") {
  return "[[members]]\nname = \"" + name + "\"\nfrom = \"" + from + "\"\nto = \"" + to + "\"\nsection = \"" +
         section_name + "\"\nmaterial = \"steel\"\n" + extra;
}

}  // namespace testutil
