#include "platform/StartupTrace.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace platform {

namespace {

// When the process started, in milliseconds after boot; -1 when unknown. The
// kernel keeps it in clock ticks (usually 10 ms).
double ProcessStartMs() {
    std::ifstream stat_file("/proc/self/stat");
    std::string line;
    if (!std::getline(stat_file, line)) return -1.0;
    // The command name in parentheses may hold spaces: count fields after it.
    const size_t name_end = line.rfind(')');
    if (name_end == std::string::npos) return -1.0;
    std::istringstream fields(line.substr(name_end + 1));
    std::string field;
    // Start time is field 22; field 3 comes first after the name.
    for (int index = 3; index <= 22; ++index) {
        if (!(fields >> field)) return -1.0;
    }
    const long ticks_per_second = sysconf(_SC_CLK_TCK);
    if (ticks_per_second <= 0) return -1.0;
    return std::strtod(field.c_str(), nullptr) * 1000.0 / ticks_per_second;
}

double MillisecondsOf(clockid_t clock, timespec* when) {
    clock_gettime(clock, when);
    return when->tv_sec * 1000.0 + when->tv_nsec / 1e6;
}

}  // namespace

void TraceFirstFrame() {
    const char* wanted = std::getenv("GV_TRACE_FIRST_FRAME");
    if (wanted == nullptr || std::strcmp(wanted, "1") != 0) return;
    timespec boot{};
    timespec wall{};
    timespec cpu{};
    const double since_boot = MillisecondsOf(CLOCK_BOOTTIME, &boot);
    MillisecondsOf(CLOCK_REALTIME, &wall);
    // CPU time says what wall time says on an idle machine only.
    const double cpu_ms = MillisecondsOf(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const double start = ProcessStartMs();
    std::fprintf(stderr,
                 "first frame: %.0f ms after process start, %.0f ms of CPU (at %lld.%06ld)\n",
                 start < 0 ? -1.0 : since_boot - start, cpu_ms, static_cast<long long>(wall.tv_sec),
                 wall.tv_nsec / 1000);
}

}  // namespace platform
