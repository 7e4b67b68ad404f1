#pragma once

// The clp image file: a header, image records (raw or enciphered JPEG pixels,
// optional transparency planes) and optional animation descriptions that
// turn the images into the frames of one clip or of its child clips.

#include <cstddef>
#include <cstdint>

class DibSection;
class OBitmap;
class OClip;

namespace clp {

constexpr char kSignature[] = "Kelvarin clp";  // 12 bytes in the file, no terminator
constexpr size_t kSignatureSize = sizeof(kSignature) - 1;
constexpr char kPayloadKey[] = "TileSeal";  // DES key of the JPEG payloads
constexpr size_t kPayloadKeySize = sizeof(kPayloadKey) - 1;

constexpr size_t kFileHeaderSize = 28;
constexpr size_t kImageHeaderSize = 12;
constexpr size_t kJpegHeaderSize = 8;
constexpr size_t kFrameRecordSize = 28;

constexpr int32_t kMaxImages = 1000;
// Beyond these a header is taken as hostile rather than allocated.
constexpr int64_t kMaxImageArea = 4096 * 4096;
constexpr int64_t kMaxAtlasArea = 8192 * 4096;
// Pixels one file may ask for in all its images together.
constexpr int64_t kMaxTotalArea = 4 * kMaxImageArea;
// Frame keys above this select the top-left pixel.
constexpr int32_t kMaxColourKey = 0xFFFFFF;

struct FileHeader {
    int32_t image_count = 0;
    int32_t clip_count = 0;
    uint32_t atlas_size = 0;  // width in the high 16 bits, height in the low

    int AtlasWidth() const { return static_cast<int>(atlas_size >> 16); }
    int AtlasHeight() const { return static_cast<int>(atlas_size & 0xFFFF); }
};

struct ImageHeader {
    int32_t width = 0;
    int32_t height = 0;
    int32_t kind = 0;
};

struct FrameRecord {
    int32_t x_offset = 0;
    int32_t y_offset = 0;
    int32_t image_index = 0;
    int32_t colour_key = 0;
    int32_t action = 0;
    int32_t action_arg1 = 0;
    int32_t action_arg2 = 0;
};

bool KindIsJpeg(int32_t kind);
bool KindHasMask(int32_t kind);
// The value handed to OBitmap::SetColourKey for a frame's stored key.
uint32_t FrameColourKey(int32_t stored_key);

// Reads the sections of a clp file in order from memory. Every read checks
// the bytes left first, so a cut or lying file fails instead of reading on.
class Cursor {
  public:
    Cursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // Fails on a short header, a wrong signature, more than kMaxImages images
    // or a negative clip count.
    bool ReadFileHeader(FileHeader* header);
    // Fails on a short header, a side that is not positive or an area above
    // kMaxImageArea.
    bool ReadImageHeader(ImageHeader* header);
    // The payload of a JPEG kind: its two lengths and the enciphered bytes.
    bool ReadJpegPayload(int32_t* plain_length, const uint8_t** data, size_t* stored_length);
    // Raw pixels or a mask plane: count bytes.
    bool ReadBytes(size_t count, const uint8_t** bytes);
    bool ReadInt32(int32_t* value);
    bool ReadFrameRecord(FrameRecord* record);
    // Steps over one image record's payload and mask.
    bool SkipImageBody(const ImageHeader& header);

    size_t Remaining() const { return size_ - offset_; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t offset_ = 0;
};

}  // namespace clp

// Fills the clip from a clp file opened through the game's file system. The
// clip is cleared and reset first; frames appended before a failure stay.
bool LoadClp(OClip* clip, const char* path);
// The same from bytes in memory.
bool LoadClpFromMemory(OClip* clip, const uint8_t* data, size_t size);

// Decodes a JPEG stream into the bitmap, top row first, re-creating the
// bitmap (in `atlas`, or with a store of its own) when the decoded size
// differs. False on a corrupt stream or an absurd size.
bool DecodeJpeg(OBitmap* target, const uint8_t* data, size_t length, DibSection* atlas);
