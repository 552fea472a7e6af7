// The formats of the torsion report and plot file: one table, parsed once.
// Every report line is one output statement with one of these formats.
#pragma once
#include <array>

#include "recio/format.h"

namespace torsion {

struct ReportFormats {
  recio::Format input_heading{"(20X,'ИCXOДHЫE ДAHHЫE')"};
  recio::Format separator{"(2X,145('-'))"};  // 2 blanks, 145 hyphens
  recio::Format node_heading{"(5(4X,'N',5X,'Y',9X,'Z',6X))"};
  // i, Y(i), Z(i) and i, TXY(i), TXZ(i), five nodes to a line.
  recio::Format node_table{"(5(2X,I3,2X,F8.3,2X,F8.3,2X))"};
  recio::Format element_heading{"(1X,8(3X,'N',4X,'1',3X,'2',3X,'3',2X))"};
  recio::Format element_table{"(8(1X,I4,')',3I4,1X))"};  // e, ELNODE(1..3,e)
  // Counts, NCONT, the contour list, IER; the plot file's header.
  recio::Format integers{"(1X,21I5)"};
  // The plot file's triangles, a record each: the records that a statement
  // of (1X,21I5) per triangle writes, from one statement for all of them.
  recio::Format triangle_nodes{"(1X,3I5)"};
  recio::Format contour_heading{"(5X,'УЗЛЫ HA BHEШHEM KOHTУPE')"};
  recio::Format results_heading{"(20X,'PEЗУЛЬTAT')"};
  recio::Format band_figures{"(1X,'JH=',I5,'ЧИCЛO ЧЛEHOB B MATP.=',I5)"};
  recio::Format element_check{"(10X,'ПPOBEPЬ MATPИЦУ ИHД. И KOOPД. B ЭЛ.',I3)"};
  recio::Format queried_coefficient{"(5X,'ИСКОМЫЙ КОЭФФИЦИЕНТ  I=',I3,' J=',I3,' [K]=',E12.4,/)"};
  // The band store and the stress function; the plot file's coordinates and PHI.
  recio::Format reals{"(1X,10E12.4)"};
  recio::Format stress_function_heading{"(50X,'ФУHKЦИЯ HAПPЯЖEHИЙ ПPAHДTЛЯ (H/M)')"};
  recio::Format maximum_stress{"(5X,'MAX. HAПP.=',E12.4,' B TOЧKE',I3)"};
  recio::Format stress_heading{"(60X,'KACAT. HAПPЯЖEHИЯ (MПA)')"};
  recio::Format stress_column_heading{"(5(4X,'N',4X,'TXY',9X,'TXZ',3X))"};
  recio::Format torque{"(10X,'KPУT.MOMEHT=',E12.6,' H*M')"};
  recio::Format section_constants{"(10X,'MOM.ИHEPЦ.ПPИ KPУЧ=',E12.6,'  M**4  ','MOM.COПP.=',E12.6,' M**3')"};

  // Every format of the table, for code that walks all of them.
  std::array<const recio::Format*, 20> all() const;
};

inline const ReportFormats& report_formats() { return recio::format_table<ReportFormats>(); }

}  // namespace torsion
