/*
 * Holds the process-wide platform pointer and the parts of Platform that do not depend on the back
 * end. These are the text and audio slots, which always hold an object, and the clipping of
 * present requests against both the image and the target.
 */
#include "platform/Platform.h"

#include <algorithm>
#include <cassert>

namespace platform {

namespace {

// Set only by Install; Get requires it to be non-null.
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
    // A null argument reinstates the default object, so Text() and Audio() can always dereference
    // their pointer.
    text_ = text ? std::move(text) : std::make_unique<NoText>();
}

void Platform::SetAudioDevice(std::unique_ptr<AudioDevice> audio) {
    audio_ = audio ? std::move(audio) : std::make_unique<AudioDevice>();
}

bool ClipPresent(const ImageView& image, const Rect& source, int dest_x, int dest_y,
                 int target_width, int target_height, Rect* clipped, Point* dest) {
    if (image.bits == nullptr) return false;
    // Wide arithmetic: absurd rectangles must clip to nothing, not overflow.
    long long left = source.left;
    long long top = source.top;
    long long right = source.right;
    long long bottom = source.bottom;
    long long x = dest_x;
    long long y = dest_y;
    // Image bounds first, shifting the destination with the cut.
    if (left < 0) x -= left, left = 0;
    if (top < 0) y -= top, top = 0;
    right = std::min<long long>(right, image.width);
    bottom = std::min<long long>(bottom, image.height);
    // Then the target.
    if (x < 0) left -= x, x = 0;
    if (y < 0) top -= y, y = 0;
    right = std::min(right, left + target_width - x);
    bottom = std::min(bottom, top + target_height - y);
    if (right <= left || bottom <= top) return false;
    *clipped = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                static_cast<int>(bottom)};
    *dest = {static_cast<int>(x), static_cast<int>(y)};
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
