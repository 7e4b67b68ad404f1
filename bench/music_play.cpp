// Plays one MIDI tune through the game's sound device the way the music
// player does (its command strings) and reports what it costs: resident
// memory at each step and the CPU time of every thread. Not a Google
// Benchmark: the figures are per process, so the program plays once.
//
//   music_play <tune.mid> [seconds]
//
// bench/music_memory.sh runs it on SDL's dummy output.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/SdlAudioDevice.h"

namespace {

const std::string kAlias = "OMusic_Bkground_Music";

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

void ReportMemory(const char* step) {
    std::printf("rss_kb %-14s %ld\n", step, StatusKb("VmRSS"));
}

// User plus system time of every thread of this process, by thread name.
void ReportThreadTimes(double seconds) {
    const long ticks = 100;  // USER_HZ on Linux
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::ifstream(task.path() / "comm") >> name;
        std::ifstream stat_file(task.path() / "stat");
        std::string stat((std::istreambuf_iterator<char>(stat_file)), {});
        // Fields after the parenthesised name: state is field 3, utime 14, stime 15.
        std::istringstream rest(stat.substr(stat.rfind(')') + 2));
        std::string field;
        long utime = 0;
        long stime = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) utime = std::stol(field);
            if (i == 15) stime = std::stol(field);
        }
        const double cpu = double(utime + stime) / ticks;
        std::printf("thread %-16s cpu_s %6.2f share %5.2f%%\n", name.c_str(), cpu,
                    100.0 * cpu / seconds);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <tune.mid> [seconds]\n", argv[0]);
        return 2;
    }
    const std::string tune = argv[1];
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 20;
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);

    ReportMemory("start");
    auto device = platform::CreateSdlAudioDevice();
    if (!device->IsOpen()) {
        std::fprintf(stderr, "no audio output\n");
        return 1;
    }
    ReportMemory("device");
    auto mci = device->Mci();
    const auto before_open = std::chrono::steady_clock::now();
    if (!mci->SendString("open \"" + tune + "\" type sequencer alias " + kAlias, nullptr) ||
        !mci->SendString("play " + kAlias, nullptr)) {
        std::fprintf(stderr, "the tune does not play (no soundfont?)\n");
        return 1;
    }
    const double open_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before_open)
            .count();
    std::printf("open_and_play_ms %.1f\n", open_ms);
    ReportMemory("opened");
    for (int s = 1; s <= seconds; ++s) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        std::string mode;
        mci->SendString("status " + kAlias + " mode wait", &mode);
        if (s % 5 == 0 || s == seconds) {
            std::printf("rss_kb after_%02ds      %ld  (%s)\n", s, StatusKb("VmRSS"), mode.c_str());
        }
    }
    std::printf("rss_kb peak           %ld\n", StatusKb("VmHWM"));
    ReportThreadTimes(seconds);
    mci->SendString("close " + kAlias + " wait", nullptr);
    return 0;
}
