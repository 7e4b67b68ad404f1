/*
 * Reads the clp picture format from a byte buffer into an OClip: a file header, then each image's
 * header and body, then the frame descriptions that build animations from those images. Cursor
 * reads little-endian fields and refuses any count or size that the remaining bytes or the fixed
 * limits cannot hold, before memory is taken. ClpLoader runs one load in file order. It owns each
 * image until a frame takes it, and it holds an atlas for the whole load when the file asks for
 * one. JPEG bodies are deciphered and then decoded with libjpeg under a work budget.
 */
#include "gfx/ClpReader.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

#include "config/Des.h"
#include "gfx/OBitmap.h"
#include "gfx/OClip.h"
#include "platform/Files.h"

namespace clp {

namespace {

// Assembles four bytes lowest first, so 0x10, 0x00, 0x00, 0x00 reads as 16; building the value
// unsigned keeps the last shift out of the sign bit.
int32_t LittleEndian32(const uint8_t* bytes) {
    const uint32_t value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                           static_cast<uint32_t>(bytes[2]) << 16 |
                           static_cast<uint32_t>(bytes[3]) << 24;
    return static_cast<int32_t>(value);
}

}  // namespace

// The budget grows with the file: a base allowance plus a fixed amount for each byte of the whole
// file.
int64_t JpegWorkAllowed(size_t file_size) {
    return kJpegBaseWork + kJpegWorkPerByte * static_cast<int64_t>(file_size);
}

// Kinds 10 and 26 carry a JPEG stream; every other kind carries raw pixels.
bool KindIsJpeg(int32_t kind) {
    return kind == 10 || kind == 26;
}

// Kinds 4, 5, 6 and 26 follow their pixels with a mask plane of one byte per pixel, so kind 26 has
// both a JPEG stream and a mask.
bool KindHasMask(int32_t kind) {
    return kind == 4 || kind == 5 || kind == 6 || kind == 26;
}

// Stored keys above kMaxColourKey become kNoColourKey; other keys are used as given.
uint32_t FrameColourKey(int32_t stored_key) {
    return stored_key > kMaxColourKey ? kNoColourKey : static_cast<uint32_t>(stored_key);
}

bool Cursor::ReadBytes(size_t count, const uint8_t** bytes) {
    // Comparing with Remaining instead of adding to the offset keeps a huge count from wrapping.
    // The returned pointer points into the caller's buffer, and the offset moves only on success.
    if (count > Remaining()) return false;
    *bytes = data_ + offset_;
    offset_ += count;
    return true;
}

bool Cursor::ReadInt32(int32_t* value) {
    const uint8_t* bytes = nullptr;
    if (!ReadBytes(4, &bytes)) return false;
    *value = LittleEndian32(bytes);
    return true;
}

bool Cursor::ReadFileHeader(FileHeader* header) {
    const uint8_t* bytes = nullptr;
    if (!ReadBytes(kFileHeaderSize, &bytes)) return false;
    if (std::memcmp(bytes, kSignature, kSignatureSize) != 0) return false;
    header->image_count = LittleEndian32(bytes + 12);
    header->clip_count = LittleEndian32(bytes + 16);
    header->atlas_size = static_cast<uint32_t>(LittleEndian32(bytes + 20));
    // A negative image count passes here and the loader treats it as no images; a negative clip
    // count is refused.
    if (header->image_count > kMaxImages) return false;
    if (header->clip_count < 0 || header->clip_count > kMaxClips) return false;
    // Every image needs its header and every animation its frame count.
    const size_t least = static_cast<size_t>(std::max(header->image_count, 0)) * kImageHeaderSize +
                         static_cast<size_t>(header->clip_count) * 4;
    // Three images and two clips, for example, need at least three image headers plus eight bytes,
    // so huge counts fail before anything is allocated.
    return least <= Remaining();
}

bool Cursor::ReadImageHeader(ImageHeader* header) {
    const uint8_t* bytes = nullptr;
    if (!ReadBytes(kImageHeaderSize, &bytes)) return false;
    header->width = LittleEndian32(bytes);
    header->height = LittleEndian32(bytes + 4);
    header->kind = LittleEndian32(bytes + 8);
    // Both sides must be positive and their product within kMaxImageArea, computed in 64 bits so
    // that two large sides cannot overflow.
    if (header->width <= 0 || header->height <= 0) return false;
    return static_cast<int64_t>(header->width) * header->height <= kMaxImageArea;
}

bool Cursor::ReadImageBody(const ImageHeader& header, ImageBody* body) {
    const size_t area = static_cast<size_t>(header.width) * static_cast<size_t>(header.height);
    // A JPEG body is its deciphered length, its stored length and the stored bytes; a raw body is
    // three bytes per pixel. Either kind may be followed by the mask plane.
    if (KindIsJpeg(header.kind)) {
        int32_t stored_length = 0;
        if (!ReadInt32(&body->plain_length) || !ReadInt32(&stored_length)) return false;
        if (stored_length < 0) return false;
        body->stored_length = static_cast<size_t>(stored_length);
        if (!ReadBytes(body->stored_length, &body->stored)) return false;
    } else if (!ReadBytes(area * 3, &body->pixels)) {
        return false;
    }
    return !KindHasMask(header.kind) || ReadBytes(area, &body->mask);
}

bool Cursor::ReadFrameCount(int32_t* frame_count) {
    // The count must fit in the bytes left at one record per frame. frames_ adds up the counts of
    // every description in the file, so the total stays within kMaxFrames.
    if (!ReadInt32(frame_count) || *frame_count < 0) return false;
    if (static_cast<size_t>(*frame_count) > Remaining() / kFrameRecordSize) return false;
    frames_ += *frame_count;
    return frames_ <= kMaxFrames;
}

bool Cursor::ReadFrameRecord(FrameRecord* record) {
    const uint8_t* bytes = nullptr;
    if (!ReadBytes(kFrameRecordSize, &bytes)) return false;
    record->x_offset = LittleEndian32(bytes);
    record->y_offset = LittleEndian32(bytes + 4);
    record->image_index = LittleEndian32(bytes + 8);
    record->colour_key = LittleEndian32(bytes + 12);
    record->action = LittleEndian32(bytes + 16);
    record->action_arg1 = LittleEndian32(bytes + 20);
    record->action_arg2 = LittleEndian32(bytes + 24);
    return true;
}

}  // namespace clp

