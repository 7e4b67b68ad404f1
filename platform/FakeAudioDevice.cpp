/*
 * Records audio and music calls for tests instead of playing them. FakeMciInterpreter logs each
 * command string under mutex_ and acts out a single sequencer: open needs "sequencer" and an
 * alias, and later commands take effect only when aimed at that alias. BlockNextCommand parks the
 * next SendString inside a wait until Unblock, so a test can hold a worker thread mid-call.
 * WaitUntil re-checks a predicate on each notification until a deadline. FakeAudioDevice keeps
 * effects by id and a list of shared plays, and FinishAll acts as every sound ending.
 */
#include "platform/FakeAudioDevice.h"

#include <chrono>

namespace platform {

bool FakeMciInterpreter::SendString(const std::string& command, std::string* reply) {
    std::unique_lock lock(mutex_);
    // Logged before any blocking, so a test sees the command while its caller waits.
    commands_.push_back(command);
    if (block_next_) {
        block_next_ = false;
        blocked_ = true;
        // Wakes WaitUntil callers so they can observe the blocked call.
        changed_.notify_all();
        // The wait releases mutex_, so Unblock and the accessors can run in the meantime.
        changed_.wait(lock, [this] { return !blocked_; });
    }
    const bool ok = Carry(command, reply);
    // Counts every call that got past the block, whether it succeeded or not.
    ++finished_calls_;
    changed_.notify_all();
    return ok;
}

bool FakeMciInterpreter::Carry(const std::string& text, std::string* reply) {
    MciCommand command;
    if (!ParseMciCommand(text, &command)) return false;
    if (command.IsVerb("open")) {
        // Only one open at a time. An open without an alias records the file but fails and leaves
        // nothing open.
        if (!alias_.empty() || !command.Has("sequencer")) return false;
        alias_ = command.ValueOf("alias");
        opened_.push_back(command.target);
        playing_ = false;
        return !alias_.empty();
    }
    // Status queries are counted before the target check, so misdirected ones count too.
    if (command.IsVerb("status")) ++status_queries_;
    if (alias_.empty() || command.target != alias_) return false;
    if (command.IsVerb("play")) {
        playing_ = true;
        return true;
    }
    if (command.IsVerb("close")) {
        alias_.clear();
        playing_ = false;
        return true;
    }
    if (command.IsVerb("status") && command.Has("mode")) {
        if (reply != nullptr) *reply = playing_ ? "playing" : "stopped";
        return true;
    }
    return false;
}

std::vector<std::string> FakeMciInterpreter::Commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
}

std::vector<std::string> FakeMciInterpreter::OpenedFiles() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

bool FakeMciInterpreter::IsOpen() const {
    std::lock_guard lock(mutex_);
    return !alias_.empty();
}

bool FakeMciInterpreter::IsPlaying() const {
    std::lock_guard lock(mutex_);
    return playing_;
}

int FakeMciInterpreter::StatusQueries() const {
    std::lock_guard lock(mutex_);
    return status_queries_;
}

void FakeMciInterpreter::EndTrack() {
    std::lock_guard lock(mutex_);
    playing_ = false;
}

void FakeMciInterpreter::BlockNextCommand() {
    std::lock_guard lock(mutex_);
    block_next_ = true;
}

void FakeMciInterpreter::Unblock() {
    std::lock_guard lock(mutex_);
    blocked_ = false;
    changed_.notify_all();
}

int FakeMciInterpreter::FinishedCalls() const {
    std::lock_guard lock(mutex_);
    return finished_calls_;
}

bool FakeMciInterpreter::WaitUntil(const std::function<bool()>& done, int timeout_ms) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    std::unique_lock lock(mutex_);
    while (true) {
        // done runs unlocked because it may call accessors that lock mutex_ themselves.
        lock.unlock();
        if (done()) return true;
        lock.lock();
        // Any notification or spurious wake re-checks done; at the deadline it gets one last
        // check.
        if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) {
            lock.unlock();
            return done();
        }
    }
}

FakeAudioDevice::FakeAudioDevice() : mci_(std::make_shared<FakeMciInterpreter>()) {}

bool FakeAudioDevice::CreateEffect(int id, const PcmFormat& format,
                                   std::span<const uint8_t> samples) {
    if (!open_) return false;
    Effect effect;
    effect.format = format;
    effect.samples.assign(samples.begin(), samples.end());
    // Replaces any effect of that id with a new one.
    effects_[id] = std::move(effect);
    return true;
}

void FakeAudioDevice::DestroyEffect(int id) {
    effects_.erase(id);
}

void FakeAudioDevice::SetEffectAttenuation(int id, int hundredths_db) {
    const auto it = effects_.find(id);
    if (it != effects_.end()) it->second.attenuation = hundredths_db;
}

void FakeAudioDevice::PlayEffect(int id, bool restart) {
    const auto it = effects_.find(id);
    if (it == effects_.end()) return;
    Effect& effect = it->second;
    // A restart counts as a new start even while the effect is playing.
    if (effect.playing && !restart) return;
    effect.playing = true;
    ++effect.starts;
}

void FakeAudioDevice::StopEffect(int id) {
    const auto it = effects_.find(id);
    if (it != effects_.end()) it->second.playing = false;
}

bool FakeAudioDevice::IsEffectPlaying(int id) const {
    const auto it = effects_.find(id);
    return it != effects_.end() && it->second.playing;
}

void FakeAudioDevice::PlayShared(const PcmFormat&, std::span<const uint8_t> samples, bool restart) {
    if (!open_ || (shared_playing_ && !restart)) return;
    // Each accepted play is logged with its samples and its restart flag.
    shared_plays_.push_back({std::vector<uint8_t>(samples.begin(), samples.end()), restart});
    shared_playing_ = true;
}

int FakeAudioDevice::GetLineVolume(VolumeLine line) const {
    return has_lines_ ? line_volume_[static_cast<int>(line)] : -1;
}

void FakeAudioDevice::SetLineVolume(VolumeLine line, int volume) {
    // Out-of-range volumes, and a device without lines, leave the stored volumes as they are.
    if (has_lines_ && volume >= 0 && volume <= kLineVolumeMax) {
        line_volume_[static_cast<int>(line)] = volume;
    }
}

bool FakeAudioDevice::IsLineMuted(VolumeLine line) const {
    // Mutes are kept whether or not the device has lines.
    return line_muted_[static_cast<int>(line)];
}

void FakeAudioDevice::SetLineMuted(VolumeLine line, bool muted) {
    line_muted_[static_cast<int>(line)] = muted;
}

void FakeAudioDevice::FinishAll() {
    for (auto& [id, effect] : effects_)
        effect.playing = false;
    shared_playing_ = false;
}

const FakeAudioDevice::Effect* FakeAudioDevice::Find(int id) const {
    const auto it = effects_.find(id);
    // The pointer stays valid until DestroyEffect erases the effect.
    return it == effects_.end() ? nullptr : &it->second;
}

}  // namespace platform
