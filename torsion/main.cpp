/*
 * Entry point that hands the command line, the program's name, input file and usage text, and the
 * job run_torsion to recio::process_main, whose result becomes the exit status.
 */
#include "recio/runtime.h"
#include "torsion/flow.h"
#include "torsion/variant.h"

namespace {

// Chosen at compile time, so the plot file is described just in the build that writes it. The file
// names are plain text here and must be kept in step with those the job opens.
constexpr const char* kUsage =
    torsion::variant::writes_plot_file
        ? "Usage: torsion\n"
          "Saint-Venant torsion of a bar whose cross-section is meshed by triangles.\n"
          "Works in the current directory: reads the mesh from VORLP1.DAT, writes the\n"
          "report VORLP1.RES and the plot file VORL1.izo for plotter, and asks on the\n"
          "console for one coefficient of the matrix and whether to print the matrix.\n"
          "Takes no arguments. README.md describes the input file and the report.\n"
        : "Usage: torsion-report\n"
          "Saint-Venant torsion of a bar whose cross-section is meshed by triangles,\n"
          "the report-only build: no plot file.\n"
          "Works in the current directory: reads the mesh from VORLP1.DAT, writes the\n"
          "report VORLP1.RES, and asks on the console for one coefficient of the matrix\n"
          "and whether to print the matrix.\n"
          "Takes no arguments. README.md describes the input file and the report.\n";

constexpr recio::ProgramInfo kInfo{torsion::variant::writes_plot_file ? "torsion" : "torsion-report",
                                   "VORLP1.DAT", kUsage};

}  // namespace

int main(int argc, char** argv) { return recio::process_main(argc, argv, kInfo, torsion::run_torsion); }