namespace {

using clp::Cursor;

// Enough for the coefficients of a progressive image of the largest size.
constexpr long kMaxJpegMemory = 256L << 20;

// The libjpeg error manager comes first, so the library's err pointer can be cast back to this
// struct to reach the jump buffer.
struct JpegErrorManager {
    jpeg_error_mgr manager;
    jmp_buf jump_back;
};

// Takes the place of libjpeg's exit on error: control returns to the setjmp in DecodeJpeg, which
// destroys the decompressor and returns false.
[[noreturn]] void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump_back, 1);
}

// Engine code reports nothing; corrupt data shows as a false result.
void DiscardMessage(j_common_ptr) {}

// The library calls the monitor before each step of reading a multi-scan
// stream; a step reads one row of MCUs of the current scan.
struct JpegProgress {
    jpeg_progress_mgr manager{};  // first: the library hands back its address
    int64_t* work_left = nullptr;
    bool reading_scans = false;  // the output pass calls the monitor too
};

// The blocks that one step reads: for each component of the current scan, its width in blocks
// times its vertical sampling factor. A one-component scan 100 blocks wide at factor 1 costs 100
// per step.
int64_t BlocksPerStep(const jpeg_decompress_struct& info) {
    int64_t blocks = 0;
    for (int i = 0; i < info.comps_in_scan; ++i) {
        const jpeg_component_info* component = info.cur_comp_info[i];
        blocks += static_cast<int64_t>(component->width_in_blocks) * component->v_samp_factor;
    }
    return blocks;
}

// Progressive streams can ask for any number of scans over the whole image;
// cheap to write, they would keep the decoder busy for seconds.
void LimitWork(j_common_ptr info) {
    // Too many scans abort at any point. The budget is charged only while jpeg_start_decompress
    // reads scans, so the output pass does not spend it.
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > clp::kMaxJpegScans) JumpBack(info);
    auto* progress = reinterpret_cast<JpegProgress*>(info->progress);
    if (!progress->reading_scans) return;
    *progress->work_left -= BlocksPerStep(*decompress);
    if (*progress->work_left < 0) JumpBack(info);
}

// Refuses a zero side, and checks in 64 bits that the area stays within kMaxImageArea.
bool SaneImageSize(JDIMENSION width, JDIMENSION height) {
    return width > 0 && height > 0 && static_cast<int64_t>(width) * height <= clp::kMaxImageArea;
}

