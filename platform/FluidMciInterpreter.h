#pragma once

// Carries the music player's command strings out with FluidSynth: open loads
// the tune on a synthesiser of its own (only the samples it uses), play starts
// it once on the music stream, close drops it, and the mode query answers
// "playing" until its last note has rung out, then "stopped".

#include <memory>
#include <mutex>
#include <string>

#include "platform/MciCommand.h"
#include "platform/MusicStream.h"

namespace platform {

class FluidTune;

class FluidMciInterpreter : public MciInterpreter {
  public:
    FluidMciInterpreter(std::string soundfont, int sample_rate,
                        std::shared_ptr<MusicStream> stream);
    ~FluidMciInterpreter() override;

    bool SendString(const std::string& text, std::string* reply) override;
    void ThreadEnding() override;

    // Silences the music for good; later commands fail.
    void Shutdown();

  private:
    bool Open(const MciCommand& command);
    bool Play();
    void Close();
    std::string Mode() const;

    const std::string soundfont_;
    const int sample_rate_;
    const std::shared_ptr<MusicStream> stream_;

    std::timed_mutex mutex_;
    std::string alias_;                // empty while nothing is open
    std::unique_ptr<FluidTune> tune_;  // opened, until play hands it to the stream
    bool shut_down_ = false;
};

}  // namespace platform
