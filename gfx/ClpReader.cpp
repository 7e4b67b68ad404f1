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

int32_t LittleEndian32(const uint8_t* bytes) {
    const uint32_t value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                           static_cast<uint32_t>(bytes[2]) << 16 |
                           static_cast<uint32_t>(bytes[3]) << 24;
    return static_cast<int32_t>(value);
}

}  // namespace

bool KindIsJpeg(int32_t kind) {
    return kind == 10 || kind == 26;
}

bool KindHasMask(int32_t kind) {
    return kind == 4 || kind == 5 || kind == 6 || kind == 26;
}

uint32_t FrameColourKey(int32_t stored_key) {
    return stored_key > kMaxColourKey ? kNoColourKey : static_cast<uint32_t>(stored_key);
}

bool Cursor::ReadBytes(size_t count, const uint8_t** bytes) {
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
    return header->image_count <= kMaxImages && header->clip_count >= 0;
}

bool Cursor::ReadImageHeader(ImageHeader* header) {
    const uint8_t* bytes = nullptr;
    if (!ReadBytes(kImageHeaderSize, &bytes)) return false;
    header->width = LittleEndian32(bytes);
    header->height = LittleEndian32(bytes + 4);
    header->kind = LittleEndian32(bytes + 8);
    if (header->width <= 0 || header->height <= 0) return false;
    return static_cast<int64_t>(header->width) * header->height <= kMaxImageArea;
}

bool Cursor::ReadJpegPayload(int32_t* plain_length, const uint8_t** data, size_t* stored_length) {
    int32_t stored = 0;
    if (!ReadInt32(plain_length) || !ReadInt32(&stored)) return false;
    if (stored < 0) return false;
    *stored_length = static_cast<size_t>(stored);
    return ReadBytes(*stored_length, data);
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

bool Cursor::SkipImageBody(const ImageHeader& header) {
    const size_t area = static_cast<size_t>(header.width) * static_cast<size_t>(header.height);
    const uint8_t* skipped = nullptr;
    if (KindIsJpeg(header.kind)) {
        int32_t plain_length = 0;
        size_t stored_length = 0;
        if (!ReadJpegPayload(&plain_length, &skipped, &stored_length)) return false;
    } else if (!ReadBytes(area * 3, &skipped)) {
        return false;
    }
    return !KindHasMask(header.kind) || ReadBytes(area, &skipped);
}

}  // namespace clp

namespace {

using clp::Cursor;

// Progressive streams can ask for any number of scans; a file of tiny scans
// would otherwise keep the decoder busy for minutes.
constexpr long kMaxJpegScans = 1000;
// Enough for the coefficients of a progressive image of the largest size.
constexpr long kMaxJpegMemory = 256L << 20;

struct JpegErrorManager {
    jpeg_error_mgr manager;
    jmp_buf jump_back;
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump_back, 1);
}

// Engine code reports nothing; corrupt data shows as a false result.
void DiscardMessage(j_common_ptr) {}

void LimitScans(j_common_ptr info) {
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxJpegScans) JumpBack(info);
}

bool SaneImageSize(JDIMENSION width, JDIMENSION height) {
    return width > 0 && height > 0 && static_cast<int64_t>(width) * height <= clp::kMaxImageArea;
}

bool FitsAtlas(const DibSection* atlas, int width, int height) {
    return atlas == nullptr || atlas->HasRoomFor(width, height);
}

// Writes one decoded RGB scanline into image row `row` as blue, green, red.
void StoreScanline(OBitmap* target, int row, const JSAMPLE* rgb) {
    uint8_t* pixel = target->PixelAt(0, row);
    for (int x = 0; x < target->Width(); ++x, pixel += 3, rgb += 3) {
        pixel[0] = rgb[2];
        pixel[1] = rgb[1];
        pixel[2] = rgb[0];
    }
}

struct LoadedImage {
    OBitmap* bitmap = nullptr;
    bool used = false;
};

// One load of a clp file into a clip, in the file's section order.
class ClpLoader {
  public:
    ClpLoader(OClip* clip, const uint8_t* data, size_t size) : clip_(clip), cursor_(data, size) {}
    ~ClpLoader();

