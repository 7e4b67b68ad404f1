#pragma once

// Opt-in timing of start-up: with GV_TRACE_FIRST_FRAME=1 in the environment
// the first frame shown writes one line to standard error: the milliseconds
// since the process started, the CPU time spent until then, and the
// wall-clock time it was shown.

namespace platform {

void TraceFirstFrame();

}  // namespace platform
