/*
 * Turns images and animation descriptions gathered through AddImage, AddAnimation and SetAtlas
 * into the bytes of a clp file. Serialize first runs Validate, which stops at the first
 * inconsistent image, atlas or frame. It then writes the 28-byte file header, each image record
 * with its raw or JPEG payload and its mask, and last each animation's frame count with its
 * 28-byte frame records. JPEG payloads pass through EncodeJpeg, which turns blue-green-red rows
 * into a libjpeg stream, then through SealClpPayload, which pads and enciphers it. Every integer
 * goes out as four little-endian bytes, and WriteFile hands the finished bytes to the platform's
 * atomic write.
 */
#include "gfx/ClpWriter.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

#include "config/Des.h"
#include "gfx/ClpReader.h"
#include "gfx/OBitmap.h"
#include "platform/Files.h"

namespace {

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

// Writes the value low byte first whatever the host's byte order, so 0x01020304 becomes 04 03 02
// 01; negative values go out as their two's-complement bits through the unsigned cast.
void PutInt32(std::vector<uint8_t>* out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out->push_back(static_cast<uint8_t>(bits >> shift));
}

void PutBytes(std::vector<uint8_t>* out, const std::vector<uint8_t>& bytes) {
    out->insert(out->end(), bytes.begin(), bytes.end());
}

// The libjpeg error manager comes first so that the pointer libjpeg keeps in info->err can be cast
// back to this struct to reach jump_back.
struct JpegErrorManager {
    jpeg_error_mgr manager;
    jmp_buf jump_back;
};

// Replaces libjpeg's standard error_exit, which would end the process; it returns to the setjmp in
// EncodeJpeg, which then releases the encoder.
[[noreturn]] void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump_back, 1);
}

void DiscardMessage(j_common_ptr) {}

bool ValidateImage(const ClpImage& image, size_t index, std::string* error) {
    const std::string name = "image " + std::to_string(index);
    // The product is taken in 64 bits so that sides such as 50000 x 50000 cannot overflow int
    // before the area limit is checked.
    if (image.width <= 0 || image.height <= 0 ||
        static_cast<int64_t>(image.width) * image.height > clp::kMaxImageArea) {
        SetError(error, name + ": size " + std::to_string(image.width) + "x" +
                            std::to_string(image.height) + " out of range");
        return false;
    }
    // With the area held to kMaxImageArea this product fits, and the pixel buffer must hold
    // exactly three bytes for each pixel.
    const size_t area = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    if (image.bgr.size() != area * 3) {
        SetError(error, name + ": pixel buffer does not match its size");
        return false;
    }
    // Kinds without a mask must bring an empty mask, because Serialize writes the mask vector
    // after every payload whatever the kind.
    const size_t mask_size = clp::KindHasMask(image.kind) ? area : 0;
    if (image.mask.size() != mask_size) {
        SetError(error, name + (mask_size ? ": mask does not match its size"
                                          : ": its kind carries no mask"));
        return false;
    }
    if (clp::KindIsJpeg(image.kind) && (image.jpeg_quality < 1 || image.jpeg_quality > 100)) {
        SetError(error, name + ": JPEG quality outside 1..100");
        return false;
    }
    return true;
}

}  // namespace

// Copies rows top row first through PixelAt, which hides the store's bottom-up order; bytes keep
// the bitmap's blue-green-red order.
ClpImage ClpImage::FromBitmap(const OBitmap& bitmap, int32_t kind, int jpeg_quality) {
    ClpImage image;
    image.width = bitmap.Width();
    image.height = bitmap.Height();
    image.kind = kind;
    image.jpeg_quality = jpeg_quality;
    const size_t row_bytes = static_cast<size_t>(image.width) * 3;
    image.bgr.resize(row_bytes * static_cast<size_t>(image.height));
    for (int row = 0; row < image.height; ++row) {
        std::memcpy(image.bgr.data() + row_bytes * row, bitmap.PixelAt(0, row), row_bytes);
    }
    // The mask starts all zero, that is opaque, and stays so when the bitmap has no mask.
    if (clp::KindHasMask(kind)) {
        const size_t width = static_cast<size_t>(image.width);
        image.mask.assign(width * static_cast<size_t>(image.height), 0);
        const uint8_t* mask = bitmap.Mask();
        for (int row = 0; mask != nullptr && row < image.height; ++row) {
            // The store keeps its rows bottom-up.
            std::memcpy(image.mask.data() + width * row,
                        mask + width * static_cast<size_t>(image.height - 1 - row), width);
        }
    }
    return image;
}