// With no atlas any size fits; otherwise the atlas must have room for the image.
bool FitsAtlas(const DibSection* atlas, int width, int height) {
    return atlas == nullptr || atlas->HasRoomFor(width, height);
}

// Writes one decoded RGB scanline into image row `row` as blue, green, red.
void StoreScanline(OBitmap* target, int row, const JSAMPLE* rgb) {
    // libjpeg gives red, green, blue and the bitmap stores blue, green, red, so the first and
    // third samples swap.
    uint8_t* pixel = target->PixelAt(0, row);
    for (int x = 0; x < target->Width(); ++x, pixel += 3, rgb += 3) {
        pixel[0] = rgb[2];
        pixel[1] = rgb[1];
        pixel[2] = rgb[0];
    }
}

// A loaded image and whether a frame has taken it; images no frame took are deleted with the
// loader.
struct LoadedImage {
    OBitmap* bitmap = nullptr;
    bool used = false;
};

// One load of a clp file into a clip, in the file's section order.
class ClpLoader {
  public:
    // The JPEG budget is set once from the whole file's size and shared by every JPEG image in the
    // file.
    ClpLoader(OClip* clip, const uint8_t* data, size_t size)
        : clip_(clip), cursor_(data, size), jpeg_work_left_(clp::JpegWorkAllowed(size)) {}
    ~ClpLoader();

    bool Load();

  private:
    bool MakeAtlas(const clp::FileHeader& header);
    bool ReadImage();
    bool DecodePayload(OBitmap* bitmap, const clp::ImageBody& body);
    void CopyRawPixels(OBitmap* bitmap, const uint8_t* pixels) const;
    bool CopyMask(OBitmap* bitmap, const clp::ImageHeader& header, const uint8_t* plane) const;
    void AppendEveryImage();
    bool ReadDescription(bool as_child);
    bool ReadFrame(OClip* target, int index);

    OClip* clip_;
    Cursor cursor_;
    DibSection* new_atlas_ = nullptr;
    std::vector<LoadedImage> images_;
    int64_t total_area_ = 0;
    int64_t jpeg_work_left_;
};

ClpLoader::~ClpLoader() {
    // Images no frame took still belong to the loader; images a frame took belong to the clip.
    for (const LoadedImage& image : images_) {
        if (!image.used) delete image.bitmap;
    }
    if (new_atlas_ == nullptr) return;
    // Drop the load's hold; an atlas no image is left in goes with it.
    if (--new_atlas_->users <= 0) {
        // The clip's pointer is cleared before the delete so that it never refers to a deleted
        // atlas, as after a failed Create.
        if (clip_->atlas == new_atlas_) clip_->atlas = nullptr;
        delete new_atlas_;
    }
}

bool ClpLoader::Load() {
    // Clearing first means a failed load leaves the clip holding only what was added before the
    // failure.
    clip_->Clear();
    clip_->Reset();

    clp::FileHeader header;
    if (!cursor_.ReadFileHeader(&header)) return false;
    if (!MakeAtlas(header)) return false;
    images_.reserve(static_cast<size_t>(std::max(header.image_count, 0)));
    for (int i = 0; i < header.image_count; ++i) {
        if (!ReadImage()) return false;
    }
    // A file with no descriptions shows each image as one frame of the clip, unkeyed. With one
    // description its frames go into the clip itself; with more, each description becomes a child
    // clip.
    if (header.clip_count == 0) {
        AppendEveryImage();
        return true;
    }
    for (int j = 0; j < header.clip_count; ++j) {
        if (!ReadDescription(header.clip_count > 1)) return false;
    }
    return true;
}

bool ClpLoader::MakeAtlas(const clp::FileHeader& header) {
    // The clip starts with no atlas; an atlas size of zero means every image gets a store of its
    // own.
    clip_->atlas = nullptr;
    if (header.atlas_size == 0) return true;
    const int width = header.AtlasWidth();
    const int height = header.AtlasHeight();
    if (width == 0 || height == 0) return false;
    if (static_cast<int64_t>(width) * height > clp::kMaxAtlasArea) return false;
    new_atlas_ = new DibSection;
    // Held while loading, so that an image re-created with a store of its own
    // cannot release the atlas while later images still go into it.
    ++new_atlas_->users;
    // When Create fails, new_atlas_ stays set and clip_->atlas stays null, so the destructor drops
    // the hold and deletes the atlas.
    if (!new_atlas_->Create(width, height)) return false;
    clip_->atlas = new_atlas_;
    return true;
}

