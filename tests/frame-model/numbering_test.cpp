// Code numbers: joint by joint in the chosen order, supported components 0,
// a member hinged at one end with its own rotations, a joint where every
// member is hinged without rotations, and the band that the order gives.
#include <gtest/gtest.h>

#include "companion/solver_facts.h"
#include "frame-model/deck/numbering.h"

namespace {

using frame_model::Member;
using frame_model::Model;
using frame_model::Release;

Model chain_model(const std::vector<int>& file_order_positions) {
  // A chain of joints along X; the joints are listed in the file in the
  // order given, joint k of the chain at X = k.
  Model model;
  for (int k : file_order_positions)
    model.joints.push_back({"J" + std::to_string(k), {static_cast<double>(k), 0, 0}, 0});
  auto position = [&](int k) {
    for (std::size_t j = 0; j < model.joints.size(); ++j)
      if (model.joints[j].name == "J" + std::to_string(k)) return static_cast<int>(j);
    return -1;
  };
  for (int k = 1; k < static_cast<int>(file_order_positions.size()); ++k) {
    Member member;
    member.name = std::to_string(k);
    member.from = position(k - 1), member.to = position(k);
    model.members.push_back(member);
  }
  model.supports.push_back({position(0), {true, true, true, true, true, true}});
  return model;
}

TEST(Numbering, reverse_cuthill_mckee_numbers_a_scrambled_chain_along_the_chain) {
  // Along the chain (J0 fixed) every member joins two neighbouring joints of
  // 6 unknowns each, so its codes span 12 consecutive numbers: JH = 11.
  const Model model = chain_model({0, 5, 1, 4, 2, 3});
  int input_JH = 0;
  const frame_model::Numbering numbering = frame_model::choose_numbering(model, input_JH);
  EXPECT_EQ(numbering.NEQ, 30);
  EXPECT_EQ(numbering.JH, 11);
  // input order: J5 gets 1..6, J1 7..12, J4 13..18, J2 19..24, J3 25..30;
  // member J4-J5 spans 1..18: JH = 17; J1-J2 spans 7..24: 17; J2-J3 19..30: 11;
  // J3-J4 13..30: 17.
  EXPECT_EQ(input_JH, 17);
  // MM = NEQ (JH + 1) - JH (JH + 1) / 2 = 30 x 12 - 66
  EXPECT_EQ(numbering.MM, 294);
}

TEST(Numbering, supported_components_get_zero_and_the_rest_count_on) {
  Model model = chain_model({0, 1, 2});
  model.supports.push_back({2, {false, false, true, false, false, false}});  // J2 on a roller in uz
  const frame_model::Numbering numbering = frame_model::number_unknowns(model, {0, 1, 2});
  EXPECT_EQ(numbering.joint_codes[0], (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(numbering.joint_codes[1], (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(numbering.joint_codes[2], (std::array<int, 6>{7, 8, 0, 9, 10, 11}));
  EXPECT_EQ(numbering.member_codes[1], (std::array<int, 12>{1, 2, 3, 4, 5, 6, 7, 8, 0, 9, 10, 11}));
  EXPECT_EQ(numbering.NEQ, 11);
}

TEST(Numbering, a_hinge_at_one_end_gives_the_member_its_own_rotations_there) {
  Model model = chain_model({0, 1, 2});
  model.members[1].release = Release::start;  // hinge at J1 in member J1-J2
  const frame_model::Numbering numbering = frame_model::number_unknowns(model, {0, 1, 2});
  // J1: 1..6, then member 2's own rotations at J1: 7, 8, 9; J2: 10..15
  EXPECT_EQ(numbering.member_codes[0], (std::array<int, 12>{0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(numbering.member_codes[1], (std::array<int, 12>{1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(numbering.unknowns[6].member, 1);
  EXPECT_EQ(frame_model::describe_unknown(model, numbering.unknowns[7]),
            "member \"2\" rotation ry at joint \"J1\" (its hinge)");
}

TEST(Numbering, a_joint_where_every_member_is_hinged_has_no_rotations) {
  Model model = chain_model({0, 1, 2});
  model.members[1].release = Release::both;  // J2 is reached only by this pin-ended bar
  const frame_model::Numbering numbering = frame_model::number_unknowns(model, {0, 1, 2});
  EXPECT_EQ(numbering.joint_codes[2], (std::array<int, 6>{7, 8, 9, 0, 0, 0}));
  // at J1 the bar keeps the joint's rotation numbers (it has no bending stiffness)
  EXPECT_EQ(numbering.member_codes[1], (std::array<int, 12>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0}));
  EXPECT_EQ(numbering.NEQ, 9);
}

TEST(Numbering, band_store_size_counts_the_rows_and_the_half_bandwidth_ignores_zeros) {
  // NEQ 5, JH 2: rows of 3, 3, 3, 2, 1 entries; NEQ 12, JH 11: the full
  // upper triangle, 12 x 13 / 2
  EXPECT_EQ(companion::band_store_size(5, 2), 12);
  EXPECT_EQ(companion::band_store_size(12, 11), 78);
  // JH never below 1, zeros do not count
  EXPECT_EQ(frame_model::half_bandwidth({{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}), 1);
  EXPECT_EQ(frame_model::half_bandwidth({{0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 9}}), 5);
}

}  // namespace
