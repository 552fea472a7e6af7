/*
 * Writes the mesh and the stress function to the plot unit as formatted records. The calls append
 * in sequence, so header comes first, then mesh, then stress_function.
 */
#include "torsion/plot_file.h"

#include "torsion/flow.h"

namespace torsion {

void PlotFile::header(const TorsionModel& model) {
  const std::int32_t value_sets = 1, displacement_pair = 1;
  rt_.write_formatted(kPlotUnit, fmt_.integers,
                      recio::Items{model.NNODE, model.NTRI, value_sets, displacement_pair});
}

void PlotFile::mesh(const TorsionModel& model) {
  recio::Items nodes;
  nodes.add(std::span<const std::int16_t>(model.ELNODE.data(), 3 * static_cast<std::size_t>(model.NTRI)));
  // The format takes three integers and then starts again on a new record, so one statement covers
  // the whole list.
  rt_.write_formatted(kPlotUnit, fmt_.triangle_nodes, nodes);
  reals(std::span<const float>(model.Y.data(), model.NNODE));
  reals(std::span<const float>(model.Z.data(), model.NNODE));
}

void PlotFile::stress_function(std::span<const std::string> PHI_records) {
  for (int copy = 0; copy < 4; ++copy) rt_.write_records(kPlotUnit, PHI_records);
}

// A record holds ten values and each call starts a new one: 12 nodes give records of 10 and 2.
void PlotFile::reals(std::span<const float> values) {
  recio::Items items;
  items.add(values);
  rt_.write_formatted(kPlotUnit, fmt_.reals, items);
}

}  // namespace torsion
