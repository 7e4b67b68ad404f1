// Small clp files that ask for much: JPEG streams of many needless scans, and
// counts of animations and frames far beyond what their bytes hold.

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "gfx/ClpReader.h"
#include "gfx/ClpWriter.h"
#include "gfx/OBitmap.h"
#include "gfx/OClip.h"

namespace {

using Bytes = std::vector<uint8_t>;

void AppendInt32(Bytes* bytes, int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Byte by byte: growing a vector by whole lists draws false bounds warnings
// from GCC's optimiser.
void Append(Bytes* bytes, std::initializer_list<uint8_t> list) {
    for (const uint8_t byte : list)
        bytes->push_back(byte);
}

void AppendMarker(Bytes* bytes, uint8_t marker, const Bytes& body) {
    const size_t length = body.size() + 2;
    bytes->insert(bytes->end(),
                  {0xFF, marker, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
    bytes->insert(bytes->end(), body.begin(), body.end());
}

// A progressive stream of a flat side x side image, written by hand: one DC
// scan over every component, then `ac_scans` scans of the first component's
// AC band that each say "all zero" in a few bytes, while the decoder still
// visits every block. Such files are tiny and slow.
Bytes NeedlessScans(int side, int components, int ac_scans) {
    Bytes jpeg = {0xFF, 0xD8};
    Bytes quantisation(65, 1);  // table 0, every step 1
    quantisation[0] = 0x00;
    AppendMarker(&jpeg, 0xDB, quantisation);
    Bytes frame = {8,
                   static_cast<uint8_t>(side >> 8),
                   static_cast<uint8_t>(side),
                   static_cast<uint8_t>(side >> 8),
                   static_cast<uint8_t>(side),
                   static_cast<uint8_t>(components)};
    for (int c = 1; c <= components; ++c)
        Append(&frame, {static_cast<uint8_t>(c), 0x11, 0});
    AppendMarker(&jpeg, 0xC2, frame);
    // One code, "0": DC difference 0, and an end-of-band run of 2^14 blocks.
    // Class and id, the code counts for the lengths 1 to 16, the one value.
    Bytes dc_table(18, 0);
    dc_table[1] = 1;
    AppendMarker(&jpeg, 0xC4, dc_table);
    Bytes ac_table = dc_table;
    ac_table[0] = 0x10;
    ac_table.back() = 0xE0;
    AppendMarker(&jpeg, 0xC4, ac_table);

    const size_t blocks = static_cast<size_t>((side + 7) / 8) * ((side + 7) / 8);
    Bytes dc_scan = {static_cast<uint8_t>(components)};
    for (int c = 1; c <= components; ++c)
        Append(&dc_scan, {static_cast<uint8_t>(c), 0x00});
    Append(&dc_scan, {0, 0, 0});
    AppendMarker(&jpeg, 0xDA, dc_scan);
    jpeg.insert(jpeg.end(), (blocks * components + 7) / 8, 0);  // one bit per block
    const size_t runs = (blocks + 16383) / 16384;
    for (int s = 0; s < ac_scans; ++s) {
        AppendMarker(&jpeg, 0xDA, {1, 1, 0x00, 1, 63, 0});
        jpeg.insert(jpeg.end(), (runs * 15 + 7) / 8, 0);  // code and 14 run bits
    }
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    return jpeg;
}

// A real progressive stream as the library writes it (the standard script).
Bytes Progressive(int width, int height, int components) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    Bytes row(static_cast<size_t>(width) * components);
    while (info.next_scanline < info.image_height) {
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<uint8_t>(i / components * 4 + info.next_scanline * 2);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    const Bytes jpeg(out, out + size);
    std::free(out);
    jpeg_destroy_compress(&info);
    return jpeg;
}

void AppendFileHeader(Bytes* file, int32_t image_count, int32_t clip_count) {
    file->insert(file->end(), clp::kSignature, clp::kSignature + clp::kSignatureSize);
    for (int32_t value : {image_count, clip_count, 0, 0})
        AppendInt32(file, value);
}

// A clp file of kind-10 records carrying the streams, with no descriptions.
Bytes ClpOfStreams(const std::vector<Bytes>& streams, int side) {
    Bytes file;
    AppendFileHeader(&file, static_cast<int32_t>(streams.size()), 0);
    for (const Bytes& stream : streams) {
        for (int32_t value : {side, side, 10, static_cast<int32_t>(stream.size())})
            AppendInt32(&file, value);
        const Bytes sealed = SealClpPayload(stream);
        AppendInt32(&file, static_cast<int32_t>(sealed.size()));
        file.insert(file.end(), sealed.begin(), sealed.end());
    }
    return file;
}

bool Load(OClip* clip, const Bytes& bytes) {
    return LoadClpFromMemory(clip, bytes.data(), bytes.size());
}

TEST(ClpHostile, ProgressiveStreamsOfTheStandardScriptLoad) {
    for (int components : {1, 3}) {
        SCOPED_TRACE(components);
        OClip clip;
        ASSERT_TRUE(Load(&clip, ClpOfStreams({Progressive(64, 40, components)}, 64)));
        ASSERT_EQ(1u, clip.frames.size());
        const OBitmap& image = *clip.frames[0];
        EXPECT_EQ(64, image.Width());
        EXPECT_EQ(40, image.Height());
        // Row 10, column 8: every sample near 8 * 4 + 10 * 2.
        const uint32_t pixel = image.GetPixel(8, 10);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(52, static_cast<int>(pixel >> shift & 0xFF), 4) << shift;
    }
}

TEST(ClpHostile, StreamsOfNeedlessScansAreRefused) {
    OBitmap target(8, 8);
    // Up to the scan limit a small stream of them still decodes.
    const Bytes at_limit = NeedlessScans(64, 1, clp::kMaxJpegScans - 1);
    EXPECT_TRUE(DecodeJpeg(&target, at_limit.data(), at_limit.size(), nullptr));
    const Bytes over_limit = NeedlessScans(64, 1, clp::kMaxJpegScans);
    EXPECT_FALSE(DecodeJpeg(&target, over_limit.data(), over_limit.size(), nullptr));

    // 990 scans of the largest image, 100 KB that took seconds to refuse.
    OClip clip;
    EXPECT_FALSE(Load(&clip, ClpOfStreams({NeedlessScans(4096, 3, 989)}, 4096)));
}

TEST(ClpHostile, DecodingWorkIsBoundedPerFile) {
    // 21 visits of each block: within the limit for one stream of the largest
    // size, not for two in one file.
    const Bytes stream = NeedlessScans(4096, 1, 20);
    OClip clip;
    EXPECT_TRUE(Load(&clip, ClpOfStreams({stream}, 4096)));
    EXPECT_FALSE(Load(&clip, ClpOfStreams({stream, stream}, 4096)));

    // The work is drawn from the budget the caller passes: about one visit
    // of each of the 128 x 128 blocks per scan.
    const Bytes small = NeedlessScans(1024, 1, 20);
    OBitmap target(8, 8);
    const int64_t blocks = int64_t{128} * 128;
    int64_t work_left = 100 * blocks;
    EXPECT_TRUE(DecodeJpeg(&target, small.data(), small.size(), nullptr, &work_left));
    EXPECT_NEAR(21 * blocks, 100 * blocks - work_left, blocks / 4);
    work_left = 10 * blocks;
    EXPECT_FALSE(DecodeJpeg(&target, small.data(), small.size(), nullptr, &work_left));
}

// A file of one 1 x 1 raw image and `clip_count` descriptions as given.
Bytes ClpOfDescriptions(int32_t clip_count, const std::vector<int32_t>& frame_counts,
                        size_t frames_present) {
    Bytes file;
    AppendFileHeader(&file, 1, clip_count);
    for (int32_t value : {1, 1, 0})
        AppendInt32(&file, value);
    file.insert(file.end(), {0x10, 0x20, 0x30});
    for (int32_t frame_count : frame_counts) {
        AppendInt32(&file, frame_count);
        const size_t present = std::min(frames_present, static_cast<size_t>(frame_count));
        for (size_t k = 0; k < present; ++k) {
            for (int32_t value : {0, 0, 0, 0x1000000, 0, 0, 0})
                AppendInt32(&file, value);
        }
    }
    return file;
}

TEST(ClpHostile, CountsAreCheckedBeforeAnythingIsMade) {
    struct Case {
        const char* name;
        Bytes file;
        size_t children_made;
    };
    const Case cases[] = {
        // Two million empty animations in 8 MB used to take 2 GB.
        {"two million animations", ClpOfDescriptions(2000000, std::vector<int32_t>(2000000, 0), 0),
         0},
        {"more animations than the limit", ClpOfDescriptions(clp::kMaxClips + 1, {}, 0), 0},
        {"more animations than the bytes hold", ClpOfDescriptions(500, {1, 1}, 1), 0},
        {"a million frames in a few bytes", ClpOfDescriptions(2, {1, 1000000}, 1), 1},
        {"a negative frame count", ClpOfDescriptions(2, {1, -1}, 1), 1},
        {"more frames than the limit", ClpOfDescriptions(2, {1, clp::kMaxFrames}, 1000000), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OClip clip;
        EXPECT_FALSE(Load(&clip, c.file));
        EXPECT_EQ(c.children_made, clip.children.size());
    }

    // The limits themselves are allowed.
    OClip clip;
    EXPECT_TRUE(Load(&clip, ClpOfDescriptions(2, {1, clp::kMaxFrames - 1}, 1000000)));
    EXPECT_EQ(static_cast<size_t>(clp::kMaxFrames - 1), clip.children[1]->frames.size());
    EXPECT_TRUE(
        Load(&clip, ClpOfDescriptions(clp::kMaxClips, std::vector<int32_t>(clp::kMaxClips, 1), 1)));
    EXPECT_EQ(static_cast<size_t>(clp::kMaxClips), clip.children.size());
}

}  // namespace
