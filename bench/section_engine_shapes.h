// The sections the engine's benchmarks time: a rolled I 200 and a three-cell
// welded box, built from corners and arcs.
#pragma once
#include "companion/section_engine/geometry.h"
#include "companion/section_engine/loop_builders.h"

namespace bench {

using companion::section_engine::Corner;
using companion::section_engine::Section;

// IPE 200: h = 200, b = 100, tw = 5.6, tf = 8.5, r = 12.
inline Section ipe200() {
  const double y = 50, w = 2.8, z = 100, zi = 91.5, r = 12;
  const std::vector<Corner> corners{{{-y, -z}},   {{y, -z}},     {{y, -zi}},     {{w, -zi}, r},
                                    {{w, zi}, r}, {{y, zi}},     {{y, z}},       {{-y, z}},
                                    {{-y, zi}},   {{-w, zi}, r}, {{-w, -zi}, r}, {{-y, -zi}}};
  return Section{{{companion::section_engine::rounded_polygon_loop(corners), {}, {}}}};
}

// A box 300 x 100 of three cells, walls 10 thick, sharp corners.
inline Section three_cell_box() {
  using companion::section_engine::polygon_loop;
  const double t = 10;
  return Section{
      {{polygon_loop({{-150, -50}, {150, -50}, {150, 50}, {-150, 50}}),
        {polygon_loop(
             {{-150 + t, -50 + t}, {-50 - t / 2, -50 + t}, {-50 - t / 2, 50 - t}, {-150 + t, 50 - t}}),
         polygon_loop(
             {{-50 + t / 2, -50 + t}, {50 - t / 2, -50 + t}, {50 - t / 2, 50 - t}, {-50 + t / 2, 50 - t}}),
         polygon_loop({{50 + t / 2, -50 + t}, {150 - t, -50 + t}, {150 - t, 50 - t}, {50 + t / 2, 50 - t}})},
        {}}}};
}

}  // namespace bench
