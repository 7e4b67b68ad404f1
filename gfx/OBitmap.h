#pragma once

// Software-composed 24-bit images. Pixels live in a DibSection (a bottom-up
// blue-green-red buffer with one spare row above the image); several bitmaps
// may share one section as an atlas, and several OBitmap objects may share one
// pixel store through a reference-counted OBitmapData.

#include <cstdint>
#include <vector>

#include "platform/Platform.h"

using Rect = platform::Rect;

constexpr uint32_t kNoColourKey = 0xFFFFFFFF;

class DibSection {
public:
    DibSection() = default;
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;

    // Records the size and makes a buffer of height + 1 rows.
    bool Create(int width, int height);
    // Places an image at x = next_x and advances next_x by its width.
    void Attach(struct OBitmapData* data);
    void Detach(struct OBitmapData* data);

    static int PitchFor(int width) { return ((24 * width + 31) & ~31) / 8; }

    int next_x = 0;
    int width = 0;
    int height = 0;
    int users = 0;
    int pitch = 0;
    uint8_t* bits = nullptr;  // first byte of the buffer (bottom row)

private:
    std::vector<uint8_t> buffer_;
};

struct OBitmapData {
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
    bool owns_dib = false;  // the section was made for this image alone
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
    uint32_t SetColourKey(uint32_t key);
    void FreeMask();
    // Gives the image a mask of the given opacity layout, all bytes 255.
    uint8_t* CreateMask();

    // Address of the image's first stored byte (its bottom-left pixel).
    uint8_t* Bits() const;
    int Width() const { return data ? data->width : 0; }
    int Height() const { return data ? data->height : 0; }
    int Pitch() const { return data && data->dib ? data->dib->pitch : 0; }
    bool HasMask() const { return data && !data->mask.empty(); }
    const uint8_t* Mask() const { return HasMask() ? data->mask.data() : nullptr; }
    uint8_t* Mask() { return HasMask() ? data->mask.data() : nullptr; }
    // Address of pixel (col, row), row 0 at the top.
    uint8_t* PixelAt(int col, int row) const;
    uint32_t GetPixel(int col, int row) const;
    void SetPixel(int col, int row, uint32_t colour);
    // The image as the platform presents it.
    platform::ImageView View() const;

    void Fill(const Rect* rect = nullptr);
    static void Draw(OBitmap* destination, const OBitmap* source, int x, int y,
                     const Rect* rect = nullptr);
    static void DrawSmooth(OBitmap* destination, const OBitmap* source, double x, double y,
                           const Rect* rect = nullptr);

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

private:
    void Release();
};
