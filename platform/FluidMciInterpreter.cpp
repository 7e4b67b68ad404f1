#include "platform/FluidMciInterpreter.h"

#include <SDL.h>
#include <malloc.h>
#include <strings.h>

#include <chrono>

#include "platform/FluidTune.h"

namespace platform {

namespace {

// The main thread's emergency close must not hang behind a stuck open.
constexpr auto kCommandLockWait = std::chrono::milliseconds(200);

}  // namespace

FluidMciInterpreter::FluidMciInterpreter(std::string soundfont, int sample_rate,
                                         std::shared_ptr<MusicStream> stream)
    : soundfont_(std::move(soundfont)), sample_rate_(sample_rate), stream_(std::move(stream)) {}

FluidMciInterpreter::~FluidMciInterpreter() {
    Shutdown();
}

bool FluidMciInterpreter::SendString(const std::string& text, std::string* reply) {
    std::unique_lock guard(mutex_, kCommandLockWait);
    if (!guard.owns_lock() || shut_down_) return false;
    MciCommand command;
    if (!ParseMciCommand(text, &command)) return false;
    if (command.IsVerb("open")) return Open(command);
    if (alias_.empty() || command.target != alias_) return false;
    if (command.IsVerb("play")) return Play();
    if (command.IsVerb("close")) {
        Close();
        return true;
    }
    if (command.IsVerb("status") && command.Has("mode")) {
        if (reply != nullptr) *reply = Mode();
        return true;
    }
    return false;
}

// SDL keeps an error text per thread, which a thread it did not make must free
// itself; the stream's queue is SDL's.
void FluidMciInterpreter::ThreadEnding() {
    SDL_TLSCleanup();
}

void FluidMciInterpreter::Shutdown() {
    // The stream stops even when a stuck command holds the lock.
    stream_->Shutdown();
    std::unique_lock guard(mutex_, kCommandLockWait);
    if (!guard.owns_lock()) return;
    Close();
    shut_down_ = true;
}

bool FluidMciInterpreter::Open(const MciCommand& command) {
    const std::string alias = command.ValueOf("alias");
    if (!alias_.empty() || alias.empty() ||
        ::strcasecmp(command.ValueOf("type").c_str(), "sequencer") != 0) {
        return false;
    }
    tune_ = FluidTune::OpenFile(soundfont_, command.target, sample_rate_);
    if (tune_ == nullptr) return false;
    alias_ = alias;
    return true;
}

// A tune plays once; play while it plays, or after it has ended, changes nothing.
bool FluidMciInterpreter::Play() {
    if (tune_ == nullptr) return true;
    if (!tune_->Start()) return false;
    stream_->Play(std::move(tune_));
    return true;
}

void FluidMciInterpreter::Close() {
    if (alias_.empty()) return;
    stream_->Stop();
    tune_.reset();
    alias_.clear();
    // A tune leaves thousands of small soundfont records freed in the heap;
    // the pages go back to the system while no music plays.
    malloc_trim(0);
}

std::string FluidMciInterpreter::Mode() const {
    return tune_ == nullptr && stream_->IsPlaying() ? "playing" : "stopped";
}

}  // namespace platform
