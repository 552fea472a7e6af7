/*
 * Joints are laid down first, then each storey's columns, beams and loads, and last the supports,
 * cases and combinations. Members, loads and combinations refer to joints, members and cases by
 * position, so push order and index arithmetic must stay in step.
 */
#include "bench/frame_engine_structures.h"

#include <string>

namespace bench {
namespace {

namespace fe = companion::frame_engine;

constexpr double BAY = 6.0, STOREY = 3.5;

fe::Member steel(int from, int to, std::string name, double A, double Iy, double Iz) {
  fe::Member m;
  m.name = std::move(name);
  m.from = from;
  m.to = to;
  m.E = 2.1e11;
  m.G = 8.1e10;
  m.A = A;
  m.Jt = 1e-6;
  m.Iy = Iy;
  m.Iz = Iz;
  m.density = 7850;
  return m;
}

fe::DistributedLoad on_beam(int member, double w) {
  fe::DistributedLoad load;
  load.member = member;
  load.w = {0, 0, w};
  return load;
}

}  // namespace

fe::Structure building(int bays, int storeys) {
  fe::Structure s;
  s.title = "building";
  s.units = {"N", "m"};
  const int side = bays + 1;
  // Matches the push order below, i fastest and k slowest: with bays = 2, side is 3 and joint(1,
  // 2, 1) = (1 * 3 + 2) * 3 + 1 = 16.
  const auto joint = [side](int i, int j, int k) { return (k * side + j) * side + i; };
  for (int k = 0; k <= storeys; ++k)
    for (int j = 0; j < side; ++j)
      for (int i = 0; i < side; ++i)
        s.joints.push_back({"J" + std::to_string(i) + "_" + std::to_string(j) + "_" + std::to_string(k),
                            {i * BAY, j * BAY, k * STOREY}});
  fe::LoadCase dead{"dead", {}, {}, {}, {}, {0, 0, -9.81}}, live{"live", {}, {}, {}, {}, {}};
  fe::LoadCase wind_x{"wind_x", {}, {}, {}, {}, {}}, wind_y{"wind_y", {}, {}, {}, {}, {}};
  for (int k = 1; k <= storeys; ++k) {
    for (int j = 0; j < side; ++j)
      for (int i = 0; i < side; ++i) {
        // Columns and beams share one running number, the member's own index: one bay gives c0 to
        // c3, then b4 to b7.
        s.members.push_back(steel(joint(i, j, k - 1), joint(i, j, k), "c" + std::to_string(s.members.size()),
                                  1.5e-2, 3e-4, 1e-4));
        s.members.back().roll = 90;
      }
    for (int j = 0; j < side; ++j)
      for (int i = 0; i < side; ++i)
        for (int dir = 0; dir < 2; ++dir) {
          // The last joint of a row has no neighbour; with bays = 2, joint(3, 0, k) would alias
          // joint(0, 1, k).
          if ((dir == 0 && i == bays) || (dir == 1 && j == bays)) continue;
          const int to = dir == 0 ? joint(i + 1, j, k) : joint(i, j + 1, k);
          s.members.push_back(
              steel(joint(i, j, k), to, "b" + std::to_string(s.members.size()), 8e-3, 2e-4, 1e-5));
          // Taken after the push, so it is the new beam's index.
          const int beam = static_cast<int>(s.members.size()) - 1;
          dead.member_loads.push_back(on_beam(beam, -12e3));
          live.member_loads.push_back(on_beam(beam, -8e3));
        }
    for (int j = 0; j < side; ++j) wind_x.joint_loads.push_back({joint(0, j, k), {15e3, 0, 0}, {}});
    for (int i = 0; i < side; ++i) wind_y.joint_loads.push_back({joint(i, 0, k), {0, 15e3, 0}, {}});
  }
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i)
      s.supports.push_back({joint(i, j, 0), {true, true, true, true, true, true}, {}});
  // This order fixes the case numbers 0 to 3 used below; the cases are copied, so their loads must
  // be complete here.
  s.cases = {dead, live, wind_x, wind_y};
  // Pairs are case index and factor; ULS4 reverses the X wind, 15e3 * -1.5 = -22.5e3 N per loaded
  // joint.
  s.combinations = {{"ULS1", {{0, 1.35}, {1, 1.5}}},
                    {"ULS2", {{0, 1.35}, {1, 1.05}, {2, 1.5}}},
                    {"ULS3", {{0, 1.35}, {1, 1.05}, {3, 1.5}}},
                    {"ULS4", {{0, 1.0}, {2, -1.5}}},
                    {"SLS", {{0, 1.0}, {1, 1.0}}}};
  return s;
}

}  // namespace bench
