/*
 * Converts between RgbaImage and PNG bytes with libpng's simplified png_image API, and joins that
 * to whole-file reading and writing. Each libpng failure is reported through description.message,
 * which is copied into the optional error string before the description is freed. The decoded
 * image is assigned only after every step has succeeded.
 */
#include "platform/PngFile.h"

#include <png.h>

#include "platform/Files.h"

namespace platform {

namespace {

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

// The simplified API needs a zeroed structure with its version set; 8-bit RGBA matches RgbaImage's
// layout of four bytes per pixel.
png_image RgbaDescription(int width, int height) {
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    description.width = static_cast<png_uint_32>(width);
    description.height = static_cast<png_uint_32>(height);
    description.format = PNG_FORMAT_RGBA;
    return description;
}

}  // namespace

bool EncodePng(const RgbaImage& image, std::vector<uint8_t>* png, std::string* error) {
    if (image.width <= 0 || image.height <= 0) {
        SetError(error, "empty image");
        return false;
    }
    // Example: a 3 by 2 image needs exactly 24 bytes; a buffer of any other size is refused before
    // libpng sees it.
    const size_t expected = static_cast<size_t>(image.width) * image.height * 4;
    if (image.pixels.size() != expected) {
        SetError(error, "pixel buffer does not match the image size");
        return false;
    }
    png_image description = RgbaDescription(image.width, image.height);
    // Row stride 0 in both calls means rows of width * 4 bytes with no padding, as RgbaImage
    // stores them.
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (!png_image_write_to_memory(&description, nullptr, &size, 0, image.pixels.data(), 0,
                                   nullptr)) {
        SetError(error, description.message);
        png_image_free(&description);
        return false;
    }
    // The buffer takes the measured size and is trimmed afterwards to the size the second call
    // reports writing.
    png->resize(size);
    if (!png_image_write_to_memory(&description, png->data(), &size, 0, image.pixels.data(), 0,
                                   nullptr)) {
        SetError(error, description.message);
        png_image_free(&description);
        return false;
    }
    png->resize(size);
    return true;
}

bool WritePng(std::string_view path, const RgbaImage& image, std::string* error) {
    std::vector<uint8_t> png;
    if (!EncodePng(image, &png, error)) return false;
    if (!WriteFileAtomically(path, png.data(), png.size())) {
        SetError(error, "cannot write " + std::string(path));
        return false;
    }
    return true;
}

bool DecodePng(const uint8_t* data, size_t size, RgbaImage* image, std::string* error) {
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&description, data, size)) {
        SetError(error, description.message);
        png_image_free(&description);
        return false;
    }
    // The side limit is checked on the header alone, before any pixel memory exists; at 16384 by
    // 16384 the RGBA buffer is at most 1 GiB.
    if (description.width == 0 || description.height == 0 || description.width > kMaxPngSide ||
        description.height > kMaxPngSide) {
        SetError(error, "image size out of range");
        png_image_free(&description);
        return false;
    }
    // Setting the format after the header is read asks libpng to convert whatever the file holds
    // into 8-bit RGBA, and PNG_IMAGE_SIZE then sizes the buffer for that format.
    description.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(description));
    if (!png_image_finish_read(&description, nullptr, pixels.data(), 0, nullptr)) {
        SetError(error, description.message);
        png_image_free(&description);
        return false;
    }
    image->width = static_cast<int>(description.width);
    image->height = static_cast<int>(description.height);
    image->pixels = std::move(pixels);
    return true;
}

bool ReadPng(std::string_view path, RgbaImage* image, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes)) {
        SetError(error, "cannot read " + std::string(path));
        return false;
    }
    return DecodePng(bytes.data(), bytes.size(), image, error);
}

}  // namespace platform
