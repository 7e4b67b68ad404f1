#include "platform/Platform.h"

#include <cassert>

namespace platform {

namespace {

Platform* installed = nullptr;

// Stands in until a real rasteriser is plugged in: every request fails.
class NoText : public TextRasterizer {
public:
    bool Measure(const FontRequest&, std::string_view, int*, int*) override { return false; }
    bool Render(const FontRequest&, std::string_view, TextCoverage*) override { return false; }
};

}  // namespace

Platform::Platform() : text_(std::make_unique<NoText>()), audio_(std::make_unique<AudioDevice>()) {}

Platform::~Platform() = default;

void Platform::SetTextRasterizer(std::unique_ptr<TextRasterizer> text) {
    text_ = text ? std::move(text) : std::make_unique<NoText>();
}

void Platform::SetAudioDevice(std::unique_ptr<AudioDevice> audio) {
    audio_ = audio ? std::move(audio) : std::make_unique<AudioDevice>();
}

Platform& Get() {
    assert(installed != nullptr && "platform::Install must run first");
    return *installed;
}

void Install(Platform* platform) { installed = platform; }

}  // namespace platform
