// gvtool's clp commands: list a clp file's structure, and turn its frames into
// PNG pictures.

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "gfx/ClpReader.h"
#include "gfx/OBitmap.h"
#include "gfx/OClip.h"
#include "platform/Files.h"
#include "platform/PngFile.h"
#include "tools/gvtool/Command.h"

namespace {

// The header facts the loaded clip does not keep (kinds, image indices).
struct ClpListing {
    // Kept as read, including the image and clip counts used to size the loops below.
    clp::FileHeader header;
    // Only the headers are kept; each image body is read only to move the cursor to the next
    // section.
    std::vector<clp::ImageHeader> images;
    // One entry per clip, in file order, each holding that clip's frame records.
    std::vector<std::vector<clp::FrameRecord>> animations;
};

// Walks the file's sections; on failure says where it broke.
bool ParseListing(const std::vector<uint8_t>& bytes, ClpListing* listing, std::string* reason) {
    // The cursor walks the sections strictly in order: file header, image headers each followed by
    // their bodies, then each clip's count and frame records.
    clp::Cursor cursor(bytes.data(), bytes.size());
    if (!cursor.ReadFileHeader(&listing->header)) {
        *reason =
            "bad header (short, wrong signature, or more images or animations than "
            "the file can hold)";
        return false;
    }
    for (int i = 0; i < listing->header.image_count; ++i) {
        clp::ImageHeader image;
        if (!cursor.ReadImageHeader(&image)) {
            *reason = "image " + std::to_string(i) + ": bad or missing header";
            return false;
        }
        clp::ImageBody body;
        if (!cursor.ReadImageBody(image, &body)) {
            *reason = "image " + std::to_string(i) + ": data cut short";
            return false;
        }
        listing->images.push_back(image);
    }
    for (int j = 0; j < listing->header.clip_count; ++j) {
        int32_t frame_count = 0;
        if (!cursor.ReadFrameCount(&frame_count)) {
            *reason = "animation " + std::to_string(j) +
                      ": frame count missing, negative or more than the file can hold";
            return false;
        }
        // The entry is added before its frames are read, so a clip with zero frames is still
        // listed.
        std::vector<clp::FrameRecord>& frames = listing->animations.emplace_back();
        for (int k = 0; k < frame_count; ++k) {
            clp::FrameRecord frame;
            if (!cursor.ReadFrameRecord(&frame)) {
                *reason = "animation " + std::to_string(j) + ": frame " + std::to_string(k) +
                          " cut short";
                return false;
            }
            frames.push_back(frame);
        }
    }
    return true;
}

// Reads, parses and loads through the game's own reader.
bool OpenClp(const std::string& path, OClip* clip, ClpListing* listing) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!platform::ReadWholeFile(path, &bytes, platform::kMaxReadSize, &error)) {
        Fail("%s: cannot read the file: %s", path.c_str(), error.c_str());
        return false;
    }
    std::string reason;
    // The listing parse runs first because it can name where the file breaks, while the game's
    // loader only answers yes or no.
    if (!ParseListing(bytes, listing, &reason)) {
        Fail("%s: %s", path.c_str(), reason.c_str());
        return false;
    }
    // A file can pass the structural parse and still fail here, because the loader also checks
    // image indices and image data.
    if (!LoadClpFromMemory(clip, bytes.data(), bytes.size())) {
        Fail(
            "%s: the game cannot load it (bad image index, image data, or a JPEG stream "
            "that asks too much work)",
            path.c_str());
        return false;
    }
    return true;
}

// A negative key is printed in decimal, such as -1, and any other key as at least six hex digits,
// such as 0x00FF00. Sixteen characters fit the longest form of either.
std::string KeyText(int32_t key) {
    char text[16];
    if (key < 0) {
        std::snprintf(text, sizeof text, "%" PRId32, key);
    } else {
        std::snprintf(text, sizeof text, "0x%06" PRIX32, key);
    }
    return text;
}