    bool Load();

  private:
    bool MakeAtlas(const clp::FileHeader& header);
    bool ReadImage();
    bool ReadJpeg(OBitmap* bitmap);
    bool ReadRawPixels(OBitmap* bitmap, const clp::ImageHeader& header);
    bool ReadMask(OBitmap* bitmap, const clp::ImageHeader& header);
    void AppendEveryImage();
    bool ReadDescription(OClip* target);
    bool ReadFrame(OClip* target, int index);

    OClip* clip_;
    Cursor cursor_;
    DibSection* new_atlas_ = nullptr;
    std::vector<LoadedImage> images_;
    int64_t total_area_ = 0;
};

ClpLoader::~ClpLoader() {
    for (const LoadedImage& image : images_) {
        if (!image.used) delete image.bitmap;
    }
    if (new_atlas_ == nullptr) return;
    // Drop the load's hold; an atlas no image is left in goes with it.
    if (--new_atlas_->users <= 0) {
        if (clip_->atlas == new_atlas_) clip_->atlas = nullptr;
        delete new_atlas_;
    }
}

bool ClpLoader::Load() {
    clip_->Clear();
    clip_->Reset();

    clp::FileHeader header;
    if (!cursor_.ReadFileHeader(&header)) return false;
    if (!MakeAtlas(header)) return false;
    images_.reserve(static_cast<size_t>(std::max(header.image_count, 0)));
    for (int i = 0; i < header.image_count; ++i) {
        if (!ReadImage()) return false;
    }
    if (header.clip_count == 0) {
        AppendEveryImage();
        return true;
    }
    for (int j = 0; j < header.clip_count; ++j) {
        OClip* target = header.clip_count == 1 ? clip_ : clip_->AddChild();
        if (!ReadDescription(target)) return false;
    }
    return true;
}

bool ClpLoader::MakeAtlas(const clp::FileHeader& header) {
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
    if (!new_atlas_->Create(width, height)) return false;
    clip_->atlas = new_atlas_;
    return true;
}

bool ClpLoader::ReadImage() {
    clp::ImageHeader header;
    if (!cursor_.ReadImageHeader(&header)) return false;
    total_area_ += static_cast<int64_t>(header.width) * header.height;
    if (total_area_ > clp::kMaxTotalArea) return false;
    if (!FitsAtlas(clip_->atlas, header.width, header.height)) return false;
    // A raw record cut short fails before its store is made.
    const size_t area = static_cast<size_t>(header.width) * static_cast<size_t>(header.height);
    if (!clp::KindIsJpeg(header.kind) && cursor_.Remaining() < area * 3) return false;

    auto* bitmap = new OBitmap(header.width, header.height, clip_->atlas);
    images_.push_back({bitmap, false});
    if (bitmap->failed) return false;
    if (clp::KindIsJpeg(header.kind)) {
        if (!ReadJpeg(bitmap)) return false;
        // The stream may have brought its own size; it counts, not the record's.
        total_area_ += static_cast<int64_t>(bitmap->Width()) * bitmap->Height() -
                       static_cast<int64_t>(header.width) * header.height;
        if (total_area_ > clp::kMaxTotalArea) return false;
    } else if (!ReadRawPixels(bitmap, header)) {
        return false;
    }
    return !clp::KindHasMask(header.kind) || ReadMask(bitmap, header);
}

bool ClpLoader::ReadJpeg(OBitmap* bitmap) {
    int32_t plain_length = 0;
    const uint8_t* stored = nullptr;
    size_t stored_length = 0;
    if (!cursor_.ReadJpegPayload(&plain_length, &stored, &stored_length)) return false;
    std::vector<uint8_t> plain(stored_length + 10);
    const size_t length =
        DesCbcDecrypt(kDesDecipher, stored, stored_length, plain.data(), plain.size(),
                      reinterpret_cast<const uint8_t*>(clp::kPayloadKey), clp::kPayloadKeySize);
    if (length == 0 || plain_length < 0 || length != static_cast<size_t>(plain_length)) {
        return false;
    }
    return DecodeJpeg(bitmap, plain.data(), length, nullptr);
}

