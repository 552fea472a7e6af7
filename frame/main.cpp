/*
 * Passes the command line, a constant record with the usage text, and run_frame as the function
 * that does the work to recio::process_main, whose return value becomes the exit status.
 */
#include "frame/run_frame.h"
#include "recio/runtime.h"

namespace {

constexpr recio::ProgramInfo kInfo{
    "frame", "VORLP0.DAT",
    "Usage: frame\n"
    "A spatial rod system by the direct stiffness method.\n"
    "Works in the current directory: reads the title, rods, index matrix and loads\n"
    "from VORLP0.DAT, writes the report VORLP0.RES, and asks on the console for one\n"
    "coefficient of the stiffness matrix.\n"
    "Takes no arguments. README.md describes the input file and the report.\n"};

}  // namespace

int main(int argc, char** argv) { return recio::process_main(argc, argv, kInfo, frame::run_frame); }