int ClpWriter::AddImage(ClpImage image) {
    images_.push_back(std::move(image));
    return static_cast<int>(images_.size()) - 1;
}

// The reference points into a vector, so the next AddAnimation can invalidate it; fill each
// animation before adding another.
ClpAnimation& ClpWriter::AddAnimation() {
    return animations_.emplace_back();
}

void ClpWriter::SetAtlas(int width, int height) {
    atlas_width_ = width;
    atlas_height_ = height;
}

// Reports only the first problem found, checking in this order: image count, each image, the
// atlas, then the image index of every frame.
bool ClpWriter::Validate(std::string* error) const {
    if (images_.size() > static_cast<size_t>(clp::kMaxImages)) {
        SetError(error, "more than " + std::to_string(clp::kMaxImages) + " images");
        return false;
    }
    int64_t total_width = 0;
    int tallest = 0;
    for (size_t i = 0; i < images_.size(); ++i) {
        if (!ValidateImage(images_[i], i, error)) return false;
        total_width += images_[i].width;
        tallest = std::max(tallest, images_[i].height);
    }
    // Only 0 x 0 means no atlas; any other pair, even one with a zero side, is checked as an atlas
    // and then fails.
    const bool has_atlas = atlas_width_ != 0 || atlas_height_ != 0;
    if (has_atlas) {
        if (atlas_width_ <= 0 || atlas_height_ <= 0 || atlas_width_ > 0xFFFF ||
            atlas_height_ > 0xFFFF ||
            static_cast<int64_t>(atlas_width_) * atlas_height_ > clp::kMaxAtlasArea) {
            SetError(error, "atlas size out of range");
            return false;
        }
        // Images lie side by side in the atlas, so it must be as wide as all of them together:
        // images 100 and 60 wide need at least 160.
        if (total_width > atlas_width_ || tallest > atlas_height_) {
            SetError(error, "atlas too small for its images");
            return false;
        }
    }
    for (size_t j = 0; j < animations_.size(); ++j) {
        for (const ClpFrame& frame : animations_[j].frames) {
            if (frame.image_index < 0 || static_cast<size_t>(frame.image_index) >= images_.size()) {
                SetError(error, "animation " + std::to_string(j) + " names image " +
                                    std::to_string(frame.image_index) + ", which does not exist");
                return false;
            }
        }
    }
    return true;
}

