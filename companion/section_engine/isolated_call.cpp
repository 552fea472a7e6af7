/*
 * Forwards work to the shared child runner and rethrows its time-out, lost-process and failed-work
 * exceptions as this namespace's own types. Any other exception passes through unchanged.
 */
#include "companion/section_engine/isolated_call.h"

#include <sstream>

#include "companion/isolated_run.h"

namespace companion::section_engine {

TimeLimitError ran_past_time_limit(const std::string& who, double seconds) {
  std::ostringstream t;
  t << who << " ran past the time limit of " << seconds << " s";
  return TimeLimitError(t.str());
}

std::string run_isolated(const std::function<std::string()>& work, double time_limit_s,
                         const std::string& who) {
  try {
    return companion::run_isolated(work, time_limit_s);
  } catch (const TimeLimitExceeded&) {
    throw ran_past_time_limit(who, time_limit_s);
  } catch (const IsolatedWorkLost& e) {
    // Only here is `who` put in front: a lost process leaves no message of the work's own to pass
    // on.
    throw IsolatedWorkError(who + " stopped unexpectedly: " + e.what());
  } catch (const IsolatedWorkFailed& e) {
    throw IsolatedWorkError(e.what());
  }
}

}  // namespace companion::section_engine
