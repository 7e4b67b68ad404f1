// Plays one MIDI tune and reports what it costs: resident memory at each step
// and the CPU time of every thread. Not a Google Benchmark: the figures are
// per process, so the program plays once.
//
//   music_play [--device | --sdl-mixer] <tune.mid> [seconds]
//
// --device (the default) plays through the game's sound device the way the
// music player does, with its command strings; --sdl-mixer plays through
// SDL_mixer's own MIDI decoder with the same soundfont, for comparison.
// bench/music_memory.sh runs both on SDL's dummy output.

// SDL_mixer is used directly only as the yardstick; the game itself reaches
// SDL through platform/ alone.
#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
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

// Playing goes on in the background; Mode() answers "playing" or "stopped".
class Player {
  public:
    virtual ~Player() = default;
    virtual bool Start(const std::string& tune) = 0;
    virtual std::string Mode() = 0;
    virtual void Close() = 0;
};

class DevicePlayer : public Player {
  public:
    bool Start(const std::string& tune) override {
        device_ = platform::CreateSdlAudioDevice();
        if (!device_->IsOpen()) return false;
        ReportMemory("device");
        mci_ = device_->Mci();
        return mci_->SendString("open \"" + tune + "\" type sequencer alias " + kAlias, nullptr) &&
               mci_->SendString("play " + kAlias, nullptr);
    }
    std::string Mode() override {
        std::string mode;
        mci_->SendString("status " + kAlias + " mode wait", &mode);
        return mode;
    }
    void Close() override { mci_->SendString("close " + kAlias + " wait", nullptr); }

  private:
    std::unique_ptr<platform::AudioDevice> device_;
    std::shared_ptr<platform::MciInterpreter> mci_;
};

class SdlMixerPlayer : public Player {
  public:
    ~SdlMixerPlayer() override { Mix_CloseAudio(); }
    bool Start(const std::string& tune) override {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
            Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            return false;
        }
        ReportMemory("device");
        Mix_SetSoundFonts(platform::FindSoundFont().c_str());
        music_ = Mix_LoadMUS(tune.c_str());
        return music_ != nullptr && Mix_PlayMusic(music_, 1) == 0;
    }
    std::string Mode() override { return Mix_PlayingMusic() ? "playing" : "stopped"; }
    void Close() override {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
    }

  private:
    Mix_Music* music_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    std::unique_ptr<Player> player = std::make_unique<DevicePlayer>();
    int first = 1;
    if (argc > 1 && std::string(argv[1]).rfind("--", 0) == 0) {
        if (std::string(argv[1]) == "--sdl-mixer") player = std::make_unique<SdlMixerPlayer>();
        first = 2;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: %s [--device | --sdl-mixer] <tune.mid> [seconds]\n", argv[0]);
        return 2;
    }
    const std::string tune = argv[first];
    const int seconds = argc > first + 1 ? std::atoi(argv[first + 1]) : 20;
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);

    ReportMemory("start");
    const auto before_start = std::chrono::steady_clock::now();
    if (!player->Start(tune)) {
        std::fprintf(stderr, "the tune does not play (no audio output or no soundfont?)\n");
        return 1;
    }
    const double start_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before_start)
            .count();
    std::printf("device_open_play_ms %.1f\n", start_ms);
    ReportMemory("opened");
    for (int s = 1; s <= seconds; ++s) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const std::string mode = player->Mode();
        if (s % 5 == 0 || s == seconds) {
            std::printf("rss_kb after_%02ds      %ld  (%s)\n", s, StatusKb("VmRSS"), mode.c_str());
        }
    }
    std::printf("rss_kb peak           %ld\n", StatusKb("VmHWM"));
    ReportThreadTimes(seconds);
    player->Close();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ReportMemory("closed");
    return 0;
}