bool ClpLoader::ReadRawPixels(OBitmap* bitmap, const clp::ImageHeader& header) {
    const size_t row_bytes = static_cast<size_t>(header.width) * 3;
    const uint8_t* pixels = nullptr;
    if (!cursor_.ReadBytes(row_bytes * static_cast<size_t>(header.height), &pixels)) return false;
    for (int row = 0; row < header.height; ++row, pixels += row_bytes) {
        std::memcpy(bitmap->PixelAt(0, row), pixels, row_bytes);
    }
    return true;
}

bool ClpLoader::ReadMask(OBitmap* bitmap, const clp::ImageHeader& header) {
    // A plane laid out for another size would be read past its end by drawing.
    if (bitmap->Width() != header.width || bitmap->Height() != header.height) return false;
    const size_t row_bytes = static_cast<size_t>(header.width);
    const uint8_t* plane = nullptr;
    if (!cursor_.ReadBytes(row_bytes * static_cast<size_t>(header.height), &plane)) return false;
    uint8_t* mask = bitmap->CreateMask();
    if (mask == nullptr) return false;
    // File rows run top-down, the store bottom-up.
    for (int row = 0; row < header.height; ++row, plane += row_bytes) {
        std::memcpy(mask + static_cast<size_t>(header.height - 1 - row) * row_bytes, plane,
                    row_bytes);
    }
    return true;
}

void ClpLoader::AppendEveryImage() {
    for (LoadedImage& image : images_) {
        image.bitmap->SetColourKey(kNoColourKey);
        clip_->AddFrame(image.bitmap);
        image.used = true;
    }
}

bool ClpLoader::ReadDescription(OClip* target) {
    int32_t frame_count = 0;
    if (!cursor_.ReadInt32(&frame_count)) return false;
    for (int k = 0; k < frame_count; ++k) {
        if (!ReadFrame(target, k)) return false;
    }
    return true;
}

bool ClpLoader::ReadFrame(OClip* target, int index) {
    clp::FrameRecord record;
    if (!cursor_.ReadFrameRecord(&record)) return false;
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
    target->SetFrameAction(index, record.action, record.action_arg1, record.action_arg2);
    return true;
}

}  // namespace

bool LoadClpFromMemory(OClip* clip, const uint8_t* data, size_t size) {
    ClpLoader loader(clip, data, size);
    return loader.Load();
}

bool LoadClp(OClip* clip, const char* path) {
    clip->Clear();
    clip->Reset();
    std::vector<uint8_t> bytes;
    if (path == nullptr || !platform::ReadWholeFile(path, &bytes)) return false;
    return LoadClpFromMemory(clip, bytes.data(), bytes.size());
}

bool DecodeJpeg(OBitmap* target, const uint8_t* data, size_t length, DibSection* atlas) {
    if (target == nullptr || data == nullptr || length == 0) return false;
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpBack;
    errors.manager.output_message = DiscardMessage;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = LimitScans;
    if (setjmp(errors.jump_back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxJpegMemory;
    info.progress = &progress;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
    jpeg_read_header(&info, TRUE);
    // Refused failures take the library's own way out, through the jump.
    if (!SaneImageSize(info.image_width, info.image_height)) {
        JumpBack(reinterpret_cast<j_common_ptr>(&info));
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || !SaneImageSize(info.output_width, info.output_height)) {
        JumpBack(reinterpret_cast<j_common_ptr>(&info));
    }
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    if (width != target->Width() || height != target->Height()) {
        if (!FitsAtlas(atlas, width, height) ||
            !target->Create(width, height, kNoColourKey, atlas)) {
            JumpBack(reinterpret_cast<j_common_ptr>(&info));
        }
    }
    if (target->failed) JumpBack(reinterpret_cast<j_common_ptr>(&info));
    JSAMPARRAY scanline = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info),
                                                    JPOOL_IMAGE, info.output_width * 3, 1);
    while (info.output_scanline < info.output_height) {
        const int row = static_cast<int>(info.output_scanline);
        if (jpeg_read_scanlines(&info, scanline, 1) != 1) {
            JumpBack(reinterpret_cast<j_common_ptr>(&info));
        }
        StoreScanline(target, row, scanline[0]);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
