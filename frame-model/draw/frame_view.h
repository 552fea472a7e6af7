// One view of a frame drawn into an area of a page: the members, the
// deformed shape, the diagram, hinges, supports, loads, reactions, joints,
// names, the largest displacement and the axis triad, every label placed in
// the area by the shared placer. The page around it (legend, caption) is
// frame_page.cpp's; a sheet puts four views on one page.
#pragma once
#include <string>
#include <vector>

#include "frame-model/draw/frame_picture.h"

namespace frame_model {

// What every view of one picture shares.
struct FrameScene {
  const Model& model;
  const std::vector<Axes>& axes;
  const LoadCase* load_case;
  const Deformation* deformation;
  const DrawExtras& extras;
  double magnification = 0;
  std::vector<Vec3> extent;  // the points to fit: joints, the deformed shape, the diagram
  double diagram_reach = 0;
  std::optional<LargestDisplacement> largest;
};

FrameScene frame_scene(const Model& model, const std::vector<Axes>& axes, const LoadCase* load_case,
                       const Deformation* deformation, const DrawExtras& extras);

struct DrawnView {
  PageMapping layout;
  std::vector<std::string> notes;  // of labels without a place
};

// Notes of labels without a place are numbered from first_note.
DrawnView draw_view(companion::Picture& picture, const FrameScene& scene, View view, const companion::Box& area,
                    int first_note = 1);

}  // namespace frame_model
