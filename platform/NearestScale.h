#pragma once

// Copying part of the client image into the window when the window shows it
// enlarged: every window pixel takes the client pixel it lies over (the
// mapping of Letterbox.h), so any part copies exactly as it would within a
// copy of the whole image.

#include <cstdint>

#include "platform/Platform.h"

namespace platform {

// 32-bit pixels in rows `pitch` bytes apart, top row first.
struct PixelRows {
    uint8_t* bits = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

// Copies client rectangle `part` of `client` to the window pixels that show
// it when the client fills `area` of `window`; both are clipped. Returns the
// window rectangle written, empty when nothing was.
Rect ScaleNearest(const PixelRows& client, const Rect& part, const Rect& area,
                  const PixelRows& window);

}  // namespace platform
