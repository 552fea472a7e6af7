// The formats of the frame report and of its console records: one table,
// parsed once. Every report line is one output statement with one of these
// formats.
#pragma once
#include <array>

#include "recio/format.h"

namespace frame {

struct ReportFormats {
  recio::Format title_in{"(20A4)"};         // the title line: 80 characters in 20 cells
  recio::Format title_out{"(10X,20A4,/)"};  // ten blanks, the title, an empty line
  recio::Format input_heading{"(20X,'ИCXOДHЫE ДAHHЫE',/,/)"};
  recio::Format integers{"(1X,12I3)"};  // counts and code numbers, twelve to a line
  // Moduli, areas, lengths, loads, the band store, displacements: ten to a line.
  recio::Format reals{"(1X,10E12.4)"};
  recio::Format fixed{"(1X,9F8.4)"};  // angles and section constants, nine to a line
  recio::Format index_heading{"(5X,'MATPИЦA ИHДEKCOB')"};
  recio::Format too_many_rods{"(5X,'ЧИCЛO CTEPЖHEЙ ПPEBЫШAET 30')"};
  recio::Format load_heading{"(40X,'BEKTOP HAГPУЗKИ',/)"};
  recio::Format results_heading{"(10X,'PEЗУЛЬTAT',/,/)"};
  recio::Format index_error{"(5X,'OШИБKA B MATPИЦE ИHДEKCOB')"};  // a code number outside 0..NEQ
  recio::Format band_size{"(5X,'JH=',I3,'MM=',I4)"};              // no blank between the fields
  recio::Format wide_band{"(5X,'HE PAЦИOHAЛЬHAЯ HУMEPAЦИЯ ПEPEMEЩEHИЙ,JH БOЛЬШE 50')"};  // a warning only
  recio::Format matrix_heading{"(40X,'ГЛOБAЛЬHAЯ MATPИЦA ЖECTKOCTИ',/)"};
  recio::Format coefficient{"(5X,'КОЭФФИЦИЕНТ ЖECTKOCTИ I=',I3,' J=',I3,' [K]=',E12.4,/)"};
  recio::Format displacement_heading{"(40X,'ИCKOMЫE ПEPEMEЩEHИЯ B ГЛOБ. CИCT. [CM,RAD]',/)"};
  recio::Format error_parameter{"(5X,'ПAPAMETP OШИБKИ=',I2)"};
  recio::Format rod_heading{"(25X,'ЛOKAЛЬHЫE УЗЛOBЫE УCИЛИЯ B',I2,' KOHEЧHOM ЭЛ-TE,       [Kg,Kg*CM]')"};
  recio::Format rod_forces{"(6(5X,I2,1X,E12.5))"};  // twelve (position, force) pairs, one rod end to a line
  // Console warning for a rod without any code number, then an empty line.
  recio::Format no_codes_warning{"(1X,'ПPOBEPЬ MATPИЦУ ИHДEKCOB',/)"};

  // Every format of the table, for code that walks all of them.
  std::array<const recio::Format*, 20> all() const;
};

inline const ReportFormats& report_formats() { return recio::format_table<ReportFormats>(); }

}  // namespace frame
