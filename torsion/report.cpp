#include "torsion/report.h"

namespace torsion {

namespace {

using recio::Format;
using recio::Items;

const Format& input_heading_format() {
    static const Format format("(20X,'ИCXOДHЫE ДAHHЫE')");
    return format;
}

const Format& separator_format() {
    static const Format format("(2X,145('-'))");
    return format;
}

const Format& node_heading_format() {
    static const Format format("(5(4X,'N',5X,'Y',9X,'Z',6X))");
    return format;
}

const Format& node_table_format() {
    static const Format format("(5(2X,I3,2X,F8.3,2X,F8.3,2X))");
    return format;
}

const Format& element_heading_format() {
    static const Format format("(1X,8(3X,'N',4X,'1',3X,'2',3X,'3',2X))");
    return format;
}

const Format& element_table_format() {
    static const Format format("(8(1X,I4,')',3I4,1X))");
    return format;
}

const Format& integers_format() {
    static const Format format("(1X,21I5)");
    return format;
}

const Format& contour_heading_format() {
    static const Format format("(5X,'УЗЛЫ HA BHEШHEM KOHTУPE')");
    return format;
}

const Format& results_heading_format() {
    static const Format format("(20X,'PEЗУЛЬTAT')");
    return format;
}

const Format& band_figures_format() {
    static const Format format("(1X,'JH=',I5,'ЧИCЛO ЧЛEHOB B MATP.=',I5)");
    return format;
}

const Format& element_check_format() {
    static const Format format("(10X,'ПPOBEPЬ MATPИЦУ ИHД. И KOOPД. B ЭЛ.',I3)");
    return format;
}

const Format& queried_coefficient_format() {
    static const Format format("(5X,'ИСКОМЫЙ КОЭФФИЦИЕНТ  I=',I3,' J=',I3,' [K]=',E12.4,/)");
    return format;
}

const Format& reals_format() {
    static const Format format("(1X,10E12.4)");
    return format;
}

const Format& stress_function_heading_format() {
    static const Format format("(50X,'ФУHKЦИЯ HAПPЯЖEHИЙ ПPAHДTЛЯ (H/M)')");
    return format;
}

const Format& maximum_stress_format() {
    static const Format format("(5X,'MAX. HAПP.=',E12.4,' B TOЧKE',I3)");
    return format;
}

const Format& stress_heading_format() {
    static const Format format("(60X,'KACAT. HAПPЯЖEHИЯ (MПA)')");
    return format;
}

const Format& stress_column_heading_format() {
    static const Format format("(5(4X,'N',4X,'TXY',9X,'TXZ',3X))");
    return format;
}

const Format& torque_format() {
    static const Format format("(10X,'KPУT.MOMEHT=',E12.6,' H*M')");
    return format;
}

const Format& section_constants_format() {
    static const Format format("(10X,'MOM.ИHEPЦ.ПPИ KPУЧ=',E12.6,'  M**4  ','MOM.COПP.=',E12.6,' M**3')");
    return format;
}

}  // namespace

void Report::input_heading() { rt_.write_formatted(kReportUnit, input_heading_format()); }
void Report::separator() { rt_.write_formatted(kReportUnit, separator_format()); }

void Report::counts(std::int32_t NNODE, std::int32_t NTRI) {
    rt_.write_formatted(kReportUnit, integers_format(), Items{NNODE, NTRI});
}

void Report::node_heading() { rt_.write_formatted(kReportUnit, node_heading_format()); }

void Report::node_table(const TorsionModel& model) {
    Items items;
    for (std::int32_t i = 1; i <= model.NNODE; ++i) items.add(i).add(model.y(i)).add(model.z(i));
    rt_.write_formatted(kReportUnit, node_table_format(), items);
}

void Report::element_heading() { rt_.write_formatted(kReportUnit, element_heading_format()); }

void Report::element_table(const TorsionModel& model) {
    Items items;
    for (std::int32_t e = 1; e <= model.NTRI; ++e)
        items.add(e).add(model.node(1, e)).add(model.node(2, e)).add(model.node(3, e));
    rt_.write_formatted(kReportUnit, element_table_format(), items);
}

void Report::integer(std::int32_t value) { rt_.write_formatted(kReportUnit, integers_format(), Items{value}); }
void Report::contour_heading() { rt_.write_formatted(kReportUnit, contour_heading_format()); }

void Report::contour_list(const TorsionModel& model) {
    Items items;
    items.add(std::span<const std::int32_t>(model.ICONT.data(), model.NCONT));
    rt_.write_formatted(kReportUnit, integers_format(), items);
}

void Report::results_heading() { rt_.write_formatted(kReportUnit, results_heading_format()); }

void Report::band_figures(std::int32_t JH, std::int32_t MM) {
    rt_.write_formatted(kReportUnit, band_figures_format(), Items{JH, MM});
}

void Report::element_check(int unit, std::int32_t e) { rt_.write_formatted(unit, element_check_format(), Items{e}); }

void Report::queried_coefficient(std::int32_t IQ, std::int32_t JQ, float value) {
    rt_.write_formatted(kReportUnit, queried_coefficient_format(), Items{IQ, JQ, value});
}

void Report::real_list(std::span<const float> values) {
    Items items;
    items.add(values);
    rt_.write_formatted(kReportUnit, reals_format(), items);
}

void Report::stress_function_heading() { rt_.write_formatted(kReportUnit, stress_function_heading_format()); }

void Report::maximum_stress(float TAUMAX, std::int32_t IMAX) {
    rt_.write_formatted(kReportUnit, maximum_stress_format(), Items{TAUMAX, IMAX});
}

void Report::stress_heading() { rt_.write_formatted(kReportUnit, stress_heading_format()); }
void Report::stress_column_heading() { rt_.write_formatted(kReportUnit, stress_column_heading_format()); }

void Report::stress_table(std::int32_t NNODE, const float* TXY, const float* TXZ) {
    Items items;
    for (std::int32_t i = 1; i <= NNODE; ++i) items.add(i).add(TXY[i - 1]).add(TXZ[i - 1]);
    rt_.write_formatted(kReportUnit, node_table_format(), items);
}

void Report::torque(float TORQ) { rt_.write_formatted(kReportUnit, torque_format(), Items{TORQ}); }

void Report::section_constants(float TINERT, float TMOD) {
    rt_.write_formatted(kReportUnit, section_constants_format(), Items{TINERT, TMOD});
}

}  // namespace torsion
