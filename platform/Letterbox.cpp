/*
 * Integer geometry for scaling a fixed client image into a window. LetterboxArea picks the centred
 * area. WindowToClient and ClientToWindow map between the two spaces with floor and ceiling
 * division, so they agree exactly at pixel edges. FittingScale picks a whole zoom factor for a
 * windowed game.
 */
#include "platform/Letterbox.h"

namespace platform {

namespace {

// Floor division, so the bar left of or above the image maps below zero.
int FloorDiv(long long numerator, long long denominator) {
    const long long quotient = numerator / denominator;
    // C++ division truncates toward zero, so a nonzero remainder with operands of differing sign
    // steps down by one: -7 / 2 gives -4, not -3.
    return static_cast<int>(numerator % denominator != 0 && (numerator < 0) != (denominator < 0)
                                ? quotient - 1
                                : quotient);
}

int CeilDiv(long long numerator, long long denominator) {
    return -FloorDiv(-numerator, denominator);
}

// The first window offset whose pixel shows client offset `client` or beyond.
int FirstWindowOffset(int client, int window_extent, int client_extent) {
    // Finds the smallest w with floor(w * client_extent / window_extent) >= client; when 1440
    // pixels show 640, client offset 1 starts at ceil(1440 / 640) = 3.
    return CeilDiv(static_cast<long long>(client) * window_extent, client_extent);
}

}  // namespace

Rect LetterboxArea(int window_width, int window_height, int client_width, int client_height) {
    if (window_width <= 0 || window_height <= 0 || client_width <= 0 || client_height <= 0)
        return {};
    int width = window_width;
    int height = window_height;
    // Compare the aspects without rounding: w / h against cw / ch.
    if (static_cast<long long>(window_width) * client_height <=
        static_cast<long long>(window_height) * client_width) {
        height =
            static_cast<int>(static_cast<long long>(window_width) * client_height / client_width);
    } else {
        // Example: for a 1920x1080 window and a 640x480 client, 1920 * 480 exceeds 1080 * 640, so
        // width = 1080 * 640 / 480 = 1440 and the area is {240, 0, 1680, 1080}.
        width =
            static_cast<int>(static_cast<long long>(window_height) * client_width / client_height);
    }
    const int left = (window_width - width) / 2;
    const int top = (window_height - height) / 2;
    return {left, top, left + width, top + height};
}

Point WindowToClient(const Rect& area, int client_width, int client_height, int x, int y) {
    if (area.Empty()) return {x, y};
    // With that area, x = 240 maps to 0, x = 239 maps to floor(-640 / 1440) = -1, and x = 1680
    // maps to 640, the client width.
    return {FloorDiv(static_cast<long long>(x - area.left) * client_width, area.Width()),
            FloorDiv(static_cast<long long>(y - area.top) * client_height, area.Height())};
}

Rect ClientToWindow(const Rect& area, int client_width, int client_height, const Rect& part) {
    if (area.Empty() || client_width <= 0 || client_height <= 0) return part;
    return {area.left + FirstWindowOffset(part.left, area.Width(), client_width),
            area.top + FirstWindowOffset(part.top, area.Height(), client_height),
            area.left + FirstWindowOffset(part.right, area.Width(), client_width),
            area.top + FirstWindowOffset(part.bottom, area.Height(), client_height)};
}

int FittingScale(int usable_width, int usable_height, int client_width, int client_height,
                 int max_factor) {
    // For a 1920x1080 usable desktop and a 640x480 client, factor 2 fits the width (6400 <= 7680)
    // but not the height (4800 > 4320), so the result is 1.
    for (int factor = max_factor; factor > 1; --factor) {
        // factor * client <= 0.8 * usable, in whole numbers.
        if (5LL * factor * client_width <= 4LL * usable_width &&
            5LL * factor * client_height <= 4LL * usable_height)
            return factor;
    }
    return 1;
}

}  // namespace platform
