#pragma once

// Builds clp image files for our tools: raw or JPEG pixel payloads, optional
// transparency planes, an optional shared atlas and animation descriptions.
// The same input always gives the same bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class OBitmap;

// Storage kinds a clp image record can carry (the reader treats every kind it
// does not know as raw without a mask).
enum ClpKind : int32_t {
    kClpRaw = 0,
    kClpRawMask = 4,  // 5 and 6 are read the same way
    kClpRawMask5 = 5,
    kClpRawMask6 = 6,
    kClpJpeg = 10,
    kClpJpegMask = 26,
};

// One image as it goes into the file.
struct ClpImage {
    int width = 0;
    int height = 0;
    int32_t kind = kClpRaw;
    // width * height pixels, top row first, three bytes each: blue, green, red.
    std::vector<uint8_t> bgr;
    // width * height bytes, top row first, 0 opaque .. 255 transparent; only
    // for kinds with a mask.
    std::vector<uint8_t> mask;
    int jpeg_quality = 90;  // 1..100, for the JPEG kinds

    // A bitmap's pixels in top-down rows; for a kind with a mask, its mask too
    // (all opaque when the bitmap has none).
    static ClpImage FromBitmap(const OBitmap& bitmap, int32_t kind, int jpeg_quality = 90);
};

// One frame of an animation description.
struct ClpFrame {
    int32_t x_offset = 0;
    int32_t y_offset = 0;
    int32_t image_index = 0;
    // Up to 0xFFFFFF: the key 0xRRGGBB. Above: key on the top-left pixel.
    // Negative: handed to the bitmap unchanged (-1 also keys the top-left pixel).
    int32_t colour_key = 0x1000000;
    int32_t action = 0;
    int32_t action_arg1 = 0;
    int32_t action_arg2 = 0;
};

struct ClpAnimation {
    std::vector<ClpFrame> frames;
};

class ClpWriter {
  public:
    // Returns the index of the image in file order.
    int AddImage(ClpImage image);
    // Returns the animation to fill. With no animation the file has no
    // descriptions and every image becomes a frame keyed on its top-left pixel;
    // with one its frames go into the clip itself; with more, each becomes a
    // child clip.
    ClpAnimation& AddAnimation();
    // Loads all images into one shared atlas of this size (0 x 0: none). It must
    // be at least as wide as the sum of the image widths and as tall as the
    // tallest image; both at most 65535.
    void SetAtlas(int width, int height);

    const std::vector<ClpImage>& Images() const { return images_; }
    const std::vector<ClpAnimation>& Animations() const { return animations_; }

    // The whole file. False, with a one-line reason in *error, when an image
    // or frame is inconsistent (sizes, buffer lengths, image indices, atlas)
    // or a JPEG cannot be encoded.
    bool Serialize(std::vector<uint8_t>* out, std::string* error = nullptr) const;
    // Serialize, then write the file atomically.
    bool WriteFile(std::string_view path, std::string* error = nullptr) const;

  private:
    bool Validate(std::string* error) const;

    std::vector<ClpImage> images_;
    std::vector<ClpAnimation> animations_;
    int atlas_width_ = 0;
    int atlas_height_ = 0;
};

// Encodes top-down blue-green-red rows as a baseline JFIF stream.
bool EncodeJpeg(const uint8_t* bgr, int width, int height, int quality, std::vector<uint8_t>* jpeg);

// Enciphers a JPEG stream as clp payloads carry it: whole DES blocks under the
// key "TileSeal", the last byte of the last block giving the length.
std::vector<uint8_t> SealClpPayload(const std::vector<uint8_t>& plain);
