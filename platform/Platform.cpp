#include "platform/Platform.h"

#include <algorithm>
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

bool ClipPresent(const ImageView& image, const Rect& source, int dest_x, int dest_y,
                 int target_width, int target_height, Rect* clipped, Point* dest) {
    if (image.bits == nullptr) return false;
    // Image bounds first, shifting the destination with the cut.
    Rect src = source;
    int x = dest_x;
    int y = dest_y;
    if (src.left < 0) x -= src.left, src.left = 0;
    if (src.top < 0) y -= src.top, src.top = 0;
    src.right = std::min(src.right, image.width);
    src.bottom = std::min(src.bottom, image.height);
    // Then the target.
    if (x < 0) src.left -= x, x = 0;
    if (y < 0) src.top -= y, y = 0;
    src.right = std::min(src.right, src.left + target_width - x);
    src.bottom = std::min(src.bottom, src.top + target_height - y);
    if (src.Empty()) return false;
    *clipped = src;
    *dest = {x, y};
    return true;
}

Platform& Get() {
    assert(installed != nullptr && "platform::Install must run first");
    return *installed;
}

void Install(Platform* platform) {
    installed = platform;
}

bool IsInstalled() {
    return installed != nullptr;
}

}  // namespace platform
