/*
 * Fills the TorsionModel from the input unit, one list read per function, and passes a count or
 * node number out of range to reject. read_counts comes first, because NNODE and NTRI set how many
 * values later reads take and NNODE bounds the node numbers. read_contour_count must likewise
 * precede read_contour. The reads consume one file in sequence, so the calls must follow the order
 * of its data.
 */
#include "torsion/input.h"

#include <span>
#include <string>

#include "torsion/flow.h"

namespace torsion::input {

namespace {

// Zero is refused as well as a count above capacity: 501 nodes against 500 give "ЧИСЛО УЗЛОВ 501
// ВНЕ ПРЕДЕЛОВ 1..500".
void check_count(recio::Runtime& rt, const char* what, std::int32_t count, std::int32_t capacity) {
  if (count >= 1 && count <= capacity) return;
  rt.reject(std::string(what) + " " + std::to_string(count) + " ВНЕ ПРЕДЕЛОВ 1.." + std::to_string(capacity));
}

// Node n of item `number` of `what` (a triangle, a contour position); the
// message is put together only for a node out of range.
void check_node(recio::Runtime& rt, const char* what, std::int32_t number, std::int32_t n,
                std::int32_t NNODE) {
  if (n >= 1 && n <= NNODE) return;
  rt.reject(std::string(what) + " " + std::to_string(number) + ": НОМЕР УЗЛА " + std::to_string(n) +
            " ВНЕ ПРЕДЕЛОВ 1.." + std::to_string(NNODE));
}

void read_reals(recio::Runtime& rt, std::span<float> values, const char* what) {
  recio::Vars vars;
  vars.add(values);
  rt.read_list(kInputUnit, vars, what);
}

}  // namespace

void read_counts(recio::Runtime& rt, TorsionModel& model) {
  rt.read_list(kInputUnit, recio::Vars{model.NNODE, model.NTRI}, "the node and triangle counts NNODE, NTRI");
  check_count(rt, "ЧИСЛО УЗЛОВ", model.NNODE, kMaxNodes);
  check_count(rt, "ЧИСЛО ТРЕУГОЛЬНИКОВ", model.NTRI, kMaxTriangles);
}

void read_y(recio::Runtime& rt, TorsionModel& model) {
  read_reals(rt, std::span(model.Y.data(), model.NNODE), "the Y coordinates of the nodes");
}

void read_z(recio::Runtime& rt, TorsionModel& model) {
  read_reals(rt, std::span(model.Z.data(), model.NNODE), "the Z coordinates of the nodes");
}

void read_triangles(recio::Runtime& rt, TorsionModel& model) {
  recio::Vars vars;
  // NTRI has passed its check by now, so 3 * NTRI is at most 1500, the size of ELNODE.
  vars.add(std::span(model.ELNODE.data(), 3 * model.NTRI));
  rt.read_list(kInputUnit, vars, "the three node numbers of each triangle");
  // Node numbers later subscript Y and Z as n - 1, so 0 would fall before the arrays.
  for (std::int32_t e = 1; e <= model.NTRI; ++e)
    for (std::int32_t k = 1; k <= 3; ++k) check_node(rt, "ТРЕУГОЛЬНИК", e, model.node(k, e), model.NNODE);
}

void read_contour_count(recio::Runtime& rt, TorsionModel& model) {
  rt.read_list(kInputUnit, recio::Vars{model.NCONT}, "the contour node count NCONT");
  check_count(rt, "ЧИСЛО УЗЛОВ КОНТУРА", model.NCONT, kMaxContour);
}

void read_contour(recio::Runtime& rt, TorsionModel& model) {
  recio::Vars vars;
  vars.add(std::span(model.ICONT.data(), model.NCONT));
  rt.read_list(kInputUnit, vars, "the contour node numbers");
  for (std::int32_t m = 1; m <= model.NCONT; ++m)
    check_node(rt, "КОНТУР, ПОЗИЦИЯ", m, model.ICONT[m - 1], model.NNODE);
}

}  // namespace torsion::input
