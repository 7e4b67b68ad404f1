/*
 * Measures and saves screen pictures held as 0xRRGGBB words. It counts pixels that differ between
 * two pictures or that are light, finds the box around every non-black pixel, and writes the
 * picture as a PNG. Each box is clipped before any pixel is read, so callers may pass boxes that
 * reach past the edges.
 */
#include "tests/e2e/Picture.h"

#include <algorithm>

#include "platform/PngFile.h"

namespace e2e {

// Each edge is clamped to the picture; a box wholly outside ends with right <= left or bottom <=
// top, so loops over it run zero times.
Box Picture::Clip(const Box& box) const {
    return {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, width_),
            std::min(box.bottom, height_)};
}

int Picture::DifferingPixels(const Picture& other, const Box& box) const {
    // Clipping to both pictures keeps At() inside each when their sizes differ.
    const Box inside = Clip(other.Clip(box));
    int count = 0;
    for (int y = inside.top; y < inside.bottom; ++y) {
        for (int x = inside.left; x < inside.right; ++x)
            count += At(x, y) != other.At(x, y) ? 1 : 0;
    }
    return count;
}

int Picture::LightPixels(const Box& box, int level) const {
    const Box inside = Clip(box);
    int count = 0;
    for (int y = inside.top; y < inside.bottom; ++y) {
        for (int x = inside.left; x < inside.right; ++x) {
            const uint32_t rgb = At(x, y);
            // Only the darkest channel is compared, so with level 150 grey 0xA0A0A0 counts but
            // pure red 0xFF0000 does not.
            const int darkest =
                std::min({static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                          static_cast<int>(rgb & 0xFF)});
            count += darkest > level ? 1 : 0;
        }
    }
    return count;
}

Box Picture::LitBounds() const {
    // Starts inverted, so the first lit pixel sets every edge.
    Box bounds{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (At(x, y) == 0) continue;
            bounds.left = std::min(bounds.left, x);
            bounds.top = std::min(bounds.top, y);
            bounds.right = std::max(bounds.right, x + 1);
            bounds.bottom = std::max(bounds.bottom, y + 1);
        }
    }
    // The right edge stays 0 only when no pixel was lit.
    if (bounds.right == 0) return {};
    return bounds;
}

bool Picture::WritePng(const std::string& path) const {
    platform::RgbaImage image;
    image.width = width_;
    image.height = height_;
    image.pixels.reserve(rgb_.size() * 4);
    for (const uint32_t rgb : rgb_) {
        image.pixels.push_back(static_cast<uint8_t>(rgb >> 16));
        image.pixels.push_back(static_cast<uint8_t>(rgb >> 8));
        image.pixels.push_back(static_cast<uint8_t>(rgb));
        image.pixels.push_back(255);
    }
    return platform::WritePng(path, image);
}

}  // namespace e2e
