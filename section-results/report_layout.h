// The lines of the torsion report as its writer formats them. The reader
// takes every value from its fixed columns and then writes the line again
// with the same format: a line that does not come back byte for byte is not
// the line the reader took it for.
#pragma once
#include "recio/format.h"

namespace section_results::layout {

inline const recio::Format& input_heading() {
  static const recio::Format f("(20X,'ИCXOДHЫE ДAHHЫE')");
  return f;
}
inline const recio::Format& separator() {
  static const recio::Format f("(2X,145('-'))");
  return f;
}
inline const recio::Format& node_heading() {
  static const recio::Format f("(5(4X,'N',5X,'Y',9X,'Z',6X))");
  return f;
}
// Node table and stress table: i, two reals in F8.3, five nodes per line.
inline const recio::Format& node_table() {
  static const recio::Format f("(5(2X,I3,2X,F8.3,2X,F8.3,2X))");
  return f;
}
inline const recio::Format& element_heading() {
  static const recio::Format f("(1X,8(3X,'N',4X,'1',3X,'2',3X,'3',2X))");
  return f;
}
inline const recio::Format& element_table() {
  static const recio::Format f("(8(1X,I4,')',3I4,1X))");
  return f;
}
inline const recio::Format& integers() {
  static const recio::Format f("(1X,21I5)");
  return f;
}
inline const recio::Format& contour_heading() {
  static const recio::Format f("(5X,'УЗЛЫ HA BHEШHEM KOHTУPE')");
  return f;
}
inline const recio::Format& results_heading() {
  static const recio::Format f("(20X,'PEЗУЛЬTAT')");
  return f;
}
inline const recio::Format& band_figures() {
  static const recio::Format f("(1X,'JH=',I5,'ЧИCЛO ЧЛEHOB B MATP.=',I5)");
  return f;
}
inline const recio::Format& element_check() {
  static const recio::Format f("(10X,'ПPOBEPЬ MATPИЦУ ИHД. И KOOPД. B ЭЛ.',I3)");
  return f;
}
inline const recio::Format& queried_coefficient() {
  static const recio::Format f("(5X,'ИСКОМЫЙ КОЭФФИЦИЕНТ  I=',I3,' J=',I3,' [K]=',E12.4,/)");
  return f;
}
inline const recio::Format& reals() {
  static const recio::Format f("(1X,10E12.4)");
  return f;
}
inline const recio::Format& stress_function_heading() {
  static const recio::Format f("(50X,'ФУHKЦИЯ HAПPЯЖEHИЙ ПPAHДTЛЯ (H/M)')");
  return f;
}
inline const recio::Format& maximum_stress() {
  static const recio::Format f("(5X,'MAX. HAПP.=',E12.4,' B TOЧKE',I3)");
  return f;
}
inline const recio::Format& stress_heading() {
  static const recio::Format f("(60X,'KACAT. HAПPЯЖEHИЯ (MПA)')");
  return f;
}
inline const recio::Format& stress_column_heading() {
  static const recio::Format f("(5(4X,'N',4X,'TXY',9X,'TXZ',3X))");
  return f;
}
inline const recio::Format& torque() {
  static const recio::Format f("(10X,'KPУT.MOMEHT=',E12.6,' H*M')");
  return f;
}
inline const recio::Format& section_constants() {
  static const recio::Format f("(10X,'MOM.ИHEPЦ.ПPИ KPУЧ=',E12.6,'  M**4  ','MOM.COПP.=',E12.6,' M**3')");
  return f;
}

}  // namespace section_results::layout
