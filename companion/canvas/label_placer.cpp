/*
 * Finds free places for labels by trying fixed candidates against shared state: the boxes already
 * taken and the lines to keep clear. place_beside, place_one and place_on each record what they
 * place, so every label constrains the later ones, and nothing placed is moved again. Boxes and
 * lines to avoid must therefore be given before the labels that should respect them, and the order
 * of requests decides who gets the nearer places.
 */
#include "companion/canvas/label_placer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace companion {
namespace {

// Gaps between an anchor and its label's box, nearest first: the first ring
// touches the anchor, the others need a leader.
constexpr double kRings[] = {2.5, 9, 18, 30, 46, 66, 90, 120};
constexpr double kLeaderFrom = 9;

// The directions tried on each ring, as (dx, dy) of the box's side facing the
// anchor: above right first, as a reader expects a label, then the others.
constexpr std::pair<double, double> kDirections[] = {{1, -1}, {1, 1},  {-1, -1}, {-1, 1},
                                                     {1, 0},  {-1, 0}, {0, -1},  {0, 1}};

PagePoint centre_of(const Box& b) { return {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2}; }

// The text placed with its box at `gap` from the anchor in direction (dx, dy).
PlacedText beside(PlacedText t, PagePoint anchor, double dx, double dy, double gap) {
  const double w = t.box.x1 - t.box.x0, h = t.box.y1 - t.box.y0;
  // On a diagonal the gap is split over both axes, so the box's corner is the full gap away: a gap
  // of 9 moves it 6.36 in x and in y.
  const double diagonal = dx != 0 && dy != 0 ? gap / std::sqrt(2.0) : gap;
  const double left = dx > 0 ? anchor.x + diagonal : dx < 0 ? anchor.x - diagonal - w : anchor.x - w / 2;
  const double top = dy > 0 ? anchor.y + diagonal : dy < 0 ? anchor.y - diagonal - h : anchor.y - h / 2;
  return moved(t, left - t.box.x0, top - t.box.y0);
}

// Groups of requests (indices) of one group whose anchors chain within `reach`.
std::vector<std::vector<int>> coincident_groups(const std::vector<LabelRequest>& requests, double reach) {
  std::vector<std::vector<int>> groups;
  std::vector<int> group_of(requests.size(), -1);
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (group_of[i] >= 0) continue;
    group_of[i] = static_cast<int>(groups.size());
    groups.push_back({static_cast<int>(i)});
    // The group grows while this loop walks it, so each new member is searched from in turn. With
    // reach 0.5, anchors at x = 0, 0.4 and 0.8 form one group although the ends are 0.8 apart. The
    // size and the element are read afresh each time because push_back may move the storage.
    for (std::size_t k = 0; k < groups.back().size(); ++k) {
      const LabelRequest& a = requests[groups.back()[k]];
      // Requests before i all have a group by now, so the search can start after it.
      for (std::size_t j = i + 1; j < requests.size(); ++j)
        if (group_of[j] < 0 && requests[j].group == a.group &&
            std::hypot(requests[j].anchor.x - a.anchor.x, requests[j].anchor.y - a.anchor.y) <= reach) {
          group_of[j] = group_of[i];
          groups.back().push_back(static_cast<int>(j));
        }
    }
  }
  return groups;
}

}  // namespace

std::string merged_text(const std::vector<std::string>& texts) {
  std::vector<std::pair<std::string, int>> counted;
  for (const std::string& t : texts) {
    // A linear search over a vector keeps the order of first appearance, which a map would lose:
    // "a", "b", "a" gives "2 x a, b".
    auto it = std::find_if(counted.begin(), counted.end(), [&](const auto& c) { return c.first == t; });
    if (it == counted.end())
      counted.push_back({t, 1});
    else
      ++it->second;
  }
  std::string merged;
  for (const auto& [text, count] : counted) {
    if (!merged.empty()) merged += ", ";
    merged += count > 1 ? std::to_string(count) + " x " + text : text;
  }
  return merged;
}

LabelPlacer::LabelPlacer(Box area, TextMeasure measure, int first_note)
    : area_(area), measure_(std::move(measure)), first_note_(first_note) {}

void LabelPlacer::avoid(const Box& box) { taken_.push_back(box); }
void LabelPlacer::avoid(const Segment& line) { lines_.push_back(line); }
void LabelPlacer::take(const Box& box) { taken_.push_back(box); }

// Overlap is tested strictly, so a box that only touches a taken one is still free, as is one that
// touches the area's edge from inside.
bool LabelPlacer::is_free(const Box& box) const {
  if (!area_.contains(box)) return false;
  for (const Box& b : taken_)
    if (b.overlaps(box)) return false;
  for (const Segment& s : lines_)
    if (segment_crosses(s, box)) return false;
  return true;
}