// Prints one line for the header, one per image and one per clip, followed by that clip's frames,
// all in file order.
int ClpInfo(const std::vector<std::string>& args) {
    if (args.size() != 1) return Fail("usage: gvtool clp-info FILE");
    OClip clip;
    ClpListing listing;
    if (!OpenClp(args[0], &clip, &listing)) return 1;

    const clp::FileHeader& header = listing.header;
    std::printf("images %d clips %d atlas %dx%d\n", header.image_count, header.clip_count,
                header.AtlasWidth(), header.AtlasHeight());
    for (size_t i = 0; i < listing.images.size(); ++i) {
        const clp::ImageHeader& image = listing.images[i];
        std::printf("image %zu %dx%d kind %d\n", i, image.width, image.height, image.kind);
    }
    for (size_t j = 0; j < listing.animations.size(); ++j) {
        const std::vector<clp::FrameRecord>& frames = listing.animations[j];
        std::printf("clip %zu frames %zu\n", j, frames.size());
        for (size_t k = 0; k < frames.size(); ++k) {
            const clp::FrameRecord& frame = frames[k];
            std::printf("frame %zu image %d offset %d,%d key %s action %d,%d,%d\n", k,
                        frame.image_index, frame.x_offset, frame.y_offset,
                        KeyText(frame.colour_key).c_str(), frame.action, frame.action_arg1,
                        frame.action_arg2);
        }
    }
    return 0;
}

bool ParseIndex(const std::string& text, int* value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, *value);
    // Accepts only a whole non-negative decimal: "3x", "" and "-1" fail, and so does any value too
    // large for int.
    return result.ec == std::errc() && result.ptr == end && *value >= 0;
}

// The frame as RGBA: alpha from the mask where there is one, else 0 on the
// colour key and opaque elsewhere.
platform::RgbaImage FrameToRgba(const OBitmap& frame) {
    platform::RgbaImage image;
    image.width = frame.Width();
    image.height = frame.Height();
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    const uint8_t* mask = frame.Mask();
    uint8_t* out = image.pixels.data();
    for (int row = 0; row < image.height; ++row) {
        // The mask keeps its rows bottom-up, like the pixels.
        const uint8_t* mask_row =
            mask ? mask + static_cast<size_t>(image.height - 1 - row) * image.width : nullptr;
        for (int col = 0; col < image.width; ++col, out += 4) {
            const uint32_t colour = frame.GetPixel(col, row);
            // GetPixel's colour is read as 0xRRGGBB.
            out[0] = static_cast<uint8_t>(colour >> 16);
            out[1] = static_cast<uint8_t>(colour >> 8);
            out[2] = static_cast<uint8_t>(colour);
            if (mask_row) {
                // A mask byte of 0 gives full opacity and 255 gives full transparency; the mask
                // row is taken from the bottom, so with height 3, row 0 reads mask row 2.
                out[3] = static_cast<uint8_t>(255 - mask_row[col]);
            } else {
                // Without a mask, transparency is all or nothing by exact colour match.
                out[3] = colour == frame.colour_key ? 0 : 255;
            }
        }
    }
    return image;
}

int ClpPng(const std::vector<std::string>& args) {
    if (args.size() != 2 && args.size() != 4) {
        return Fail("usage: gvtool clp-png FILE OUT.png [CHILD FRAME]");
    }
    // CHILD and FRAME default to 0 when only two arguments are given.
    int child = 0;
    int frame = 0;
    if (args.size() == 4 && (!ParseIndex(args[2], &child) || !ParseIndex(args[3], &frame))) {
        return Fail("CHILD and FRAME must be numbers from 0 up");
    }
    OClip clip;
    ClpListing listing;
    if (!OpenClp(args[0], &clip, &listing)) return 1;

    const OClip* animation = &clip;
    // A clip without children is treated as a single animation numbered 0.
    if (!clip.HasChildren() && child != 0) {
        return Fail("%s has one animation; there is no animation %d", args[0].c_str(), child);
    }
    if (clip.HasChildren()) {
        if (static_cast<size_t>(child) >= clip.children.size()) {
            return Fail("%s has %zu animations; there is no animation %d", args[0].c_str(),
                        clip.children.size(), child);
        }
        animation = clip.children[static_cast<size_t>(child)];
    }
    if (static_cast<size_t>(frame) >= animation->frames.size()) {
        return Fail("%s: the animation has %zu frames; there is no frame %d", args[0].c_str(),
                    animation->frames.size(), frame);
    }
    std::string error;
    if (!platform::WritePng(args[1], FrameToRgba(*animation->frames[static_cast<size_t>(frame)]),
                            &error)) {
        return Fail("%s: %s", args[1].c_str(), error.c_str());
    }
    return 0;
}

