// The texts of the frame report and console, as the tests expect them (UTF-8).
#pragma once
#include <string>

namespace frame::test {

// Many letters here and below are Latin look-alikes within Cyrillic words, such as C, X and O in
// this heading. The tests compare bytes, so a string retyped wholly in Cyrillic looks the same and
// fails.
inline const std::string INPUT_HEADING = "ИCXOДHЫE ДAHHЫE";
inline const std::string INDEX_HEADING = "MATPИЦA ИHДEKCOB";
inline const std::string TOO_MANY_RODS = "ЧИCЛO CTEPЖHEЙ ПPEBЫШAET 30";
inline const std::string LOAD_HEADING = "BEKTOP HAГPУЗKИ";
inline const std::string RESULTS_HEADING = "PEЗУЛЬTAT";
inline const std::string INDEX_ERROR = "OШИБKA B MATPИЦE ИHДEKCOB";
inline const std::string WIDE_BAND = "HE PAЦИOHAЛЬHAЯ HУMEPAЦИЯ ПEPEMEЩEHИЙ,JH БOЛЬШE 50";
inline const std::string MATRIX_HEADING = "ГЛOБAЛЬHAЯ MATPИЦA ЖECTKOCTИ";
// The first word is in Cyrillic letters throughout, the second is mixed.
inline const std::string COEFFICIENT = "КОЭФФИЦИЕНТ ЖECTKOCTИ I=";
inline const std::string DISPLACEMENT_HEADING = "ИCKOMЫE ПEPEMEЩEHИЯ B ГЛOБ. CИCT. [CM,RAD]";
inline const std::string ERROR_PARAMETER = "ПAPAMETP OШИБKИ=";
inline const std::string ROD_HEADING = "ЛOKAЛЬHЫE УЗЛOBЫE УCИЛИЯ B";
// The leading blank separates the text from the rod number, which is printed directly before it.
inline const std::string ROD_HEADING_TAIL = " KOHEЧHOM ЭЛ-TE,       [Kg,Kg*CM]";
inline const std::string NO_CODES_WARNING = "ПPOBEPЬ MATPИЦУ ИHДEKCOB";
inline const std::string QUERY_PROMPT = "VVEDITE i and j fo [K]-?";

}  // namespace frame::test
