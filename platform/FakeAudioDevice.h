#pragma once

// A sound device and a sequencer that only keep a record, for tests and
// headless runs: what was loaded, played, at which level, and which command
// strings the music player sent. Effects "play" until the test ends them.

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"

namespace platform {

// A sequencer whose tracks end when the test says so. Thread-safe: the music
// player talks to it from its worker.
class FakeMciInterpreter : public MciInterpreter {
  public:
    bool SendString(const std::string& command, std::string* reply) override;

    std::vector<std::string> Commands() const;
    // Files opened, in order, as written in the open commands.
    std::vector<std::string> OpenedFiles() const;
    bool IsOpen() const;
    bool IsPlaying() const;
    int StatusQueries() const;
    // The open track reaches its end: the mode query answers "stopped".
    void EndTrack();
    // The next command blocks inside the call until Unblock().
    void BlockNextCommand();
    void Unblock();
    // Calls that have returned so far.
    int FinishedCalls() const;
    // Waits until `done` holds (checked after every command); false on time-out.
    bool WaitUntil(const std::function<bool()>& done, int timeout_ms) const;

  private:
    bool Carry(const std::string& command, std::string* reply);

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> commands_;
    std::vector<std::string> opened_;
    std::string alias_;
    bool playing_ = false;
    int status_queries_ = 0;
    int finished_calls_ = 0;
    bool block_next_ = false;
    bool blocked_ = false;
};

class FakeAudioDevice : public AudioDevice {
  public:
    struct Effect {
        PcmFormat format;
        std::vector<uint8_t> samples;
        int attenuation = 0;
        bool playing = false;
        int starts = 0;  // times it was started from the beginning
    };
    struct SharedPlay {
        std::vector<uint8_t> samples;
        bool restart = false;
    };

    FakeAudioDevice();

    bool IsOpen() const override { return open_; }
    bool CreateEffect(int id, const PcmFormat& format, std::span<const uint8_t> samples) override;
    void DestroyEffect(int id) override;
    void SetEffectAttenuation(int id, int hundredths_db) override;
    void PlayEffect(int id, bool restart) override;
    bool IsEffectPlaying(int id) const override;
    void StopEffect(int id) override;
    void PlayShared(const PcmFormat& format, std::span<const uint8_t> samples,
                    bool restart) override;
    bool IsSharedPlaying() const override { return shared_playing_; }
    bool HasVolumeLines() const override { return has_lines_; }
    int GetLineVolume(VolumeLine line) const override;
    void SetLineVolume(VolumeLine line, int volume) override;
    bool IsLineMuted(VolumeLine line) const override;
    void SetLineMuted(VolumeLine line, bool muted) override;
    std::shared_ptr<MciInterpreter> Mci() override { return mci_; }

    // Test controls.
    void SetOpen(bool open) { open_ = open; }
    void SetHasVolumeLines(bool has_lines) { has_lines_ = has_lines; }
    void FinishAll();
    const Effect* Find(int id) const;
    // The sounds that started on the shared channel, in order.
    const std::vector<SharedPlay>& SharedPlays() const { return shared_plays_; }
    FakeMciInterpreter& FakeMci() { return *mci_; }

  private:
    bool open_ = true;
    bool has_lines_ = true;
    std::map<int, Effect> effects_;
    std::vector<SharedPlay> shared_plays_;
    bool shared_playing_ = false;
    int line_volume_[3] = {kLineVolumeMax, kLineVolumeMax, kLineVolumeMax};
    bool line_muted_[3] = {false, false, false};
    std::shared_ptr<FakeMciInterpreter> mci_;
};

}  // namespace platform
