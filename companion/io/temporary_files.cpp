#include "companion/io/temporary_files.h"

#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "companion/error.h"

namespace companion {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

struct Entry {
  char* path;
  bool folder;
};

// Who may read and change the table: nobody (free), the program (held), or
// a signal's handler that empties it and ends the process (ending). The
// handler reads the table only after taking it free, so it never sees an
// entry half made.
enum State : int { kFree, kHeld, kEnding };
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler needs a lock-free state");

Entry g_entries[kMaxTemporaries];
std::size_t g_count = 0;
std::atomic<int> g_state{kFree};
std::atomic<int> g_pending{0};  // a signal that came while the table was held
std::atomic<int> g_owner{0};    // the process that installed the handler

// The signal's default action, now: the process ends as the signal ends it.
[[noreturn]] void end_by(int signal_number) {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  ::sigaction(signal_number, &default_action, nullptr);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  ::raise(signal_number);
  ::_exit(128 + signal_number);
}

// Files first, then the folders that were made for them, the deepest (the
// last entered) first. Only calls a signal handler may make.
[[noreturn]] void remove_entries_and_end(int signal_number) {
  for (std::size_t k = 0; k < g_count; ++k)
    if (!g_entries[k].folder) ::unlink(g_entries[k].path);
  for (std::size_t k = g_count; k-- > 0;)
    if (g_entries[k].folder) ::rmdir(g_entries[k].path);
  end_by(signal_number);
}

void on_ending_signal(int signal_number) {
  if (::getpid() != g_owner.load()) end_by(signal_number);
  g_pending.store(signal_number);
  int free = kFree;
  if (g_state.compare_exchange_strong(free, kEnding)) remove_entries_and_end(signal_number);
}

void enter(const std::string& path, bool folder) {
  if (g_count == kMaxTemporaries)
    throw Refusal(path + ": more than " + std::to_string(kMaxTemporaries) +
                  " files and folders to write in one run");
  char* copy = new char[path.size() + 1];
  std::memcpy(copy, path.c_str(), path.size() + 1);
  g_entries[g_count++] = {copy, folder};
}

}  // namespace

void remove_temporaries_on_signals() {
  g_owner.store(::getpid());
  struct sigaction action {};
  action.sa_handler = on_ending_signal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const int s : kEndingSignals) sigaddset(&action.sa_mask, s);
  for (const int s : kEndingSignals) {
    struct sigaction was {};
    ::sigaction(s, nullptr, &was);
    if (was.sa_handler != SIG_IGN) ::sigaction(s, &action, nullptr);
  }
}

HeldSignals::HeldSignals() {
  for (int free = kFree; !g_state.compare_exchange_weak(free, kHeld); free = kFree) ::sched_yield();
}

// A signal that came during the hold ends the process now, as it would have
// then; if a handler is already ending it, the process is about to end.
HeldSignals::~HeldSignals() {
  g_state.store(kFree);
  const int pending = g_pending.load();
  int free = kFree;
  if (pending != 0 && g_state.compare_exchange_strong(free, kEnding)) remove_entries_and_end(pending);
}

void enter_temporary(const std::string& path) { enter(path, false); }
void enter_made_folder(const std::string& path) { enter(path, true); }

void forget_temporary(const std::string& path) {
  for (std::size_t k = 0; k < g_count; ++k) {
    if (path != g_entries[k].path) continue;
    delete[] g_entries[k].path;
    for (std::size_t j = k + 1; j < g_count; ++j) g_entries[j - 1] = g_entries[j];
    --g_count;
    return;
  }
}

}  // namespace companion
