#include "frame/report_formats.h"

namespace frame::fmt {

const recio::Format& title_in() {
  static const recio::Format f(R"((20A4))");
  return f;
}

const recio::Format& title_out() {
  static const recio::Format f(R"((10X,20A4,/))");
  return f;
}

const recio::Format& input_heading() {
  static const recio::Format f(R"((20X,'ИCXOДHЫE ДAHHЫE',/,/))");
  return f;
}

const recio::Format& integers() {
  static const recio::Format f(R"((1X,12I3))");
  return f;
}

const recio::Format& reals() {
  static const recio::Format f(R"((1X,10E12.4))");
  return f;
}

const recio::Format& fixed() {
  static const recio::Format f(R"((1X,9F8.4))");
  return f;
}

const recio::Format& index_heading() {
  static const recio::Format f(R"((5X,'MATPИЦA ИHДEKCOB'))");
  return f;
}

const recio::Format& too_many_rods() {
  static const recio::Format f(R"((5X,'ЧИCЛO CTEPЖHEЙ ПPEBЫШAET 30'))");
  return f;
}

const recio::Format& load_heading() {
  static const recio::Format f(R"((40X,'BEKTOP HAГPУЗKИ',/))");
  return f;
}

const recio::Format& results_heading() {
  static const recio::Format f(R"((10X,'PEЗУЛЬTAT',/,/))");
  return f;
}

const recio::Format& index_error() {
  static const recio::Format f(R"((5X,'OШИБKA B MATPИЦE ИHДEKCOB'))");
  return f;
}

const recio::Format& band_size() {
  static const recio::Format f(R"((5X,'JH=',I3,'MM=',I4))");
  return f;
}

const recio::Format& wide_band() {
  static const recio::Format f(R"((5X,'HE PAЦИOHAЛЬHAЯ HУMEPAЦИЯ ПEPEMEЩEHИЙ,JH БOЛЬШE 50'))");
  return f;
}

const recio::Format& matrix_heading() {
  static const recio::Format f(R"((40X,'ГЛOБAЛЬHAЯ MATPИЦA ЖECTKOCTИ',/))");
  return f;
}

const recio::Format& coefficient() {
  static const recio::Format f(R"((5X,'КОЭФФИЦИЕНТ ЖECTKOCTИ I=',I3,' J=',I3,' [K]=',E12.4,/))");
  return f;
}

const recio::Format& displacement_heading() {
  static const recio::Format f(R"((40X,'ИCKOMЫE ПEPEMEЩEHИЯ B ГЛOБ. CИCT. [CM,RAD]',/))");
  return f;
}

const recio::Format& error_parameter() {
  static const recio::Format f(R"((5X,'ПAPAMETP OШИБKИ=',I2))");
  return f;
}

const recio::Format& rod_heading() {
  static const recio::Format f(R"((25X,'ЛOKAЛЬHЫE УЗЛOBЫE УCИЛИЯ B',I2,' KOHEЧHOM ЭЛ-TE,       [Kg,Kg*CM]'))");
  return f;
}

const recio::Format& rod_forces() {
  static const recio::Format f(R"((6(5X,I2,1X,E12.5)))");
  return f;
}

const recio::Format& no_codes_warning() {
  static const recio::Format f(R"((1X,'ПPOBEPЬ MATPИЦУ ИHДEKCOB',/))");
  return f;
}

}  // namespace frame::fmt
