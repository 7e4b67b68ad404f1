#pragma once

// The music channel of the mixer. A thread of its own renders the playing
// source a little ahead into a queue, so a slow moment of the synthesiser
// (loading an instrument's samples) never stalls the audio callback, which
// only takes what is ready. Idle while nothing plays.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct _SDL_AudioStream;

namespace platform {

// What the stream plays: interleaved stereo float frames at the mixer's rate.
class MusicSource {
  public:
    virtual ~MusicSource() = default;
    virtual void Render(float* frames, int count) = 0;
    // False once the source has nothing more to play.
    virtual bool IsSounding() const = 0;
};

class MusicStream {
  public:
    // Frames rendered in one go, and how far ahead of the output (about a
    // fifth of a second at 44.1 kHz).
    static constexpr int kBlockFrames = 512;
    static constexpr int kAheadFrames = 8192;

    MusicStream();
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Plays `source` from now on in place of anything else. Refused after
    // Shutdown.
    void Play(std::unique_ptr<MusicSource> source);
    // Drops the source and what was rendered of it: silence at once.
    void Stop();
    // Stops and ends the rendering thread for good.
    void Shutdown();
    // The source still sounds or rendered frames still wait for the output.
    bool IsPlaying() const;

    // Level applied on the way out, 0 (silence) .. 1 (as rendered).
    void SetGain(float gain) { gain_.store(gain, std::memory_order_relaxed); }
    // The audio callback: `count` interleaved stereo 16-bit frames of the
    // rendered music at the current gain, clipped; silence where nothing is
    // ready.
    void Mix(int16_t* out, int count);

  private:
    void Run();
    bool WaitForRoom();
    int QueuedFrames() const;

    // Held while the source renders; taken before queue_mutex_.
    std::mutex source_mutex_;
    std::unique_ptr<MusicSource> source_;

    // Guards the queue and the flags; never held while rendering.
    mutable std::mutex queue_mutex_;
    std::condition_variable room_;
    _SDL_AudioStream* queue_ = nullptr;
    bool rendering_ = false;
    bool quit_ = false;
    std::vector<float> scratch_;

    std::atomic<float> gain_{1.0f};
    std::thread thread_;
};

}  // namespace platform
