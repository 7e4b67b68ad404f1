/*
 * Exercises the CLP reader and writer by building files in memory with ClpWriter, sometimes
 * patching single little-endian words at fixed offsets, and loading them into an OClip through
 * LoadClpFromMemory. The helper images make each pixel's value encode its position, so row order,
 * frame offsets and atlas placement can be read straight back from the loaded bitmaps. The load
 * tests cover how animation descriptions become frames or child clips, colour-key rules, shared
 * pixel stores, masks, JPEG payloads and the atlas. They also cover refusal of malformed,
 * oversized or truncated input. The writer tests check that refused input yields a reason and
 * leaves the output vector untouched, and that output repeats byte for byte.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/ClpReader.h"
#include "gfx/ClpWriter.h"
#include "gfx/OBitmap.h"
#include "gfx/OClip.h"

namespace {

// The first image record starts right after the file header. The patches below find its width
// here, its height at +4, its kind at +8, and its JPEG lengths just past clp::kImageHeaderSize.
constexpr size_t kFirstImageHeader = clp::kFileHeaderSize;

// Lowest byte first, so 0x102030 gives {0x30, 0x20, 0x10}: blue, green, red, the order
// ClpImage::bgr stores.
std::vector<uint8_t> ColourBytes(uint32_t colour) {
    return {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
            static_cast<uint8_t>(colour >> 16)};
}

// An image whose pixel (col, row) is `base` + row * 0x100 + col, so that a
// flipped or shifted row shows.
ClpImage PatternImage(int width, int height, uint32_t base, int32_t kind = kClpRaw) {
    ClpImage image;
    image.width = width;
    image.height = height;
    image.kind = kind;
    // Rows are appended top-down, which is the order the file keeps and the opposite of the loaded
    // bitmap's store.
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const std::vector<uint8_t> bgr = ColourBytes(base + row * 0x100 + col);
            image.bgr.insert(image.bgr.end(), bgr.begin(), bgr.end());
            // Only kinds with a mask get a plane, since the writer refuses a mask on a raw kind.
            // Each byte is row * 16 + col, so a reversed mask row shows as well.
            if (clp::KindHasMask(kind)) image.mask.push_back(static_cast<uint8_t>(row * 16 + col));
        }
    }
    return image;
}

// EXPECT rather than ASSERT, so a refusal is reported with its reason while the caller still gets
// a vector, which then fails to load.
std::vector<uint8_t> Serialize(const ClpWriter& writer) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(writer.Serialize(&bytes, &error)) << error;
    return bytes;
}

bool Load(OClip* clip, const std::vector<uint8_t>& bytes) {
    return LoadClpFromMemory(clip, bytes.data(), bytes.size());
}

// Writes the value little-endian over four existing bytes. offset + 4 must lie within the vector.
void PutInt32(std::vector<uint8_t>* bytes, size_t offset, int32_t value) {
    for (int i = 0; i < 4; ++i)
        (*bytes)[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Grows the vector by four bytes and fills them through PutInt32, so words can be appended to
// build records by hand.
void AppendInt32(std::vector<uint8_t>* bytes, int32_t value) {
    bytes->resize(bytes->size() + 4);
    PutInt32(bytes, bytes->size() - 4, value);
}

// The default key 0x1000000 is above 24 bits, so the loader keys the frame on its image's top-left
// pixel (see FrameColourKeys).
ClpFrame Frame(int image, int x = 0, int y = 0, int32_t key = 0x1000000, int action = 0,
               int arg1 = 0, int arg2 = 0) {
    return ClpFrame{x, y, image, key, action, arg1, arg2};
}

// A small file using every section: raw, masked raw, JPEG with mask, two
// animations, one image shared by two frames.
std::vector<uint8_t> MixedFile() {
    ClpWriter writer;
    writer.AddImage(PatternImage(3, 2, 0x102030));
    writer.AddImage(PatternImage(2, 3, 0x405060, kClpRawMask));
    writer.AddImage(PatternImage(8, 8, 0x808080, kClpJpegMask));
    // Image 0 is named by frames in both animations. The magenta key and kActionStop on the first
    // frame are read back after the cut test, to show the whole file still loads.
    writer.AddAnimation().frames = {Frame(0, 1, 2, 0xFF00FF, kActionStop), Frame(1)};
    writer.AddAnimation().frames = {Frame(2, 0, 0, -1), Frame(0, 5, 5)};
    return Serialize(writer);
}

// With no animation description, each image becomes one frame of the clip, with no offsets, no
// action and its top-left pixel as key.
TEST(ClpLoad, FileWithoutDescriptionsMakesOneFrameAnImageKeyedOnTopLeft) {
    ClpWriter writer;
    writer.AddImage(PatternImage(3, 2, 0x112233));
    writer.AddImage(PatternImage(4, 5, 0x445566));
    writer.AddImage(PatternImage(1, 1, 0x778899));
    OClip clip;
    ASSERT_TRUE(Load(&clip, Serialize(writer)));

    EXPECT_FALSE(clip.HasChildren());
    ASSERT_EQ(clip.frames.size(), 3u);
    EXPECT_EQ(clip.frame_count, 3);
    // 4 by 5 is the size of the second image, the widest and tallest of the three.
    EXPECT_EQ(clip.width, 4);
    EXPECT_EQ(clip.height, 5);
    const uint32_t bases[] = {0x112233, 0x445566, 0x778899};
    for (int i = 0; i < 3; ++i) {
        const OBitmap* frame = clip.frames[i];
        // With no description the key is the top-left pixel, which PatternImage sets to the base
        // colour.
        EXPECT_EQ(frame->colour_key, bases[i]) << i;
        EXPECT_EQ(frame->x_offset, 0);
        EXPECT_EQ(frame->y_offset, 0);
        EXPECT_EQ(frame->action, 0);
        EXPECT_FALSE(frame->HasMask());
    }
    // File rows run top-down into the bottom-up store.
    const OBitmap* second = clip.frames[1];
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 4; ++col) {
            // GetPixel takes top-down coordinates. For example, (3, 4) must read 0x445566 + 0x403,
            // which only holds if the file's rows were flipped into the store.
            EXPECT_EQ(second->GetPixel(col, row), 0x445566u + row * 0x100 + col)
                << col << "," << row;
        }
    }
}

// A single description is applied to the clip itself rather than a child. The frames follow the
// description's order, not the image order, so frame 0 shows image 1.
TEST(ClpLoad, OneDescriptionFillsTheClipItself) {
    ClpWriter writer;
    writer.AddImage(PatternImage(2, 2, 0x000010));
    writer.AddImage(PatternImage(2, 2, 0x000020));
    writer.AddAnimation().frames = {Frame(1, 3, 4, 0x000020, kActionJump, 0, -1),
                                    Frame(0, -7, 8, 0x1000000, kActionNotify, 11, 12)};
    OClip clip;
    ASSERT_TRUE(Load(&clip, Serialize(writer)));

    EXPECT_FALSE(clip.HasChildren());
    ASSERT_EQ(clip.frames.size(), 2u);
    const OBitmap* first = clip.frames[0];
    // Frame 0 names image 1, whose base is 0x20.
    EXPECT_EQ(first->GetPixel(0, 0), 0x000020u);
    EXPECT_EQ(first->x_offset, 3);
    EXPECT_EQ(first->y_offset, 4);
    EXPECT_EQ(first->action, kActionJump);
    EXPECT_EQ(first->action_arg1, 0);
    EXPECT_EQ(first->action_arg2, -1);
    const OBitmap* second = clip.frames[1];
    EXPECT_EQ(second->GetPixel(0, 0), 0x000010u);
    EXPECT_EQ(second->x_offset, -7);
    EXPECT_EQ(second->y_offset, 8);
    EXPECT_EQ(second->action, kActionNotify);
    EXPECT_EQ(second->action_arg1, 11);
    EXPECT_EQ(second->action_arg2, 12);
}

// With two descriptions the clip holds no frames of its own: each description becomes a child clip
// whose parent points back to the clip.
TEST(ClpLoad, TwoDescriptionsMakeTwoChildClips) {
    ClpWriter writer;
    writer.AddImage(PatternImage(2, 2, 0x000010));
    writer.AddImage(PatternImage(3, 3, 0x000020));
    writer.AddImage(PatternImage(4, 1, 0x000030));
    writer.AddAnimation().frames = {Frame(0), Frame(1)};
    writer.AddAnimation().frames = {Frame(2, 0, 0, 0x1000000, kActionJumpAndStop, 1, 0)};
    OClip clip;
    ASSERT_TRUE(Load(&clip, Serialize(writer)));

    EXPECT_TRUE(clip.frames.empty());
    ASSERT_EQ(clip.children.size(), 2u);
    EXPECT_EQ(clip.child_count, 2);
    ASSERT_EQ(clip.children[0]->frames.size(), 2u);
    ASSERT_EQ(clip.children[1]->frames.size(), 1u);
    EXPECT_EQ(clip.children[0]->parent, &clip);
    EXPECT_EQ(clip.children[0]->frames[1]->GetPixel(0, 0), 0x000020u);
    const OBitmap* last = clip.children[1]->frames[0];
    EXPECT_EQ(last->GetPixel(0, 0), 0x000030u);
    EXPECT_EQ(last->action, kActionJumpAndStop);
    EXPECT_EQ(last->action_arg1, 1);
}

// 1000 images load. A header count of 1001 is refused even when the extra record is actually
// present, and the writer refuses 1001 too, naming the limit in its error.
TEST(ClpLoad, ImageLimitIsAThousand) {
    ClpWriter writer;
    for (int i = 0; i < 1000; ++i)
        writer.AddImage(PatternImage(1, 1, i));
    std::vector<uint8_t> bytes = Serialize(writer);
    OClip clip;
    ASSERT_TRUE(Load(&clip, bytes));
    EXPECT_EQ(clip.frames.size(), 1000u);

    // One more record, and the count says so: refused from the header alone.
    PutInt32(&bytes, 12, 1001);
    for (int32_t value : {1, 1, 0})
        AppendInt32(&bytes, value);
    bytes.insert(bytes.end(), {1, 2, 3});
    EXPECT_FALSE(Load(&clip, bytes));
    // A refused load still leaves the clip emptied.
    EXPECT_TRUE(clip.frames.empty());

    ClpWriter too_many;
    for (int i = 0; i < 1001; ++i)
        too_many.AddImage(PatternImage(1, 1, i));
    std::vector<uint8_t> refused;
    std::string error;
    EXPECT_FALSE(too_many.Serialize(&refused, &error));
    EXPECT_NE(error.find("1000"), std::string::npos) << error;
}

// Stored keys up to 0xFFFFFF are used as they stand. 0x1000000 and -1 both select the top-left
// pixel, here 0x00ABCD. Any other negative value is kept as its unsigned bit pattern, so -2
// becomes 0xFFFFFFFE.
TEST(ClpLoad, FrameColourKeys) {
    struct Case {
        int32_t stored;
        uint32_t expected;
    };
    const uint32_t top_left = 0x00ABCD;
    const Case cases[] = {
        {0xFF00FF, 0xFF00FF},   // magenta
        {0, 0},                 // black is a key like any other
        {0xFFFFFF, 0xFFFFFF},   // the largest explicit key
        {0x1000000, top_left},  // above 24 bits: the top-left pixel
        {-1, top_left},         // -1 also picks the top-left pixel
        {-2, 0xFFFFFFFE},       // other negatives match no pixel
    };
    for (const Case& c : cases) {
        ClpWriter writer;
        writer.AddImage(PatternImage(2, 2, top_left));
        writer.AddAnimation().frames = {Frame(0, 0, 0, c.stored)};
        OClip clip;
        ASSERT_TRUE(Load(&clip, Serialize(writer)));
        ASSERT_EQ(clip.frames.size(), 1u);
        EXPECT_EQ(clip.frames[0]->colour_key, c.expected) << std::hex << c.stored;
    }
}

// Two frames naming one image get separate OBitmap objects over the same data store. A pixel
// written through one is seen through the other, and the mask is shared as well.
TEST(ClpLoad, FramesNamingOneImageShareItsStore) {
    ClpWriter writer;
    writer.AddImage(PatternImage(3, 3, 0x100000, kClpRawMask));
    writer.AddAnimation().frames = {Frame(0, 1, 1, 0xFF00FF, kActionAdvance),
                                    Frame(0, 9, 9, 0x1000000, kActionStop)};
    OClip clip;
    ASSERT_TRUE(Load(&clip, Serialize(writer)));
    ASSERT_EQ(clip.frames.size(), 2u);
    OBitmap* first = clip.frames[0];
    OBitmap* second = clip.frames[1];
    EXPECT_NE(first, second);
    EXPECT_EQ(first->data, second->data);

    first->SetPixel(1, 1, 0x123456);
    EXPECT_EQ(second->GetPixel(1, 1), 0x123456u);
    EXPECT_EQ(first->Mask(), second->Mask());
    // Offsets, key and action stay each frame's own.
    EXPECT_EQ(first->x_offset, 1);
    EXPECT_EQ(second->x_offset, 9);
    EXPECT_EQ(first->colour_key, 0xFF00FFu);
    // The second frame's key 0x1000000 resolves to the image's top-left pixel, 0x100000.
    EXPECT_EQ(second->colour_key, 0x100000u);
    EXPECT_EQ(first->action, kActionAdvance);
    EXPECT_EQ(second->action, kActionStop);
}

// Only image 1 is named by a frame. The other two are not kept, so the kept store has no extra
// holders (extra_refs is 0).
TEST(ClpLoad, UnusedImagesAreDropped) {
    ClpWriter writer;
    writer.AddImage(PatternImage(2, 2, 0x000010));
    writer.AddImage(PatternImage(2, 2, 0x000020));
    writer.AddImage(PatternImage(2, 2, 0x000030));
    writer.AddAnimation().frames = {Frame(1)};
    OClip clip;
    ASSERT_TRUE(Load(&clip, Serialize(writer)));
    ASSERT_EQ(clip.frames.size(), 1u);
    EXPECT_EQ(clip.frames[0]->GetPixel(0, 0), 0x000020u);
    EXPECT_EQ(clip.frames[0]->data->extra_refs, 0);  // nobody else holds it
}

// A 3 by 2 mask is stored bottom-up with spare bytes after it. File row 1 {16, 17, 18} comes
// first, then row 0 {0, 1, 2}, then four padding bytes of 255: 3 * 2 + 3 + 1 = 10 bytes.
TEST(ClpLoad, MaskRowsAreStoredBottomUpWithSpareBytes) {
    ClpWriter writer;
    writer.AddImage(PatternImage(3, 2, 0, kClpRawMask));  // mask byte = row * 16 + col
    OClip clip;
    ASSERT_TRUE(Load(&clip, Serialize(writer)));
    const OBitmap* frame = clip.frames[0];
    ASSERT_TRUE(frame->HasMask());
    ASSERT_EQ(frame->data->mask.size(), 3u * 2 + 3 + 1);
    const std::vector<uint8_t> expected = {16, 17, 18, 0, 1, 2, 255, 255, 255, 255};
    EXPECT_EQ(frame->data->mask, expected);
}

TEST(ClpLoad, EveryMaskKindCarriesAPlane) {
    // These three kinds are the ones the reader is expected to give a mask plane.
    for (int32_t kind : {4, 5, 6}) {
        ClpWriter writer;
        writer.AddImage(PatternImage(2, 2, 0x010203, kind));
        OClip clip;
        ASSERT_TRUE(Load(&clip, Serialize(writer))) << kind;
        EXPECT_TRUE(clip.frames[0]->HasMask()) << kind;
    }
    // Kinds the reader does not know are raw without a mask.
    ClpWriter writer;
    writer.AddImage(PatternImage(2, 2, 0x010203, 7));
    OClip clip;
    ASSERT_TRUE(Load(&clip, Serialize(writer)));
    EXPECT_FALSE(clip.frames[0]->HasMask());
}

// Compares each BGR channel within `tolerance`. PixelAt is read in top-down coordinates in the
// same byte order as ClpImage::bgr, so the source can be indexed directly.
void ExpectClose(const OBitmap& bitmap, const ClpImage& source, int tolerance) {
    for (int row = 0; row < source.height; ++row) {
        for (int col = 0; col < source.width; ++col) {
            const uint8_t* expected = &source.bgr[(row * source.width + col) * 3];
            const uint8_t* actual = bitmap.PixelAt(col, row);
            for (int channel = 0; channel < 3; ++channel) {
                EXPECT_NEAR(actual[channel], expected[channel], tolerance)
                    << col << "," << row << " channel " << channel;
            }
        }
    }
}

// Smooth colours JPEG keeps well: each channel its own ramp.
ClpImage GradientImage(int width, int height, int32_t kind) {
    // Blue runs 40..160 across 16 columns and green runs 200..62 down 24 rows, so no channel
    // leaves 0..255 at the sizes used here.
    ClpImage image;
    image.width = width;
    image.height = height;
    image.kind = kind;
    image.jpeg_quality = 95;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            image.bgr.push_back(static_cast<uint8_t>(40 + col * 8));   // blue across
            image.bgr.push_back(static_cast<uint8_t>(200 - row * 6));  // green down
            image.bgr.push_back(static_cast<uint8_t>(120));            // red flat
            // The mask byte row * 10 + col places file row 0, column 5 at 5 and file row 23,
            // column 0 at 230. The round-trip test reads these values back.
            if (clp::KindHasMask(kind)) image.mask.push_back(static_cast<uint8_t>(row * 10 + col));
        }
    }
    return image;
}

TEST(ClpLoad, JpegImagesRoundTripThroughTheWriter) {
    for (int32_t kind : {kClpJpeg, kClpJpegMask}) {
        const ClpImage source = GradientImage(16, 24, kind);
        ClpWriter writer;
        writer.AddImage(source);
        OClip clip;
        ASSERT_TRUE(Load(&clip, Serialize(writer))) << kind;
        const OBitmap& frame = *clip.frames[0];
        ASSERT_EQ(frame.Width(), 16);
        ASSERT_EQ(frame.Height(), 24);
        // A tolerance of 8 per channel allows for JPEG loss at quality 95.
        ExpectClose(frame, source, 8);
        EXPECT_EQ(frame.HasMask(), kind == kClpJpegMask);
        if (kind == kClpJpegMask) {
            // Top file row ends up as the last stored row.
            EXPECT_EQ(frame.Mask()[23 * 16 + 5], 5);
            EXPECT_EQ(frame.Mask()[0], 230);
        }
    }
}

TEST(ClpLoad, JpegPayloadLengthsAreChecked) {
    ClpWriter writer;
    writer.AddImage(GradientImage(8, 8, kClpJpeg));
    const std::vector<uint8_t> good = Serialize(writer);
    // The plain (decoded) length word sits just after the image header, and the stored payload
    // length follows at +4.
    const size_t plain_at = kFirstImageHeader + clp::kImageHeaderSize;
    OClip clip;

    std::vector<uint8_t> wrong_plain = good;
    // Replaces the plain length with the low byte of the real length plus one, a value that cannot
    // equal the true length, so the load fails.
    PutInt32(&wrong_plain, plain_at, good[plain_at] + 1);
    EXPECT_FALSE(Load(&clip, wrong_plain));

    // A stored payload shorter than one block deciphers to nothing.
    std::vector<uint8_t> short_payload(good.begin(), good.begin() + plain_at);
    // A plain length of 4, a stored length of 4, then a 4-byte payload.
    for (int32_t value : {4, 4, 0x11223344})
        AppendInt32(&short_payload, value);
    EXPECT_FALSE(Load(&clip, short_payload));

    std::vector<uint8_t> negative_stored = good;
    // A negative stored length must be refused and never used as a size.
    PutInt32(&negative_stored, plain_at + 4, -8);
    EXPECT_FALSE(Load(&clip, negative_stored));
}

// A one-image file whose JPEG record carries `stream` as it stands.
std::vector<uint8_t> FileWithJpegStream(const std::vector<uint8_t>& stream) {
    // Takes a raw writer's file and cuts it back to the header and the first image header.
    ClpWriter writer;
    writer.AddImage(PatternImage(4, 4, 0));
    std::vector<uint8_t> bytes = Serialize(writer);
    bytes.resize(kFirstImageHeader + clp::kImageHeaderSize);
    // Turns the record into a JPEG one, then appends the plain length, the sealed length and the
    // sealed bytes, the same three parts the writer emits.
    PutInt32(&bytes, kFirstImageHeader + 8, kClpJpeg);
    const std::vector<uint8_t> sealed = SealClpPayload(stream);
    AppendInt32(&bytes, static_cast<int32_t>(stream.size()));
    AppendInt32(&bytes, static_cast<int32_t>(sealed.size()));
    bytes.insert(bytes.end(), sealed.begin(), sealed.end());
    return bytes;
}

TEST(ClpLoad, BadJpegStreamsFail) {
    std::vector<uint8_t> jpeg;
    // A clean 4 by 4 stream first loads, so each failure below comes from the stream alone.
    ASSERT_TRUE(EncodeJpeg(GradientImage(4, 4, kClpJpeg).bgr.data(), 4, 4, 90, &jpeg));
    OClip clip;
    ASSERT_TRUE(Load(&clip, FileWithJpegStream(jpeg)));

    std::vector<uint8_t> garbage(300);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>(i * 7);
    // Only the first two bytes look like a JPEG start; the rest is a repeating byte ramp.
    garbage[0] = 0xFF;
    garbage[1] = 0xD8;  // a start marker, then nonsense
    EXPECT_FALSE(Load(&clip, FileWithJpegStream(garbage)));

    // The frame header claims 5000 x 5000: refused before anything is made.
    std::vector<uint8_t> absurd = jpeg;
    size_t frame = 2;
    // Searches for the baseline frame marker 0xFF 0xC0. In JPEG, the height sits 5 bytes after the
    // marker and the width 7 bytes after it, each two bytes big-endian.
    while (frame + 8 < absurd.size() && !(absurd[frame] == 0xFF && absurd[frame + 1] == 0xC0)) {
        ++frame;
    }
    ASSERT_LT(frame + 8, absurd.size());
    for (size_t at : {frame + 5, frame + 7}) {
        // 5000 >> 8 is 19 and 5000 & 0xFF is 136, the big-endian bytes of 5000.
        absurd[at] = 5000 >> 8;
        absurd[at + 1] = 5000 & 0xFF;
    }
    EXPECT_FALSE(Load(&clip, FileWithJpegStream(absurd)));

    // A stream cut short still decodes as far as it goes, as the library
    // pads it with an end marker.
    const std::vector<uint8_t> half(jpeg.begin(), jpeg.end() - 8);
    // Eight bytes are cut from the end, yet the load still succeeds.
    EXPECT_TRUE(Load(&clip, FileWithJpegStream(half)));
}

// The JPEG inside says 8 x 8 while the record says 4 x 4.
std::vector<uint8_t> JpegWithLyingHeader(int32_t kind, bool atlas) {
    // The second, raw 2 by 2 image lets the test check that later images are placed correctly
    // after the mismatch.
    ClpWriter writer;
    writer.AddImage(GradientImage(8, 8, kind));
    writer.AddImage(PatternImage(2, 2, 0x0000AA));
    if (atlas) writer.SetAtlas(16, 8);
    std::vector<uint8_t> bytes = Serialize(writer);
    // Overwrites the first record's width and height with 4 by 4, while the JPEG inside still
    // decodes to 8 by 8.
    PutInt32(&bytes, kFirstImageHeader, 4);
    PutInt32(&bytes, kFirstImageHeader + 4, 4);
    return bytes;
}

TEST(ClpLoad, JpegOfAnotherSizeGetsAStoreOfItsOwn) {
    for (bool atlas : {false, true}) {
        OClip clip;
        ASSERT_TRUE(Load(&clip, JpegWithLyingHeader(kClpJpeg, atlas))) << atlas;
        ASSERT_EQ(clip.frames.size(), 2u);
        EXPECT_EQ(clip.frames[0]->Width(), 8);
        EXPECT_EQ(clip.frames[0]->Height(), 8);
        // The next image still goes into the atlas.
        EXPECT_EQ(clip.frames[1]->GetPixel(1, 1), 0x0000AAu + 0x101);
        if (atlas) {
            // Only the raw image stays in the atlas; the mismatched JPEG keeps its own 8 by 8
            // store.
            EXPECT_EQ(clip.frames[1]->data->dib, clip.atlas);
        }
    }
    // A mask laid out for the record's size cannot serve the decoded image.
    OClip clip;
    // The mask holds 4 * 4 bytes for the record's size, which cannot cover the 8 by 8 decoded
    // image, so this load fails.
    EXPECT_FALSE(Load(&clip, JpegWithLyingHeader(kClpJpegMask, false)));
}

TEST(ClpLoad, AtlasHoldsEveryImage) {
    ClpWriter writer;
    writer.AddImage(PatternImage(3, 2, 0x100000));
    writer.AddImage(PatternImage(4, 5, 0x200000, kClpRawMask));
    // A 7 by 5 atlas fits the 3 by 2 and 4 by 5 images side by side.
    writer.SetAtlas(7, 5);
    OClip clip;
    ASSERT_TRUE(Load(&clip, Serialize(writer)));
    ASSERT_NE(clip.atlas, nullptr);
    EXPECT_EQ(clip.atlas->width, 7);
    EXPECT_EQ(clip.atlas->height, 5);
    ASSERT_EQ(clip.frames.size(), 2u);
    EXPECT_EQ(clip.frames[0]->data->dib, clip.atlas);
    EXPECT_EQ(clip.frames[1]->data->dib, clip.atlas);
    // The second image starts at column 3, just right of the first image's 3 columns.
    EXPECT_EQ(clip.frames[1]->data->dib_x, 3);
    // Pixel (3, 4) is row 4, column 3: 0x200000 + 4 * 0x100 + 3.
    EXPECT_EQ(clip.frames[1]->GetPixel(3, 4), 0x200000u + 0x403);
    EXPECT_EQ(clip.frames[0]->GetPixel(2, 1), 0x100000u + 0x102);
}

TEST(ClpLoad, WithoutAtlasTheClipKeepsNone) {
    ClpWriter writer;
    writer.AddImage(PatternImage(2, 2, 0));
    // The atlas is the same size as the single image.
    writer.SetAtlas(2, 2);
    OClip clip;
    ASSERT_TRUE(Load(&clip, Serialize(writer)));
    EXPECT_NE(clip.atlas, nullptr);
    ClpWriter plain;
    plain.AddImage(PatternImage(2, 2, 0));
    // Reloading the same clip from a file without an atlas drops the atlas from the earlier load.
    ASSERT_TRUE(Load(&clip, Serialize(plain)));
    EXPECT_EQ(clip.atlas, nullptr);
}

// Starting from a file that loads, each case overwrites one 32-bit word and expects the load to
// fail.
TEST(ClpLoad, HostileHeadersFail) {
    ClpWriter writer;
    writer.AddImage(PatternImage(4, 4, 0x010101));
    writer.AddImage(PatternImage(4, 4, 0x020202));
    writer.AddAnimation().frames = {Frame(0), Frame(1)};
    const std::vector<uint8_t> good = Serialize(writer);
    OClip check;
    ASSERT_TRUE(Load(&check, good));

    struct Case {
        const char* name;
        size_t offset;
        int32_t value;
    };
    const size_t image = kFirstImageHeader;
    // The last frame record ends the file, and its image index sits 8 bytes in, after x and y.
    const size_t last_frame_image = good.size() - clp::kFrameRecordSize + 8;
    // Offset 16 is the clip count and 12 is the image count. The cases read offset 20 as the atlas
    // size, with width in the high 16 bits and height in the low 16. For example, (2 << 16) | 8 is
    // 2 wide by 8 high, too narrow for two 4 by 4 images.
    const Case cases[] = {
        {"signature", 0, 0x6C65764B},
        {"width 0", image, 0},
        {"negative height", image + 4, -3},
        {"area above the limit", image, 4096 * 1024 + 1},
        {"area beyond 32 bits", image, 0x7FFFFFFF},
        {"negative clip count", 16, -1},
        {"too many images", 12, 0x7FFFFFFF},
        {"atlas narrower than its images", 20, (2 << 16) | 8},
        {"atlas lower than its images", 20, (64 << 16) | 1},
        {"atlas with no height", 20, 64 << 16},
        {"atlas beyond the limit", 20, static_cast<int32_t>(0xFFFFFFFF)},
        {"image index past the end", last_frame_image, 2},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        PutInt32(&bytes, c.offset, c.value);
        OClip clip;
        EXPECT_FALSE(Load(&clip, bytes)) << c.name;
    }
}

// The second frame's image index becomes -1. The load reports failure, but the frame read before
// the bad record stays in the clip.
TEST(ClpLoad, NegativeImageIndexFailsKeepingEarlierFrames) {
    ClpWriter writer;
    writer.AddImage(PatternImage(2, 2, 0x000010));
    writer.AddAnimation().frames = {Frame(0), Frame(0)};
    std::vector<uint8_t> bytes = Serialize(writer);
    PutInt32(&bytes, bytes.size() - clp::kFrameRecordSize + 8, -1);
    OClip clip;
    EXPECT_FALSE(Load(&clip, bytes));
    ASSERT_EQ(clip.frames.size(), 1u);
    EXPECT_EQ(clip.frames[0]->GetPixel(0, 0), 0x000010u);
}

TEST(ClpLoad, EveryCutOfAFileFailsCleanly) {
    const std::vector<uint8_t> bytes = MixedFile();
    // Every proper prefix, from 0 bytes up to one short of the full file, must be refused.
    for (size_t length = 0; length < bytes.size(); ++length) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + length);
        OClip clip;
        EXPECT_FALSE(Load(&clip, cut)) << length;
    }
    OClip clip;
    ASSERT_TRUE(Load(&clip, bytes));
    ASSERT_EQ(clip.children.size(), 2u);
    EXPECT_EQ(clip.children[0]->frames[0]->colour_key, 0xFF00FFu);
    EXPECT_EQ(clip.children[0]->frames[0]->action, kActionStop);
    EXPECT_EQ(clip.children[1]->frames[1]->x_offset, 5);
}

TEST(ClpLoad, TrailingBytesAreIgnored) {
    std::vector<uint8_t> bytes = MixedFile();
    bytes.insert(bytes.end(), 100, 0xEE);
    OClip clip;
    EXPECT_TRUE(Load(&clip, bytes));
}

// Load first resets the clip, including position and stopped state, so even a failed load leaves
// an empty clip with default fields.
TEST(ClpLoad, LoadEmptiesTheClipFirstWhateverTheOutcome) {
    OClip clip;
    ASSERT_TRUE(Load(&clip, MixedFile()));
    clip.x = 50;
    clip.stopped = true;
    std::vector<uint8_t> bad = MixedFile();
    // Changing the first byte breaks the signature.
    bad[0] = 'X';
    EXPECT_FALSE(Load(&clip, bad));
    EXPECT_TRUE(clip.frames.empty());
    EXPECT_TRUE(clip.children.empty());
    EXPECT_EQ(clip.x, 0);
    EXPECT_FALSE(clip.stopped);
}

class ClpFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SetUp makes the directory through the shell with mkdir -p, so a directory left by an
        // earlier run is no error.
        directory_ = ::testing::TempDir() + "clp_file_test";
        std::string command = "mkdir -p " + directory_;
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    std::string directory_;
};

TEST_F(ClpFileTest, LoadsThroughTheFileSystemIgnoringCase) {
    const std::string path = directory_ + "/Mixed.CLP";
    ClpWriter writer;
    writer.AddImage(PatternImage(3, 3, 0x0A0B0C));
    std::string error;
    ASSERT_TRUE(writer.WriteFile(path, &error)) << error;

    OClip clip;
    // The file was written as Mixed.CLP and is opened here as mixed.clp, so the lookup must ignore
    // case.
    EXPECT_TRUE(clip.Load((directory_ + "/mixed.clp").c_str()));
    ASSERT_EQ(clip.frames.size(), 1u);
    EXPECT_EQ(clip.frames[0]->GetPixel(2, 2), 0x0A0B0Cu + 0x202);
    // A missing file fails, and the clip is still emptied.
    EXPECT_FALSE(clip.Load((directory_ + "/missing.clp").c_str()));
    EXPECT_TRUE(clip.frames.empty());
}

TEST(ClpWriter, OutputIsDeterministic) {
    const std::vector<uint8_t> first = MixedFile();
    EXPECT_EQ(first, MixedFile());
    // The first 12 bytes of every file are the signature text.
    EXPECT_EQ(std::string(first.begin(), first.begin() + 12), "Kelvarin clp");
}

TEST(ClpWriter, RefusesInconsistentInput) {
    struct Case {
        const char* name;
        void (*spoil)(ClpWriter*);
        const char* reason;
    };
    // Each case sets up one inconsistency, and the test expects the error to contain the given
    // text.
    const Case cases[] = {
        {"short pixels",
         [](ClpWriter* w) {
             // The ClpImage fields in order are width, height, kind, bgr, mask and jpeg_quality.
             // Three bytes cannot fill 2 * 2 pixels of 3 bytes each.
             w->AddImage({2, 2, kClpRaw, {1, 2, 3}, {}, 90});
         },
         "pixel buffer"},
        {"mask on a raw kind",
         [](ClpWriter* w) {
             ClpImage i = PatternImage(2, 2, 0);
             i.mask.assign(4, 0);
             w->AddImage(i);
         },
         "no mask"},
        {"missing mask",
         [](ClpWriter* w) {
             ClpImage i = PatternImage(2, 2, 0, kClpRawMask);
             i.mask.clear();
             w->AddImage(i);
         },
         "mask"},
        {"empty image", [](ClpWriter* w) { w->AddImage(ClpImage{}); }, "out of range"},
        {"bad quality",
         [](ClpWriter* w) {
             ClpImage i = PatternImage(2, 2, 0, kClpJpeg);
             i.jpeg_quality = 0;
             w->AddImage(i);
         },
         "quality"},
        {"missing image",
         [](ClpWriter* w) {
             w->AddImage(PatternImage(2, 2, 0));
             w->AddAnimation().frames = {Frame(1)};
         },
         "image 1"},
        {"small atlas",
         [](ClpWriter* w) {
             w->AddImage(PatternImage(4, 2, 0));
             w->SetAtlas(3, 2);
         },
         "atlas too small"},
        {"huge atlas",
         [](ClpWriter* w) {
             w->AddImage(PatternImage(4, 2, 0));
             // The atlas width 70000 is above 65535, the largest value a 16-bit half can hold.
             w->SetAtlas(70000, 2);
         },
         "atlas size"},
    };
    for (const Case& c : cases) {
        ClpWriter writer;
        c.spoil(&writer);
        // The vector starts non-empty so the test can show that a refused Serialize leaves it
        // untouched.
        std::vector<uint8_t> bytes = {1, 2, 3};
        std::string error;
        EXPECT_FALSE(writer.Serialize(&bytes, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3})) << c.name;
    }
}

TEST(ClpWriter, ImageFromBitmapKeepsRowsAndMask) {
    OBitmap bitmap(3, 2);
    bitmap.SetPixel(0, 0, 0x112233);
    bitmap.SetPixel(2, 1, 0x445566);
    uint8_t* mask = bitmap.CreateMask();
    // Mask index 0 is the first stored row, which is the bottom row. FromBitmap turns it top-down,
    // so the 7 lands at index 3, the start of file row 1 in a 3-wide image.
    mask[0] = 7;  // stored bottom-up: this is the bottom-left pixel
    const ClpImage image = ClpImage::FromBitmap(bitmap, kClpRawMask);
    ASSERT_EQ(image.bgr.size(), 18u);
    // bgr is top-down and blue first. Pixel (0, 0) = 0x112233 gives bgr[0] = 0x33 and bgr[2] =
    // 0x11. Pixel (2, 1) starts at (1 * 3 + 2) * 3 = 15, where its blue 0x66 sits.
    EXPECT_EQ(image.bgr[0], 0x33);
    EXPECT_EQ(image.bgr[2], 0x11);
    EXPECT_EQ(image.bgr[15], 0x66);
    ASSERT_EQ(image.mask.size(), 6u);
    EXPECT_EQ(image.mask[3], 7);
    // Mask bytes not written keep 255, the value CreateMask filled them with.
    EXPECT_EQ(image.mask[0], 255);

    const OBitmap unmasked(2, 1);
    // A bitmap without a mask still gets a zero plane of width * height bytes when the kind needs
    // a mask, and no plane when it does not.
    EXPECT_EQ(ClpImage::FromBitmap(unmasked, kClpJpegMask).mask, std::vector<uint8_t>(2, 0));
    EXPECT_TRUE(ClpImage::FromBitmap(unmasked, kClpJpeg).mask.empty());
}

}  // namespace
