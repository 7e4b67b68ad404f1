#pragma once

// Background music: a shuffled playlist of MIDI files played one after another
// by a worker thread, so that the slow opening and closing of the sequencer
// never stalls the game loop. The game thread only posts requests; the worker
// polls the sequencer once a second and starts another random track whenever
// the current one has ended.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "audio/OVolumeOut.h"
#include "platform/AudioDevice.h"
#include "platform/MciCommand.h"

class OMusic {
  public:
    // The track id that stands for a random playlist entry.
    static constexpr int32_t kRandomTrack = -999999;
    static constexpr const char* kAlias = "OMusic_Bkground_Music";
    // The worker's own generator for its random picks: the C library's one
    // belongs to the game thread, whose figures and colours it chooses.
    using Random = std::minstd_rand;

    // Uses the audio device of the installed platform and its sequencer. The
    // device must outlive the player (its volume line is put back at the end).
    // The worker's generator is seeded with the current time unless a seed is
    // given.
    OMusic();
    OMusic(platform::AudioDevice& device, std::shared_ptr<platform::MciInterpreter> sequencer);
    OMusic(platform::AudioDevice& device, std::shared_ptr<platform::MciInterpreter> sequencer,
           Random::result_type random_seed);
    ~OMusic();
    OMusic(const OMusic&) = delete;
    OMusic& operator=(const OMusic&) = delete;

    // False when `path` cannot be opened for reading. Returns once the worker
    // has taken the track.
    bool AddTrack(int32_t id, const std::string& path);
    // kRandomTrack plays a random entry; an id not in the playlist stops the
    // music and plays nothing.
    void PlayTrack(int32_t id);
    void Stop();
    // Id -1 empties the playlist. Returns once the worker has taken the request.
    void RemoveTrack(int32_t id);
    // 0..65535 on the synthesizer line; other values are ignored.
    void SetVolume(int32_t new_volume);
    int32_t GetVolume() const { return volume; }
    // A play request was the last request.
    bool IsPlaying() const { return playing; }

    // Replaces the playlist with the "*.mid" files of the folder "music" in the
    // current directory, in name order, and plays a random one when `music_on`.
    void BuildPlaylist(bool music_on);

    // The requests and the flags shared with the worker thread.
    struct Shared;

  private:
    bool playing = false;
    OVolumeOut mixer;
    int32_t saved_synth_volume;
    int32_t volume = 0x8000;
    bool stopped = false;
    std::shared_ptr<platform::MciInterpreter> sequencer;
    std::shared_ptr<Shared> shared;
    std::thread thread;
};
