/*
 * Drives a MusicStream with a LevelSource, which writes one constant level into interleaved stereo
 * frames and records in a SourceLog how many frames it was asked for and whether it has been
 * destroyed. Tests read output through Mix as 16-bit samples while the stream renders on its own
 * thread, so the helpers poll against a deadline instead of expecting sound on the first call. The
 * cases pin down gain and clipping, exact frame counts at a source's end, how far rendering runs
 * ahead, and that Play, Stop and Shutdown free sources at once.
 */
#include "platform/MusicStream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using platform::MusicStream;
using Clock = std::chrono::steady_clock;

// What a source did, readable after the stream has freed it.
struct SourceLog {
    // Atomic because the rendering thread writes these fields while the test thread reads them.
    std::atomic<int> rendered{0};
    std::atomic<bool> freed{false};
};

// A constant level for `length` frames, then silence.
class LevelSource : public platform::MusicSource {
  public:
    LevelSource(float level, int length, SourceLog* log)
        : level_(level), length_(length), log_(log) {}
    ~LevelSource() override { log_->freed = true; }

    // Fills count stereo frames, with left and right alike, and writes zeros past length_.
    // rendered still grows by count, so it measures frames requested, not frames that carried
    // sound.
    void Render(float* frames, int count) override {
        for (int i = 0; i < count; ++i) {
            const float value = position_ < length_ ? level_ : 0.0f;
            frames[2 * i] = value;
            frames[2 * i + 1] = value;
            ++position_;
        }
        log_->rendered += count;
    }
    // False once position_ reaches length_; the end-of-play test expects IsPlaying to turn false
    // after that.
    bool IsSounding() const override { return position_ < length_; }

  private:
    const float level_;
    const int length_;
    SourceLog* const log_;
    int position_ = 0;
};

// About a billion frames, far more than any test here mixes, so such a source never reaches its
// end.
constexpr int kLong = 1 << 30;

std::unique_ptr<LevelSource> Level(float level, SourceLog* log, int length = kLong) {
    return std::make_unique<LevelSource>(level, length, log);
}