bool ClpLoader::ReadImage() {
    clp::ImageHeader header;
    if (!cursor_.ReadImageHeader(&header)) return false;
    // The running area of all images is checked before the body is read, so a file with too many
    // large images stops early.
    total_area_ += static_cast<int64_t>(header.width) * header.height;
    if (total_area_ > clp::kMaxTotalArea) return false;
    if (!FitsAtlas(clip_->atlas, header.width, header.height)) return false;
    // A record cut short fails before its store is made.
    clp::ImageBody body;
    if (!cursor_.ReadImageBody(header, &body)) return false;

    auto* bitmap = new OBitmap(header.width, header.height, clip_->atlas);
    // Pushed before any check that can fail, so the destructor deletes the bitmap if a later step
    // fails.
    images_.push_back({bitmap, false});
    if (bitmap->failed) return false;
    if (clp::KindIsJpeg(header.kind)) {
        if (!DecodePayload(bitmap, body)) return false;
        // The stream may have brought its own size; it counts, not the record's.
        total_area_ += static_cast<int64_t>(bitmap->Width()) * bitmap->Height() -
                       static_cast<int64_t>(header.width) * header.height;
        if (total_area_ > clp::kMaxTotalArea) return false;
    } else {
        CopyRawPixels(bitmap, body.pixels);
    }
    // The mask is copied after decoding, so its size check sees the size the JPEG stream brought.
    return !clp::KindHasMask(header.kind) || CopyMask(bitmap, header, body.mask);
}

bool ClpLoader::DecodePayload(OBitmap* bitmap, const clp::ImageBody& body) {
    // The output buffer is ten bytes longer than the stored bytes. The deciphered length must
    // equal the recorded plain length exactly, and a length of zero counts as failure.
    std::vector<uint8_t> plain(body.stored_length + 10);
    const size_t length =
        DesCbcDecrypt(kDesDecipher, body.stored, body.stored_length, plain.data(), plain.size(),
                      reinterpret_cast<const uint8_t*>(clp::kPayloadKey), clp::kPayloadKeySize);
    if (length == 0 || body.plain_length < 0 || length != static_cast<size_t>(body.plain_length)) {
        return false;
    }
    // Decodes with the loader's shared budget and no atlas.
    return DecodeJpeg(bitmap, plain.data(), length, nullptr, &jpeg_work_left_);
}

void ClpLoader::CopyRawPixels(OBitmap* bitmap, const uint8_t* pixels) const {
    // Each raw row is three bytes per pixel and goes to the bitmap row with the same index.
    const size_t row_bytes = static_cast<size_t>(bitmap->Width()) * 3;
    for (int row = 0; row < bitmap->Height(); ++row, pixels += row_bytes) {
        std::memcpy(bitmap->PixelAt(0, row), pixels, row_bytes);
    }
}

bool ClpLoader::CopyMask(OBitmap* bitmap, const clp::ImageHeader& header,
                         const uint8_t* plane) const {
    // A plane laid out for another size would be read past its end by drawing.
    if (bitmap->Width() != header.width || bitmap->Height() != header.height) return false;
    uint8_t* mask = bitmap->CreateMask();
    if (mask == nullptr) return false;
    // File rows run top-down, the store bottom-up.
    const size_t row_bytes = static_cast<size_t>(header.width);
    for (int row = 0; row < header.height; ++row, plane += row_bytes) {
        // In a plane four rows high, file row 0 lands in store row 3 and file row 3 in store row
        // 0.
        std::memcpy(mask + static_cast<size_t>(header.height - 1 - row) * row_bytes, plane,
                    row_bytes);
    }
    return true;
}

void ClpLoader::AppendEveryImage() {
    for (LoadedImage& image : images_) {
        // Without a colour key the images show whole.
        image.bitmap->SetColourKey(kNoColourKey);
        clip_->AddFrame(image.bitmap);
        image.used = true;
    }
}

bool ClpLoader::ReadDescription(bool as_child) {
    // The count is checked against what the file can hold before the
    // animation is made.
    int32_t frame_count = 0;
    if (!cursor_.ReadFrameCount(&frame_count)) return false;
    // The child clip is made only after the count has passed its checks, so a bad count adds no
    // empty child.
    OClip* target = as_child ? clip_->AddChild() : clip_;
    for (int k = 0; k < frame_count; ++k) {
        if (!ReadFrame(target, k)) return false;
    }
    return true;
}