// Gap in pixels around and between frames on the sheet.
constexpr int kSheetGap = 4;
// The checker squares are 8 pixels on a side.
constexpr int kCheckerSquare = 8;
// 67,108,864 pixels, which is 256 MiB of RGBA.
constexpr int64_t kMaxSheetArea = 8192 * 8192;

uint8_t CheckerShade(int x, int y) {
    // Squares alternate between two greys; pixel (9, 0) lies in square (1, 0), so it gets 0xCC.
    return ((x / kCheckerSquare + y / kCheckerSquare) % 2) ? 0xCC : 0xFF;
}

// Lays a frame over the checkerboard at (left, top), blending by its alpha.
void PlaceFrame(const platform::RgbaImage& frame, int left, int top, platform::RgbaImage* sheet) {
    // Nothing is bounds-checked here: the frame must fit inside the sheet at (left, top). Sheet
    // alpha stays 255.
    for (int row = 0; row < frame.height; ++row) {
        for (int col = 0; col < frame.width; ++col) {
            const uint8_t* in = &frame.pixels[(static_cast<size_t>(row) * frame.width + col) * 4];
            uint8_t* out =
                &sheet->pixels[(static_cast<size_t>(top + row) * sheet->width + left + col) * 4];
            for (int channel = 0; channel < 3; ++channel) {
                // With alpha 128, frame 255 over sheet 204 gives (32640 + 25908) / 255 = 229 after
                // integer division.
                out[channel] = static_cast<uint8_t>(
                    (in[channel] * in[3] + out[channel] * (255 - in[3])) / 255);
            }
        }
    }
}

int ClpSheet(const std::vector<std::string>& args) {
    if (args.size() != 2) return Fail("usage: gvtool clp-sheet FILE OUT.png");
    OClip clip;
    ClpListing listing;
    if (!OpenClp(args[0], &clip, &listing)) return 1;

    // Each child clip becomes one row of the sheet; a clip without children is one row on its own.
    std::vector<const OClip*> rows;
    if (clip.HasChildren()) {
        rows.assign(clip.children.begin(), clip.children.end());
    } else {
        rows.push_back(&clip);
    }
    // The sizes are int64 so the area check below cannot overflow before the sheet is built. Two
    // frames of 10x20 and 30x15 in one row give a width of 4+14+34 = 52 and a height of 4+20+4 =
    // 28.
    int64_t width = 0;
    int64_t height = kSheetGap;
    for (const OClip* row : rows) {
        int64_t row_width = kSheetGap;
        int row_height = 0;
        for (const OBitmap* frame : row->frames) {
            row_width += frame->Width() + kSheetGap;
            row_height = std::max(row_height, frame->Height());
        }
        width = std::max(width, row_width);
        height += row_height + kSheetGap;
    }
    // The width stays at the gap only when no row has a frame.
    if (width <= kSheetGap) return Fail("%s: no frames to show", args[0].c_str());
    if (width * height > kMaxSheetArea)
        return Fail("%s: the sheet would be too large", args[0].c_str());

    platform::RgbaImage sheet;
    sheet.width = static_cast<int>(width);
    sheet.height = static_cast<int>(height);
    sheet.pixels.resize(static_cast<size_t>(width * height) * 4);
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            uint8_t* out = &sheet.pixels[(static_cast<size_t>(y) * sheet.width + x) * 4];
            out[0] = out[1] = out[2] = CheckerShade(x, y);
            out[3] = 255;
        }
    }
    // This pass must repeat the size pass's arithmetic exactly, or frames would fall outside the
    // sheet.
    int top = kSheetGap;
    for (const OClip* row : rows) {
        int left = kSheetGap;
        int row_height = 0;
        for (const OBitmap* frame : row->frames) {
            PlaceFrame(FrameToRgba(*frame), left, top, &sheet);
            left += frame->Width() + kSheetGap;
            row_height = std::max(row_height, frame->Height());
        }
        top += row_height + kSheetGap;
    }
    std::string error;
    if (!platform::WritePng(args[1], sheet, &error)) {
        return Fail("%s: %s", args[1].c_str(), error.c_str());
    }
    return 0;
}

// These objects are built during static initialization, which registers the commands before main
// dispatches.
const GvCommandRegistration kClpInfo({"clp-info", "FILE", ClpInfo});
const GvCommandRegistration kClpPng({"clp-png", "FILE OUT.png [CHILD FRAME]", ClpPng});
const GvCommandRegistration kClpSheet({"clp-sheet", "FILE OUT.png", ClpSheet});

}  // namespace
