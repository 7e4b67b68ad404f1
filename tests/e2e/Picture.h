#pragma once

// A picture read from the X server: 0xRRGGBB words, top row first.

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Box {
    int left = 0;
    int top = 0;
    int right = 0;  // exclusive
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

class Picture {
  public:
    Picture() = default;
    Picture(int width, int height) : width_(width), height_(height), rgb_(width * height, 0) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return rgb_.empty(); }

    uint32_t At(int x, int y) const { return rgb_[static_cast<size_t>(y) * width_ + x]; }
    void Set(int x, int y, uint32_t rgb) { rgb_[static_cast<size_t>(y) * width_ + x] = rgb; }

    // Pixels inside `box` (clipped to the picture) that differ from `other`'s.
    int DifferingPixels(const Picture& other, const Box& box) const;
    // Pixels inside `box` whose every channel is above `level`: white-ish.
    int LightPixels(const Box& box, int level) const;
    // The smallest box holding every pixel that is not black; empty if none.
    Box LitBounds() const;

    bool WritePng(const std::string& path) const;

  private:
    Box Clip(const Box& box) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> rgb_;
};

}  // namespace e2e