bool ClpLoader::ReadFrame(OClip* target, int index) {
    clp::FrameRecord record;
    if (!cursor_.ReadFrameRecord(&record)) return false;
    // A frame may name only an image already loaded, by its position in file order.
    if (record.image_index < 0 || static_cast<size_t>(record.image_index) >= images_.size()) {
        return false;
    }
    LoadedImage& image = images_[static_cast<size_t>(record.image_index)];
    // The first frame naming an image takes it; later ones share its store.
    OBitmap* frame = image.used ? new OBitmap(*image.bitmap) : image.bitmap;
    image.used = true;
    frame->x_offset = record.x_offset;
    frame->y_offset = record.y_offset;
    frame->SetColourKey(clp::FrameColourKey(record.colour_key));
    target->AddFrame(frame);
    // The action is stored at the frame's position within its own animation.
    target->SetFrameAction(index, record.action, record.action_arg1, record.action_arg2);
    return true;
}

}  // namespace

bool LoadClpFromMemory(OClip* clip, const uint8_t* data, size_t size) {
    ClpLoader loader(clip, data, size);
    return loader.Load();
}

bool LoadClp(OClip* clip, const char* path) {
    // Cleared before the file is read, so a missing file also leaves the clip empty.
    clip->Clear();
    clip->Reset();
    std::vector<uint8_t> bytes;
    if (path == nullptr || !platform::ReadWholeFile(path, &bytes)) return false;
    return LoadClpFromMemory(clip, bytes.data(), bytes.size());
}

// A lone stream gets a budget from its own length rather than from a whole file.
bool DecodeJpeg(OBitmap* target, const uint8_t* data, size_t length, DibSection* atlas) {
    int64_t work_left = clp::JpegWorkAllowed(length);
    return DecodeJpeg(target, data, length, atlas, &work_left);
}

bool DecodeJpeg(OBitmap* target, const uint8_t* data, size_t length, DibSection* atlas,
                int64_t* work_left) {
    if (target == nullptr || data == nullptr || length == 0 || work_left == nullptr) return false;
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpBack;
    errors.manager.output_message = DiscardMessage;
    JpegProgress progress;
    progress.manager.progress_monitor = LimitWork;
    progress.work_left = work_left;
    // setjmp returns zero on the first pass. Each library error and each refused stream jumps back
    // here with a nonzero value, so the decompressor is destroyed on every failure path.
    if (setjmp(errors.jump_back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // Caps libjpeg's working memory at 256 MiB.
    info.mem->max_memory_to_use = kMaxJpegMemory;
    info.progress = &progress.manager;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
    // With TRUE, a stream that holds no image is an error and takes the jump.
    jpeg_read_header(&info, TRUE);
    // Refused failures take the library's own way out, through the jump.
    if (!SaneImageSize(info.image_width, info.image_height)) {
        JumpBack(reinterpret_cast<j_common_ptr>(&info));
    }
    // Asks for RGB output whatever the stream's colour space; output without three components is
    // refused below.
    info.out_color_space = JCS_RGB;
    // A multi-scan stream is read whole here, before any row comes out.
    progress.reading_scans = true;
    jpeg_start_decompress(&info);
    progress.reading_scans = false;
    if (info.output_components != 3 || !SaneImageSize(info.output_width, info.output_height)) {
        JumpBack(reinterpret_cast<j_common_ptr>(&info));
    }
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    // A target of another size is re-created to the stream's size, inside the atlas when one is
    // given; ReadImage then counts the new size in its total.
    if (width != target->Width() || height != target->Height()) {
        if (!FitsAtlas(atlas, width, height) ||
            !target->Create(width, height, kNoColourKey, atlas)) {
            JumpBack(reinterpret_cast<j_common_ptr>(&info));
        }
    }
    if (target->failed) JumpBack(reinterpret_cast<j_common_ptr>(&info));
    // One row buffer of the output width in RGB, taken from the image pool, which libjpeg frees
    // itself.
    JSAMPARRAY scanline = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info),
                                                    JPOOL_IMAGE, info.output_width * 3, 1);
    // Rows come out top to bottom, and each goes to the target row with the same index.
    while (info.output_scanline < info.output_height) {
        const int row = static_cast<int>(info.output_scanline);
        // A row that does not come out ends the decode as an error.
        if (jpeg_read_scanlines(&info, scanline, 1) != 1) {
            JumpBack(reinterpret_cast<j_common_ptr>(&info));
        }
        StoreScanline(target, row, scanline[0]);
    }
    // Finishing reads the rest of the stream, which can still raise an error and take the jump.
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
