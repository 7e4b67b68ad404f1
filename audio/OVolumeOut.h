#pragma once

// One volume line of the application's mixer: the wave line (effects), the
// synthesizer line (music) or the speakers line (both), on a 0..65535 scale.
// The owners read the line once when they start and put that value back when
// they end, so a run leaves the levels as it found them.

#include <cstdint>

#include "platform/AudioDevice.h"

class OVolumeOut {
  public:
    enum LineKind { kWaveOut = 0, kSynthesizer = 1, kSpeakers = 2 };
    using ChangeCallback = void (*)(int new_value, void* context);

    // Uses the audio device of the installed platform, which must outlive the line.
    explicit OVolumeOut(int line_kind);
    OVolumeOut(int line_kind, platform::AudioDevice& device);
    ~OVolumeOut();
    OVolumeOut(const OVolumeOut&) = delete;
    OVolumeOut& operator=(const OVolumeOut&) = delete;

    virtual bool IsAvailable() const;
    virtual bool EnableLine();
    virtual bool DisableLine();
    virtual int GetSteps() const;
    virtual int GetMinimum() const;
    virtual int GetMaximum() const;
    // Channel 0 of the line, or -1 when there is no line.
    virtual int GetVolume() const;
    // Every channel := value when it lies within the bounds; otherwise nothing.
    virtual void SetVolume(int value);
    // Called with (value, context) whenever the line's volume changes; only the
    // most recently constructed line that was found receives these notices.
    virtual void SetChangeCallback(ChangeCallback callback, void* context);

  private:
    bool OpenMixer(platform::AudioDevice& device);
    bool FindLineAndControl();
    void CloseMixer();
    platform::VolumeLine Line() const { return static_cast<platform::VolumeLine>(line_kind); }
    static void NotifyChange(int line_kind);

    // The mixer is the audio device's own set of lines, so there is no device
    // to pick and no window for change notices: they go to one receiver slot.
    int32_t line_kind;
    bool mixer_open = false;
    bool line_found = false;
    bool control_ok = false;
    platform::AudioDevice* mixer = nullptr;
    uint32_t line_id = 0;
    uint32_t control_id = 0;
    int32_t channels = 0;
    uint32_t minimum = 0xFFFFFFFF;
    uint32_t maximum = 0xFFFFFFFF;
    uint32_t steps = 0;
    ChangeCallback change_callback = nullptr;
    void* change_context = nullptr;
};
