// The one label placer of every picture. Each label is tried at candidate
// places around its anchor, nearest first, and takes the first where it
// stays in the drawing area, overlaps no label placed before, crosses none
// of the drawing's key lines and lies in no area kept out for it; a label set off
// from its anchor gets a leader line. Labels of items that coincide on the
// page are merged into one ("colA2, colD2"; "2 x 5 kN"). A label that finds
// no place is never dropped unmarked: a numbered mark "[1]" stands at its
// anchor and its text is one of the notes, for the caption.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "companion/canvas/placed_text.h"

namespace companion {

struct LabelRequest {
  PagePoint anchor;
  std::string text;
  int group = 0;  // only requests of one group merge
};

struct PlacedLabel {
  std::vector<int> requests;  // the indices of the requests it stands for
  PagePoint anchor;
  PlacedText text;                // the label, or its numbered mark
  std::optional<Segment> leader;  // from the anchor to the label
  int note = 0;                   // from 1 when the label is a mark for a note
};

// The texts of coincident items as one: equal texts counted ("2 x 5 kN"),
// different ones listed in their first order ("colA2, colD2, 2 x 3 kN").
std::string merged_text(const std::vector<std::string>& texts);

using KeptOut = std::function<bool(const Box&)>;

class LabelPlacer {
 public:
  // Notes are numbered from `first_note` (pictures of several panels count on).
  LabelPlacer(Box area, TextMeasure measure, int first_note = 1);

  // What labels must leave free.
  void avoid(const Box& box);
  void avoid(const Segment& line);

  // Whether a text box could go there; taking it keeps later labels off.
  bool is_free(const Box& box) const;
  void take(const Box& box);

  // Beside each anchor; requests of one group whose anchors lie within
  // `coincident` points of each other become one label. These labels also
  // keep off the boxes for which `kept_out` is true, when it is given.
  std::vector<PlacedLabel> place_beside(const std::vector<LabelRequest>& requests, double size,
                                        double coincident = 0.5, const KeptOut& kept_out = {});

  // One label beside an anchor, taken, if it finds a free place; nothing
  // (and no note) otherwise.
  std::optional<PlacedLabel> place_one(PagePoint anchor, const std::string& text, double size,
                                       const KeptOut& kept_out = {});

  // Up to `most` copies of a text centred on candidate points (of a line it
  // labels), each the free candidate farthest from the labels already
  // placed, so that copies spread along the line and away from others.
  std::vector<PlacedText> place_on(const std::string& text, const std::vector<PagePoint>& candidates,
                                   double size, int most = 1);

  // "[1] colB3" for each label that found no place, in their order.
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  std::optional<PlacedLabel> first_free_beside(PagePoint anchor, const std::string& text, double size,
                                              const KeptOut& kept_out);
  PlacedLabel mark_for_note(PagePoint anchor, const std::string& text, double size, const KeptOut& kept_out);
  void take(const PlacedLabel& label);
  double distance_to_labels(PagePoint p) const;

  Box area_;
  TextMeasure measure_;
  std::vector<Box> taken_;
  std::vector<Segment> lines_;
  std::vector<std::string> notes_;
  int first_note_ = 1;
};

}  // namespace companion
