// The temporary files and folders of a run, in one fixed table that a signal
// handler can read, and the signals that end a run: on SIGINT, SIGTERM or
// SIGHUP every entry is removed (unlink and rmdir, calls a handler may make)
// and the signal then ends the process as it would have without a handler.
//
// The table changes only while the program holds the signals (HeldSignals):
// a signal that comes then waits, and is acted on when the hold ends. So a
// temporary is never left between its creation and its entry, and the
// renames that put a set of outputs in place are never cut in two.
#pragma once
#include <string>

namespace companion {

// The table's size: far beyond the outputs of any run (two files and a
// folder for each load case of a frame model).
inline constexpr std::size_t kMaxTemporaries = 4096;

// Installs the handler for SIGINT, SIGTERM and SIGHUP (each one not ignored
// when the program started: a run under nohup keeps SIGHUP ignored). A
// process forked after this takes the default action of each.
void remove_temporaries_on_signals();

// While one lives, the signals above wait. Holds do not nest.
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;
};

// Entries, made and removed while the signals are held. `enter` refuses
// (Refusal) when the table is full; the caller then removes what it made.
void enter_temporary(const std::string& path);
void enter_made_folder(const std::string& path);
void forget_temporary(const std::string& path);  // a file or a folder

}  // namespace companion
