// The order in which the joints' unknowns are numbered: reverse Cuthill-McKee
// on the joint graph (the one place that speaks to the graph library).
#pragma once
#include <utility>
#include <vector>

namespace frame_model {

// A permutation of 0 .. joint_count-1; joints joined by an edge (a member)
// come close together. Every connected part is ordered in turn.
std::vector<int> reverse_cuthill_mckee(int joint_count, const std::vector<std::pair<int, int>>& edges);

}  // namespace frame_model
