/*
 * Builds one rod record per member, in model order, by joining the member's material, section,
 * length, axes and code numbers. Axes and codes are looked up by the member's position, so both
 * must come from the same model and hold an entry for each member.
 */
#include "frame-model/deck/deck_rods.h"

namespace frame_model {

std::array<double, 3> deck_section_constants(const Model& model, const Member& member) {
  if (member.release == Release::both) return {0.0, 0.0, 0.0};
  const Section& section = model.sections[member.section];
  return {section.Jt, section.Iy, section.Iz};
}

std::vector<RodData> exact_rods(const Model& model, const Numbering& numbering,
                                const std::vector<Axes>& axes) {
  std::vector<RodData> rods;
  for (std::size_t m = 0; m < model.members.size(); ++m) {
    const Member& member = model.members[m];
    const Material& material = model.materials[member.material];
    const std::array<double, 3> sect = deck_section_constants(model, member);
    RodData rod;
    rod.E = material.E;
    rod.G = material.G;
    rod.A = model.sections[member.section].A;
    rod.L = member_length(model, member);
    rod.Jt = sect[0], rod.Iy = sect[1], rod.Iz = sect[2];
    // Row by row: lambda[3] to lambda[5] hold the global components of y'.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) rod.lambda[r * 3 + c] = axes[m].row[r][c];
    rod.codes = numbering.member_codes[m];
    rods.push_back(rod);
  }
  return rods;
}

}  // namespace frame_model
