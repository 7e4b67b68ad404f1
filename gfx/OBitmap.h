#pragma once

// Software-composed 24-bit images. Pixels live in a DibSection (a bottom-up
// blue-green-red buffer with one spare row above the image); several bitmaps
// may share one section as an atlas, and several OBitmap objects may share one
// pixel store through a reference-counted OBitmapData.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Platform.h"

using Rect = platform::Rect;

constexpr uint32_t kNoColourKey = 0xFFFFFFFF;

struct OBitmapData;

class DibSection {
  public:
    DibSection() = default;
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;

    // Records the size and makes a zeroed buffer of height + 1 rows; false for
    // sizes that are not positive or too large to hold.
    bool Create(int width, int height);
    // Places an image at x = next_x, y = 0 and advances next_x by its width.
    void Attach(OBitmapData* data);
    void Detach(OBitmapData* data);
    // Whether an image of this size still fits beside those already placed.
    bool HasRoomFor(int image_width, int image_height) const;

    static int PitchFor(int width) {
        return static_cast<int>(((int64_t{24} * width + 31) & ~int64_t{31}) / 8);
    }

    int next_x = 0;
    int width = 0;
    int height = 0;
    int users = 0;
    int pitch = 0;
    uint8_t* bits = nullptr;  // first byte of the buffer (bottom row)

  private:
    std::unique_ptr<uint8_t[]> buffer_;
};

struct OBitmapData {
    OBitmapData() = default;
    OBitmapData(const OBitmapData&) = delete;
    OBitmapData& operator=(const OBitmapData&) = delete;
    // Detaches from the section and deletes it when it has no user left.
    ~OBitmapData();

    int extra_refs = 0;  // sharers besides the first owner
    // One byte per pixel, 0 opaque .. 255 transparent, bottom-up like the
    // pixels; width * height + width + 1 bytes, the extra ones 255.
    std::vector<uint8_t> mask;
    int width = 0;
    int height = 0;
    int dib_x = 0;
    int dib_y = 0;
    DibSection* dib = nullptr;
};

class OBitmap {
  public:
    OBitmap() = default;
    OBitmap(int width, int height, DibSection* atlas = nullptr);
    // Shares the other's pixel store; the action fields start at 0.
    OBitmap(const OBitmap& other);
    OBitmap& operator=(const OBitmap&) = delete;
    virtual ~OBitmap();

    bool Create(int width, int height, uint32_t fill = kNoColourKey, DibSection* atlas = nullptr);
    bool Share(const OBitmap* other);
    // Lets go of the pixels (a shared store stays with its other owners): the
    // bitmap is empty until created again.
    void Release();
    uint32_t SetColourKey(uint32_t key);
    void FreeMask();
    // Gives the image a mask with every byte 255 (fully transparent) and
    // returns its first byte; null when the image has no pixel store.
    uint8_t* CreateMask();

    // Address of the image's first stored byte (its bottom-left pixel).
    uint8_t* Bits() const;
    // True when the image has a pixel store that can be drawn from or into.
    bool IsUsable() const;
    int Width() const { return data ? data->width : 0; }
    int Height() const { return data ? data->height : 0; }
    int Pitch() const { return data && data->dib ? data->dib->pitch : 0; }
    bool HasMask() const { return data && !data->mask.empty(); }
    const uint8_t* Mask() const { return HasMask() ? data->mask.data() : nullptr; }
    uint8_t* Mask() { return HasMask() ? data->mask.data() : nullptr; }
    // Address of pixel (col, row), row 0 at the top; no range check.
    uint8_t* PixelAt(int col, int row) const;
    // Mask byte of pixel (col, row); 0 (opaque) without a mask.
    uint8_t MaskAt(int col, int row) const;
    void SetMaskAt(int col, int row, uint8_t value);
    uint32_t GetPixel(int col, int row) const;
    void SetPixel(int col, int row, uint32_t colour);
    // The image as the platform presents it.
    platform::ImageView View() const;

    void Fill(const Rect* rect = nullptr);
    static void Draw(OBitmap* destination, const OBitmap* source, int x, int y,
                     const Rect* rect = nullptr);
    static void DrawSmooth(OBitmap* destination, const OBitmap* source, double x, double y,
                           const Rect* rect = nullptr);
    // The whole-pixel column (or row) at which DrawSmooth places a source's
    // left column (or top row) for a fractional position.
    static int SmoothOrigin(double position);

    // Text in the current style (see TextStyle.h); drawn at the image
    // coordinates the spare-row rule gives.
    bool DrawText(const char* text, int x, int y);
    bool TextExtent(const char* text, int* width, int* height) const;

    int x_offset = 0;
    int y_offset = 0;
    int extra[4] = {0, 0, 0, 0};  // copied with the offsets; unused here
    bool failed = false;
    uint32_t fill_colour = 0xFFFFFF;
    uint32_t transparency = 0;
    OBitmapData* data = nullptr;
    int action = 0;
    int action_arg1 = 0;
    int action_arg2 = 0;
    uint32_t colour_key = kNoColourKey;
};
