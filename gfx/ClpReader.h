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
// Animations and frames beyond these are taken as hostile: each costs far more
// memory than its bytes in the file. Our richest file has 18 and 102.
constexpr int32_t kMaxClips = 1000;
constexpr int32_t kMaxFrames = 10000;
// Beyond these a header is taken as hostile rather than allocated.
constexpr int64_t kMaxImageArea = 4096 * 4096;
constexpr int64_t kMaxAtlasArea = 8192 * 4096;
// Pixels one file may ask for in all its images together.
constexpr int64_t kMaxTotalArea = 4 * kMaxImageArea;
// Frame keys above this select the top-left pixel.
constexpr int32_t kMaxColourKey = 0xFFFFFF;
// Work of the JPEG decoder, counted in the coefficient blocks it visits while
// reading the scans of progressive streams. A standard progressive stream
// visits 6 (grey) to 8 (colour) blocks per 8x8 pixels; a stream of needless
// scans, cheap to write, would keep it busy for seconds. A file may use
// kJpegBaseWork, room for two of the largest images, plus kJpegWorkPerByte for
// each of its bytes, so that any file is read within a fraction of a second
// per megabyte.
constexpr int64_t kJpegBaseWork = int64_t{1} << 23;
constexpr int64_t kJpegWorkPerByte = 4;
int64_t JpegWorkAllowed(size_t file_size);
// Scans one stream may have; the standard progressive script has 10.
constexpr int kMaxJpegScans = 32;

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

// Where an image record's payload and mask lie in the file.
struct ImageBody {
    const uint8_t* pixels = nullptr;  // raw kinds: width x height x 3 bytes
    int32_t plain_length = 0;         // JPEG kinds: the deciphered length...
    const uint8_t* stored = nullptr;  // ...of these enciphered bytes
    size_t stored_length = 0;
    const uint8_t* mask = nullptr;  // mask kinds: width x height bytes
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

    // Fails on a short header, a wrong signature, more than kMaxImages images,
    // a clip count that is negative or above kMaxClips, or counts the rest of
    // the file is too short to hold.
    bool ReadFileHeader(FileHeader* header);
    // Fails on a short header, a side that is not positive or an area above
    // kMaxImageArea.
    bool ReadImageHeader(ImageHeader* header);
    // Finds an image record's payload and mask; fails when the file is short.
    bool ReadImageBody(const ImageHeader& header, ImageBody* body);
    // Raw pixels or a mask plane: count bytes.
    bool ReadBytes(size_t count, const uint8_t** bytes);
    bool ReadInt32(int32_t* value);
    // An animation's frame count; fails when it is negative, when the rest of
    // the file cannot hold that many records, or when the file's animations
    // together would have more than kMaxFrames.
    bool ReadFrameCount(int32_t* frame_count);
    bool ReadFrameRecord(FrameRecord* record);

    size_t Remaining() const { return size_ - offset_; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t offset_ = 0;
    int64_t frames_ = 0;  // frame counts read so far
};

}  // namespace clp

// Fills the clip from a clp file opened through the game's file system. The
// clip is cleared and reset first; frames appended before a failure stay.
bool LoadClp(OClip* clip, const char* path);
// The same from bytes in memory.
bool LoadClpFromMemory(OClip* clip, const uint8_t* data, size_t size);

// Decodes a JPEG stream into the bitmap, top row first, re-creating the
// bitmap (in `atlas`, or with a store of its own) when the decoded size
// differs. False on a corrupt stream, an absurd size, more than
// clp::kMaxJpegScans scans or more work than clp::JpegWorkAllowed(length).
bool DecodeJpeg(OBitmap* target, const uint8_t* data, size_t length, DibSection* atlas);
// The same, drawing the work from *work_left, which several streams share.
bool DecodeJpeg(OBitmap* target, const uint8_t* data, size_t length, DibSection* atlas,
                int64_t* work_left);
