/*
 * A producer thread renders the current MusicSource in kBlockFrames blocks into an SDL audio
 * stream that serves as a FIFO, keeping about kAheadFrames queued, while Mix drains it from the
 * audio callback. Play and Stop swap the source and clear the FIFO under both mutexes, source
 * first. Mix takes only queue_mutex_, so a slow Render delays Play and Stop but never the
 * callback; Mix wakes the thread through room_ once the queue runs low.
 */
#include "platform/MusicStream.h"

#include <SDL.h>
#include <pthread.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kChannels = 2;
constexpr int kFrameBytes = kChannels * static_cast<int>(sizeof(float));
constexpr int kMixChunkFrames = 1024;

int16_t ToSample(float value) {
    return static_cast<int16_t>(std::lrint(std::clamp(value, -32768.0f, 32767.0f)));
}

}  // namespace

MusicStream::MusicStream()
    // Same layout in and out: the stream is only a queue. The rate is
    // irrelevant to a queue and only has to be valid.
    : queue_(SDL_NewAudioStream(AUDIO_F32SYS, kChannels, 44100, AUDIO_F32SYS, kChannels, 44100)),
      scratch_(static_cast<size_t>(kMixChunkFrames * kChannels)) {
    // Without a queue no thread starts; Play then refuses, and Mix outputs silence.
    if (queue_ != nullptr) thread_ = std::thread([this] { Run(); });
}

MusicStream::~MusicStream() {
    Shutdown();
    if (queue_ != nullptr) SDL_FreeAudioStream(queue_);
}

void MusicStream::Play(std::unique_ptr<MusicSource> source) {
    std::unique_ptr<MusicSource> old;
    {
        std::lock_guard source_lock(source_mutex_);
        std::lock_guard lock(queue_mutex_);
        if (quit_ || queue_ == nullptr) return;
        old = std::move(source_);
        source_ = std::move(source);
        SDL_AudioStreamClear(queue_);
        rendering_ = true;
    }
    room_.notify_one();
    // `old` is freed here, outside the locks.
}

void MusicStream::Stop() {
    // Declared before the guards, so the old source is destroyed after both mutexes unlock.
    std::unique_ptr<MusicSource> old;
    std::lock_guard source_lock(source_mutex_);
    std::lock_guard lock(queue_mutex_);
    old = std::move(source_);
    if (queue_ != nullptr) SDL_AudioStreamClear(queue_);
    rendering_ = false;
}

void MusicStream::Shutdown() {
    Stop();
    {
        std::lock_guard lock(queue_mutex_);
        quit_ = true;
    }
    room_.notify_one();
    if (thread_.joinable()) thread_.join();
}

bool MusicStream::IsPlaying() const {
    std::lock_guard lock(queue_mutex_);
    return rendering_ || QueuedFrames() > 0;
}

void MusicStream::Mix(int16_t* out, int count) {
    // At gain 1 a sample of 0.5 becomes 16383.5, which lrint rounds to 16384; values past the
    // int16 range are clamped.
    const float scale = gain_.load(std::memory_order_relaxed) * 32767.0f;
    int done = 0;
    bool wanted = false;
    {
        std::lock_guard lock(queue_mutex_);
        while (queue_ != nullptr && done < count) {
            const int chunk = std::min(count - done, kMixChunkFrames);
            const int got = SDL_AudioStreamGet(queue_, scratch_.data(), chunk * kFrameBytes);
            // A failed get returns -1, which counts as zero frames; a short read means the queue
            // ran dry and ends the loop.
            const int frames = std::max(got, 0) / kFrameBytes;
            for (int i = 0; i < frames * kChannels; ++i)
                out[done * kChannels + i] = ToSample(scratch_[static_cast<size_t>(i)] * scale);
            done += frames;
            if (frames < chunk) break;
        }
        // The decision is made under the lock, but the renderer is woken only after the lock is
        // released.
        wanted = rendering_ && QueuedFrames() < kAheadFrames;
    }
    std::fill(out + done * kChannels, out + count * kChannels, int16_t{0});
    if (wanted) room_.notify_one();
}

void MusicStream::Run() {
    pthread_setname_np(pthread_self(), "gv-synth");
    std::vector<float> block(static_cast<size_t>(kBlockFrames * kChannels));
    while (WaitForRoom()) {
        std::lock_guard source_lock(source_mutex_);
        if (source_ == nullptr) continue;
        // Rendering holds only source_mutex_, so Play and Stop wait for the block to finish rather
        // than free the source under it.
        source_->Render(block.data(), kBlockFrames);
        const bool sounding = source_->IsSounding();
        std::lock_guard lock(queue_mutex_);
        SDL_AudioStreamPut(queue_, block.data(), kBlockFrames * kFrameBytes);
        // The last block still goes out; clearing rendering_ stops further wakeups, and IsPlaying
        // turns false once Mix drains the queue.
        if (!sounding) rendering_ = false;
    }
    // SDL keeps an error text per thread, which a thread it did not make must
    // free itself.
    SDL_TLSCleanup();
}

bool MusicStream::WaitForRoom() {
    std::unique_lock lock(queue_mutex_);
    room_.wait(lock, [this] { return quit_ || (rendering_ && QueuedFrames() < kAheadFrames); });
    return !quit_;
}

int MusicStream::QueuedFrames() const {
    return queue_ != nullptr ? SDL_AudioStreamAvailable(queue_) / kFrameBytes : 0;
}

}  // namespace platform