std::optional<PlacedLabel> LabelPlacer::first_free_beside(PagePoint anchor, const std::string& text,
                                                          double size, const KeptOut& kept_out) {
  // The text is laid out once at the origin; each candidate is a moved copy, so its size stays the
  // same.
  const PlacedText model = text_from(text, 0, 0, size, measure_);
  // Gap is the outer loop: all eight directions are tried at 2.5 before any at 9, so closeness
  // counts for more than the preferred direction.
  for (double gap : kRings)
    for (const auto& [dx, dy] : kDirections) {
      const PlacedText t = beside(model, anchor, dx, dy, gap);
      if (!is_free(t.box) || (kept_out && kept_out(t.box))) continue;
      PlacedLabel label{{}, anchor, t, std::nullopt, 0};
      if (gap >= kLeaderFrom) label.leader = Segment{anchor, nearest_on_box(t.box, anchor)};
      return label;
    }
  return std::nullopt;
}

PlacedLabel LabelPlacer::mark_for_note(PagePoint anchor, const std::string& text, double size,
                                       const KeptOut& kept_out) {
  // The number follows from the notes stored so far, so it must be read before the push: with
  // first_note 3 and two notes already stored, this one is 5.
  const int number = first_note_ + static_cast<int>(notes_.size());
  notes_.push_back("[" + std::to_string(number) + "] " + text);
  const std::string mark = "[" + std::to_string(number) + "]";
  std::optional<PlacedLabel> placed = first_free_beside(anchor, mark, size, kept_out);
  // Where even the mark finds no free place it stands at its anchor.
  PlacedLabel label = placed ? *placed : PlacedLabel{{}, anchor, beside(text_from(mark, 0, 0, size, measure_),
                                                                        anchor, 1, -1, kRings[0]),
                                                     std::nullopt, 0};
  label.note = number;
  return label;
}

std::vector<PlacedLabel> LabelPlacer::place_beside(const std::vector<LabelRequest>& requests, double size,
                                                   double coincident, const KeptOut& kept_out) {
  std::vector<PlacedLabel> labels;
  for (const std::vector<int>& group : coincident_groups(requests, coincident)) {
    std::vector<std::string> texts;
    for (int i : group) texts.push_back(requests[i].text);
    const std::string text = merged_text(texts);
    // A merged label is anchored at its group's first request, the one with the lowest index.
    const PagePoint anchor = requests[group.front()].anchor;
    std::optional<PlacedLabel> placed = first_free_beside(anchor, text, size, kept_out);
    PlacedLabel label = placed ? *placed : mark_for_note(anchor, text, size, kept_out);
    label.requests = group;
    // Taken before the next group is tried, and also when the label is a mark standing on
    // something else.
    take(label);
    labels.push_back(std::move(label));
  }
  return labels;
}

// The leader joins the lines to avoid, so later labels do not cross it.
void LabelPlacer::take(const PlacedLabel& label) {
  take(label.text.box);
  if (label.leader) avoid(*label.leader);
}

std::optional<PlacedLabel> LabelPlacer::place_one(PagePoint anchor, const std::string& text, double size,
                                                  const KeptOut& kept_out) {
  std::optional<PlacedLabel> label = first_free_beside(anchor, text, size, kept_out);
  if (label) take(*label);
  return label;
}

// Distances run to the centres of all taken boxes, including those given to avoid, not just
// labels. With none taken the result is the largest double.
double LabelPlacer::distance_to_labels(PagePoint p) const {
  double d = std::numeric_limits<double>::max();
  for (const Box& b : taken_) {
    const PagePoint c = centre_of(b);
    d = std::min(d, std::hypot(c.x - p.x, c.y - p.y));
  }
  return d;
}

std::vector<PlacedText> LabelPlacer::place_on(const std::string& text, const std::vector<PagePoint>& candidates,
                                              double size, int most) {
  std::vector<PlacedText> placed;
  while (static_cast<int>(placed.size()) < most) {
    std::optional<PlacedText> best;
    // Starting below zero lets a candidate at distance 0 still qualify. On equal distances the
    // earlier candidate stays.
    double best_distance = -1;
    for (const PagePoint& c : candidates) {
      const double d = distance_to_labels(c);
      // The cheap distance test comes first, so only a candidate that would beat the best so far
      // is measured and checked for space.
      if (d <= best_distance) continue;
      PlacedText t = text_centred_on(text, c, size, measure_);
      if (!is_free(t.box)) continue;
      best = std::move(t);
      best_distance = d;
    }
    if (!best) break;
    // Taking the box changes the distances for the next round, which pushes the next copy away
    // from this one. The loop ends early once no candidate is free.
    take(best->box);
    placed.push_back(std::move(*best));
  }
  return placed;
}

}  // namespace companion