bool ClpWriter::Serialize(std::vector<uint8_t>* out, std::string* error) const {
    // The bytes are built in a local vector and moved into *out only at the end, so a failed call
    // leaves *out as it was.
    if (!Validate(error)) return false;
    // The signature goes out without its terminator, giving the 12 bytes the reader compares.
    std::vector<uint8_t> bytes(clp::kSignature, clp::kSignature + clp::kSignatureSize);
    PutInt32(&bytes, static_cast<int32_t>(images_.size()));
    PutInt32(&bytes, static_cast<int32_t>(animations_.size()));
    // Validate has held both sides to 0xFFFF, so they cannot overlap: 1024 x 512 packs to
    // 0x04000200.
    PutInt32(&bytes, static_cast<int32_t>(static_cast<uint32_t>(atlas_width_) << 16 |
                                          static_cast<uint32_t>(atlas_height_)));
    PutInt32(&bytes, 0);  // reserved

    for (size_t i = 0; i < images_.size(); ++i) {
        const ClpImage& image = images_[i];
        PutInt32(&bytes, image.width);
        PutInt32(&bytes, image.height);
        PutInt32(&bytes, image.kind);
        // A JPEG record carries the deciphered length, then the enciphered length, then the
        // enciphered bytes; a raw record carries its width x height x 3 bytes directly.
        if (clp::KindIsJpeg(image.kind)) {
            std::vector<uint8_t> jpeg;
            if (!EncodeJpeg(image.bgr.data(), image.width, image.height, image.jpeg_quality,
                            &jpeg)) {
                SetError(error, "image " + std::to_string(i) + ": JPEG encoding failed");
                return false;
            }
            const std::vector<uint8_t> sealed = SealClpPayload(jpeg);
            PutInt32(&bytes, static_cast<int32_t>(jpeg.size()));
            PutInt32(&bytes, static_cast<int32_t>(sealed.size()));
            PutBytes(&bytes, sealed);
        } else {
            PutBytes(&bytes, image.bgr);
        }
        PutBytes(&bytes, image.mask);
    }

    // Each animation is its frame count followed by seven int32 fields per frame, in the order of
    // FrameRecord.
    for (const ClpAnimation& animation : animations_) {
        PutInt32(&bytes, static_cast<int32_t>(animation.frames.size()));
        for (const ClpFrame& frame : animation.frames) {
            PutInt32(&bytes, frame.x_offset);
            PutInt32(&bytes, frame.y_offset);
            PutInt32(&bytes, frame.image_index);
            PutInt32(&bytes, frame.colour_key);
            PutInt32(&bytes, frame.action);
            PutInt32(&bytes, frame.action_arg1);
            PutInt32(&bytes, frame.action_arg2);
        }
    }
    *out = std::move(bytes);
    return true;
}

bool ClpWriter::WriteFile(std::string_view path, std::string* error) const {
    std::vector<uint8_t> bytes;
    if (!Serialize(&bytes, error)) return false;
    if (!platform::WriteFileAtomically(path, bytes.data(), bytes.size())) {
        SetError(error, "cannot write " + std::string(path));
        return false;
    }
    return true;
}

// Forces baseline quantisation tables through jpeg_set_quality and keeps libjpeg's other defaults;
// jpeg_mem_dest allocates the output buffer, which is released with std::free on both the normal
// and the error path.
bool EncodeJpeg(const uint8_t* bgr, int width, int height, int quality,
                std::vector<uint8_t>* jpeg) {
    if (bgr == nullptr || width <= 0 || height <= 0) return false;
    jpeg_compress_struct info;
    JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpBack;
    errors.manager.output_message = DiscardMessage;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<JSAMPLE> rgb(static_cast<size_t>(width) * 3);
    JSAMPROW row = rgb.data();
    // Execution comes back here with a nonzero value when JumpBack fires inside any libjpeg call
    // below.
    if (setjmp(errors.jump_back)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t row_bytes = static_cast<size_t>(width) * 3;
    while (info.next_scanline < info.image_height) {
        const uint8_t* source = bgr + row_bytes * info.next_scanline;
        // Swaps the first and third byte of each pixel, turning blue-green-red into the
        // red-green-blue rows libjpeg is told to expect.
        for (size_t x = 0; x < row_bytes; x += 3) {
            rgb[x] = source[x + 2];
            rgb[x + 1] = source[x + 1];
            rgb[x + 2] = source[x];
        }
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg->assign(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return true;
}

std::vector<uint8_t> SealClpPayload(const std::vector<uint8_t>& plain) {
    // Whole blocks, the last one carrying the count of its valid bytes in its
    // eighth byte; the gap is zero so that the same input gives the same file.
    std::vector<uint8_t> padded(plain);
    padded.resize(DesCbcEncryptedLength(plain.size()), 0);
    // For a 21-byte stream the last padded byte holds 21 % 8 = 5.
    padded.back() = static_cast<uint8_t>(plain.size() % 8);
    std::vector<uint8_t> sealed(padded.size());
    DesCbcEncipherBlocks(padded.data(), padded.size(), sealed.data(),
                         reinterpret_cast<const uint8_t*>(clp::kPayloadKey), clp::kPayloadKeySize);
    return sealed;
}