// Mixes until a frame that is not silent comes out (the rendering thread
// starts on its own time); that frame's left sample, or 0 on time-out.
int FirstSound(MusicStream& stream) {
    // Each poll mixes a single frame and then sleeps 200 microseconds. A source whose first sample
    // is exactly 0 cannot be told apart from a time-out.
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (Clock::now() < deadline) {
        int16_t frame[2];
        stream.Mix(frame, 1);
        if (frame[0] != 0) return frame[0];
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return 0;
}

// One mix of `count` frames.
std::vector<int16_t> Mixed(MusicStream& stream, int count) {
    // Prefilled with 123 so that a Mix that leaves samples unwritten fails AllSilent instead of
    // passing as silence.
    std::vector<int16_t> out(static_cast<size_t>(count) * 2, 123);
    stream.Mix(out.data(), count);
    return out;
}

bool AllSilent(const std::vector<int16_t>& samples) {
    for (const int16_t sample : samples) {
        if (sample != 0) return false;
    }
    return true;
}

TEST(MusicStreamTest, PlaysTheSourceAtTheGainAndClipsBeyondFullScale) {
    struct Case {
        float level;
        float gain;
        int sample;
    };
    // Expected samples are level times gain times 32768, clamped to the 16-bit range. For example,
    // 0.5 at gain 1.0 gives 16384 and 0.5 at 0.5 gives 8192. 3.0 at 0.5 is 1.5 times full scale
    // and clips to 32767, and -3.0 clips to -32768.
    const Case cases[] = {
        {0.5f, 1.0f, 16384}, {0.5f, 0.5f, 8192},    {-0.25f, 1.0f, -8192},
        {3.0f, 0.5f, 32767}, {-3.0f, 1.0f, -32768},
    };
    for (const Case& c : cases) {
        // A fresh stream for each case, so no gain or rendered sound carries over between cases.
        MusicStream stream;
        SourceLog log;
        stream.SetGain(c.gain);
        stream.Play(Level(c.level, &log));
        EXPECT_EQ(FirstSound(stream), c.sample) << c.level << " at " << c.gain;
        EXPECT_TRUE(stream.IsPlaying());
    }
}

TEST(MusicStreamTest, GainActsOnWhatIsAlreadyRendered) {
    MusicStream stream;
    SourceLog log;
    stream.Play(Level(0.5f, &log));
    ASSERT_EQ(FirstSound(stream), 16384);
    // The frames rendered at gain 1 are already queued. If they come out silent, the gain is
    // applied while mixing, not while rendering.
    stream.SetGain(0.0f);
    EXPECT_TRUE(AllSilent(Mixed(stream, 256)));
    stream.SetGain(1.0f);
    // Back at gain 1, the very next frame is loud again without waiting for new rendering.
    EXPECT_EQ(Mixed(stream, 1)[0], 16384);
}

TEST(MusicStreamTest, EveryFrameComesOutOnceAndTheEndIsReported) {
    MusicStream stream;
    SourceLog log;
    // Not a whole number of rendering blocks.
    const int length = 3 * MusicStream::kBlockFrames + 100;
    stream.Play(Level(0.25f, &log, length));
    // Counts samples, not frames: each sounding frame adds two, hence 2 * length below. A lost or
    // repeated frame would change the total.
    int sounding = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    while (stream.IsPlaying() && Clock::now() < deadline) {
        for (const int16_t sample : Mixed(stream, 64)) {
            if (sample != 0) ++sounding;
        }
    }
    EXPECT_FALSE(stream.IsPlaying());
    EXPECT_EQ(sounding, 2 * length);
    // The source stays until the next play or stop, but is no longer rendered.
    const int rendered = log.rendered;
    // 50 ms pass with no Mix; a stream still rendering the ended source would raise the count in
    // that time.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(log.rendered, rendered);
    EXPECT_FALSE(log.freed);
}

TEST(MusicStreamTest, RendersOnlyALittleAheadOfTheOutput) {
    MusicStream stream;
    SourceLog log;
    stream.Play(Level(0.5f, &log));
    // No Mix is called, so everything rendered is read-ahead. The upper bound allows at most one
    // block beyond kAheadFrames.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_GE(log.rendered, MusicStream::kAheadFrames);
    EXPECT_LE(log.rendered, MusicStream::kAheadFrames + MusicStream::kBlockFrames);
}

TEST(MusicStreamTest, PlayAndStopDropWhatWasRenderedBefore) {
    MusicStream stream;
    SourceLog first;
    SourceLog second;
    stream.Play(Level(0.5f, &first));
    ASSERT_EQ(FirstSound(stream), 16384);

    stream.Play(Level(-0.5f, &second));
    // Play frees the old source before it returns, since this check does no waiting.
    EXPECT_TRUE(first.freed);
    // The new level is what comes out, not leftover frames from the first source.
    EXPECT_EQ(FirstSound(stream), -16384);

    stream.Stop();
    EXPECT_TRUE(second.freed);
    EXPECT_FALSE(stream.IsPlaying());
    // Mixing 4096 frames after Stop gives only zeros, so nothing rendered earlier is left to
    // drain.
    EXPECT_TRUE(AllSilent(Mixed(stream, 4096)));
}

TEST(MusicStreamTest, ShutdownRefusesLaterSources) {
    MusicStream stream;
    stream.Shutdown();
    SourceLog log;
    stream.Play(Level(0.5f, &log));
    // After Shutdown, Play destroys the given source at once instead of playing it.
    EXPECT_TRUE(log.freed);
    EXPECT_FALSE(stream.IsPlaying());
    EXPECT_TRUE(AllSilent(Mixed(stream, 256)));
}

}  // namespace
