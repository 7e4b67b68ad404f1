#pragma once

// RGBA PNG files through libpng: captured frames, the window icon, and the
// pictures our tools write.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Four bytes per pixel (red, green, blue, alpha), top row first, no padding.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// Largest side accepted when reading, so a hostile header cannot ask for
// gigabytes.
constexpr int kMaxPngSide = 16384;

// Encodes the image as an 8-bit RGBA PNG. False (with a reason in *error)
// when the image is empty or its buffer does not match its size.
bool EncodePng(const RgbaImage& image, std::vector<uint8_t>* png, std::string* error = nullptr);
// Encodes and writes the file atomically.
bool WritePng(std::string_view path, const RgbaImage& image, std::string* error = nullptr);

// Decodes any PNG libpng reads into RGBA. False (with a reason in *error) on a
// corrupt stream or a side above kMaxPngSide.
bool DecodePng(const uint8_t* data, size_t size, RgbaImage* image, std::string* error = nullptr);
bool ReadPng(std::string_view path, RgbaImage* image, std::string* error = nullptr);

}  // namespace platform
