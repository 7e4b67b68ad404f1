/*
 * Exercises OBitmap and its DibSection store through GoogleTest cases. They cover row layout and
 * pitch, Create and Fill, clipping in Draw, and colour-key, blend, silhouette and mask drawing.
 * They also cover the sub-pixel DrawSmooth and one pixel store shared between bitmaps or an atlas.
 * The helpers build sources whose pixels are distinct and nonzero, so a misplaced or skipped pixel
 * shows up as a wrong value, and each drawing case compares the destination pixel by pixel with a
 * rule written out in the test. ExpectedPixel restates the whole per-pixel rule, and the random
 * test checks Draw against it over many sizes, offsets and rectangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "gfx/OBitmap.h"

namespace {

// The key colour that the keyed tests pass to SetColourKey; pixels painted with it must leave the
// destination as it was, unless a mask decides instead.
constexpr uint32_t kMagenta = 0xFF00FF;
// A destination colour that no Numbered pixel of the small sizes used here can take, so an
// untouched pixel is told apart from a drawn one.
constexpr uint32_t kBackground = 0x102030;

// A grey pixel with every channel at `level`.
constexpr uint32_t Grey(int level) {
    // Multiplying by 0x010101 copies the level into the blue, green and red bytes, so Grey(100) is
    // 0x646464; level must stay within 0..255 or it carries into the next channel.
    return level * 0x010101u;
}

// A source whose pixel (c, r) is 0x0000RC + 1 so every pixel is distinct and
// never 0 (the background of most destinations).
std::unique_ptr<OBitmap> Numbered(int width, int height) {
    auto bitmap = std::make_unique<OBitmap>(width, height);
    // For example pixel (2, 1) holds 0x010000 + 256 + 3 = 0x010103; values stay distinct while
    // width is below 255, since c + 1 then never carries into the row byte.
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            bitmap->SetPixel(c, r, 0x010000 + r * 256 + c + 1);
    return bitmap;
}

// Create with an explicit colour both paints every pixel and records that colour as fill_colour.
std::unique_ptr<OBitmap> Filled(int width, int height, uint32_t colour) {
    auto bitmap = std::make_unique<OBitmap>();
    bitmap->Create(width, height, colour);
    return bitmap;
}

void ExpectAll(const OBitmap& image, uint32_t colour) {
    // ASSERT_EQ returns from this helper at the first wrong pixel, so a broken image reports one
    // coordinate rather than every one.
    for (int r = 0; r < image.Height(); ++r)
        for (int c = 0; c < image.Width(); ++c)
            ASSERT_EQ(image.GetPixel(c, r), colour) << "at " << c << "," << r;
}

TEST(DibSectionTest, PitchRoundsThreeBytesPerPixelUpToFour) {
    const struct {
        int width;
        int pitch;
    } cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {28, 84}, {643, 1932}};
    // Each row holds three bytes per pixel padded to a multiple of four: width 5 needs 15 bytes
    // and gets 16, width 643 needs 1929 and gets 1932.
    for (const auto& c : cases)
        EXPECT_EQ(DibSection::PitchFor(c.width), c.pitch) << c.width;
}

TEST(DibSectionTest, RowsAreBottomUpWithASpareRowAboveTheImage) {
    OBitmap image(3, 4);
    ASSERT_FALSE(image.failed);
    // Width 3 needs 9 bytes per row, padded to a pitch of 12.
    EXPECT_EQ(image.Pitch(), 12);
    const DibSection& dib = *image.data->dib;
    EXPECT_EQ(image.Bits(), dib.bits);
    // Memory row 0 is the image's bottom row.
    EXPECT_EQ(image.PixelAt(2, 3), dib.bits + 6);
    // Image row 0 is the last of the four image rows in memory, so it starts 3 * 12 = 36 bytes in,
    // while (2, 3) lies in memory row 0 at 2 * 3 = 6.
    EXPECT_EQ(image.PixelAt(0, 0), dib.bits + 3 * 12);
    // Bytes are stored blue, green, red: 0xABCDEF at column 1 puts 0xEF at byte 3, 0xCD at 4 and
    // 0xAB at 5.
    image.SetPixel(1, 3, 0xABCDEF);
    EXPECT_EQ(dib.bits[3], 0xEF);
    EXPECT_EQ(dib.bits[4], 0xCD);
    EXPECT_EQ(dib.bits[5], 0xAB);
    // The spare row (memory row 4) exists and starts zeroed.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(dib.bits[4 * 12 + i], 0) << i;
}

TEST(OBitmapTest, CreateFillsWithTheGivenOrDefaultColour) {
    OBitmap white(4, 2);
    // The two-argument constructor paints white when no colour is given.
    EXPECT_EQ(white.fill_colour, 0xFFFFFFu);
    ExpectAll(white, 0xFFFFFF);

    OBitmap red;
    EXPECT_TRUE(red.Create(3, 3, 0xFF0000));
    EXPECT_EQ(red.fill_colour, 0xFF0000u);
    ExpectAll(red, 0xFF0000);

    // Recreating keeps the earlier fill colour when none is given.
    EXPECT_TRUE(red.Create(5, 1));
    // The 5x1 image is newly made, yet each pixel takes the red that fill_colour kept from the
    // previous Create.
    ExpectAll(red, 0xFF0000);
    EXPECT_EQ(red.Width(), 5);
}

TEST(OBitmapTest, ImpossibleSizesFailAndDrawNothing) {
    const struct {
        int width;
        int height;
    } cases[] = {{0, 10}, {10, 0}, {-3, 4}, {100000, 100000}, {1 << 30, 1}};
    for (const auto& c : cases) {
        // Zero, negative and very large dimensions must all be refused by Create rather than
        // allocated.
        OBitmap bad(c.width, c.height);
        EXPECT_TRUE(bad.failed) << c.width << "x" << c.height;
        EXPECT_FALSE(bad.IsUsable());
        auto destination = Filled(4, 4, kBackground);
        // Draw is tried in both directions and Fill, SetColourKey and View must do nothing on the
        // failed bitmap; the final ExpectAll proves the healthy destination was never written.
        OBitmap::Draw(destination.get(), &bad, 0, 0);
        OBitmap::Draw(&bad, destination.get(), 0, 0);
        bad.Fill();
        // With no pixels to read, SetColourKey hands back the kNoColourKey it was given instead of
        // a top-left pixel.
        EXPECT_EQ(bad.SetColourKey(kNoColourKey), kNoColourKey);
        EXPECT_EQ(bad.View().bits, nullptr);
        ExpectAll(*destination, kBackground);
    }
}

TEST(OBitmapTest, FillCutsTheRectangleToTheImage) {
    const struct {
        // Rect is built as {left, top, right, bottom}, with right and bottom exclusive.
        Rect rect;
        int painted;  // pixels that take the fill colour
    } cases[] = {
        {{1, 1, 3, 2}, 2}, {{-5, -5, 2, 1}, 2}, {{4, 3, 100, 100}, 2},  {{5, 0, 5, 10}, 0},
        {{0, 0, 0, 0}, 0}, {{6, 0, 9, 4}, 0},   {{-9, -9, 99, 99}, 24},
    };
    // On the 6x4 image {-5, -5, 2, 1} is cut to columns 0 and 1 of row 0, giving 2 pixels, and {4,
    // 3, 100, 100} to columns 4 and 5 of row 3; {5, 0, 5, 10} has no width and {6, 0, 9, 4} starts
    // at the right edge, so both paint nothing.
    for (const auto& c : cases) {
        auto image = Filled(6, 4, kBackground);
        image->fill_colour = 0x00FF00;
        image->Fill(&c.rect);
        int painted = 0;
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 6; ++col) {
                // Because col and r only run over the image, testing them against the uncut rect
                // counts exactly the pixels the cut fill should cover.
                const bool inside = col >= c.rect.left && col < c.rect.right && r >= c.rect.top &&
                                    r < c.rect.bottom;
                EXPECT_EQ(image->GetPixel(col, r), inside ? 0x00FF00u : kBackground);
                painted += inside;
            }
        EXPECT_EQ(painted, c.painted);
    }
}

// Draw places source pixel (X - x, Y - y) at destination (X, Y) for every
// destination pixel inside both images and the source rectangle.
TEST(OBitmapTest, DrawClipsAtEveryEdge) {
    const struct {
        int x, y;
        bool has_rect;
        Rect rect;
        int drawn;
    } cases[] = {
        {2, 1, false, {}, 12},          // fully inside
        {-2, 0, false, {}, 6},          // left edge
        {8, 0, false, {}, 6},           // right edge
        {0, -2, false, {}, 4},          // top edge
        {0, 7, false, {}, 4},           // bottom edge
        {-2, -1, false, {}, 4},         // corner
        {10, 0, false, {}, 0},          // x = destination width
        {0, 8, false, {}, 0},           // y = destination height
        {-4, 0, false, {}, 0},          // just off the left
        {0, -3, false, {}, 0},          // just off the top
        {1, 1, true, {1, 1, 3, 3}, 4},  // part of the source
        {1, 1, true, {-5, -5, 2, 1}, 2},
        {1, 1, true, {5, 0, 5, 10}, 0},  // empty after cutting
        {1, 1, true, {3, 1, 9, 9}, 2},
    };
    // The 4x3 Numbered source is nonzero everywhere, unlike the zeroed 10x8 destination. At x = -2
    // only source columns 2 and 3 land, 2 * 3 = 6 pixels; with rect {3, 1, 9, 9} at (1, 1) only
    // column 3, rows 1 and 2, remain, giving 2.
    for (const auto& c : cases) {
        auto destination = Filled(10, 8, 0);
        auto source = Numbered(4, 3);
        // The rect picks source pixels but does not move them: source (sc, sr) still lands at (x +
        // sc, y + sr).
        OBitmap::Draw(destination.get(), source.get(), c.x, c.y, c.has_rect ? &c.rect : nullptr);
        // Without a rect the whole 4x3 source is the limit, so the check below is the same
        // intersection in both cases.
        const Rect limit = c.has_rect ? c.rect : Rect{0, 0, 4, 3};
        int drawn = 0;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 10; ++col) {
                const int sc = col - c.x, sr = row - c.y;
                const bool inside = sc >= 0 && sc < 4 && sr >= 0 && sr < 3 && sc >= limit.left &&
                                    sc < limit.right && sr >= limit.top && sr < limit.bottom;
                const uint32_t expected = inside ? source->GetPixel(sc, sr) : 0;
                ASSERT_EQ(destination->GetPixel(col, row), expected)
                    << "case x=" << c.x << " y=" << c.y << " at " << col << "," << row;
                drawn += inside;
            }
        EXPECT_EQ(drawn, c.drawn) << "case x=" << c.x << " y=" << c.y;
    }
}

TEST(OBitmapTest, DrawOfAWideSourceAtMinusTenShowsItsRightColumns) {
    auto destination = Filled(30, 2, 0);
    auto source = Numbered(20, 2);
    // With x = -10 the first ten source columns fall off the left edge, so destination column c
    // shows source column c + 10 and columns 10 and up stay 0.
    OBitmap::Draw(destination.get(), source.get(), -10, 0);
    for (int col = 0; col < 30; ++col) {
        const uint32_t expected = col < 10 ? source->GetPixel(col + 10, 1) : 0;
        EXPECT_EQ(destination->GetPixel(col, 1), expected) << col;
    }
}

// A 3x1 source: key, white, key. Each mode must leave the key pixels alone.
TEST(OBitmapTest, ColourKeyPixelsAreSkippedInEveryUnmaskedMode) {
    const struct {
        uint32_t transparency;
        uint32_t middle;  // what the white pixel becomes over grey 100
    } cases[] = {
        {0, 0xFFFFFF},
        {128, Grey(177)},  // 255 + floor((100 - 255) * 128 / 256) = 177
        {300, 0x00FF00},   // silhouette in the destination's fill colour
    };
    for (const auto& c : cases) {
        auto destination = Filled(3, 1, Grey(100));
        // The silhouette colour for transparency 300 comes from the destination's fill_colour, not
        // the source's.
        destination->fill_colour = 0x00FF00;
        OBitmap source(3, 1);
        source.SetPixel(0, 0, kMagenta);
        source.SetPixel(1, 0, 0xFFFFFF);
        source.SetPixel(2, 0, kMagenta);
        EXPECT_EQ(source.SetColourKey(kMagenta), kMagenta);
        // Transparency 0 copies, 1 to 255 blends by that weight, and 256 or more paints a
        // silhouette, as ExpectedPixel spells out.
        source.transparency = c.transparency;
        OBitmap::Draw(destination.get(), &source, 0, 0);
        EXPECT_EQ(destination->GetPixel(0, 0), Grey(100)) << c.transparency;
        EXPECT_EQ(destination->GetPixel(1, 0), c.middle) << c.transparency;
        EXPECT_EQ(destination->GetPixel(2, 0), Grey(100)) << c.transparency;
    }
}

TEST(OBitmapTest, KeyedCopySkipsRunsOfKeyPixelsAnywhereInARow) {
    // Runs of key pixels at the start, middle and end of rows of odd widths,
    // and rows where whole blocks of 16 are key or free of it.
    for (int width : {1, 2, 3, 7, 13, 16, 17, 40, 67}) {
        auto source = Numbered(width, 3);
        // Row 0 keys every third pixel, row 1 keys alternate 16-pixel blocks, row 2 keys every
        // column past 18, and the last column of every row is keyed, so each row ends on a key
        // run.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < width; ++c)
                if ((r == 0 && (c + r) % 3 == 0) || (r == 1 && c / 16 % 2 == 0) ||
                    (r == 2 && c > 18) || c == width - 1)
                    source->SetPixel(c, r, kMagenta);
        source->SetColourKey(kMagenta);
        auto destination = Filled(width, 3, kBackground);
        OBitmap::Draw(destination.get(), source.get(), 0, 0);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < width; ++c) {
                const uint32_t s = source->GetPixel(c, r);
                EXPECT_EQ(destination->GetPixel(c, r), s == kMagenta ? kBackground : s)
                    << width << " at " << c << "," << r;
            }
    }
}

TEST(OBitmapTest, SetColourKeyWithNoneTakesTheTopLeftPixel) {
    OBitmap image(2, 2);
    image.SetPixel(0, 0, 0x123456);
    image.SetPixel(0, 1, 0x654321);  // the first stored pixel must not be used
    // Rows are stored bottom-up, so (0, 1) comes first in memory; the key must come from image row
    // 0, column 0.
    EXPECT_EQ(image.SetColourKey(kNoColourKey), 0x123456u);
    EXPECT_EQ(image.colour_key, 0x123456u);
}

TEST(OBitmapTest, MaskHasItsExtraBytesAndWeighsEachPixel) {
    OBitmap source(4, 1);
    source.SetPixel(0, 0, 0xFFFFFF);
    source.SetPixel(1, 0, kMagenta);
    source.SetPixel(2, 0, 0xFFFFFF);
    source.SetPixel(3, 0, 0xFFFFFF);
    source.SetColourKey(kMagenta);
    // A fresh mask has every byte at 255, which hides every pixel until SetMaskAt lowers it.
    ASSERT_NE(source.CreateMask(), nullptr);
    // One byte per pixel plus 4 + 1 more: 4 * 1 + 5 = 9 bytes for this 4x1 image.
    ASSERT_EQ(source.data->mask.size(), 4u * 1 + 4 + 1);
    for (uint8_t byte : source.data->mask)
        EXPECT_EQ(byte, 255);
    source.SetMaskAt(0, 0, 128);
    source.SetMaskAt(1, 0, 0);  // key colour, but the mask rules
    source.SetMaskAt(2, 0, 255);
    source.SetMaskAt(3, 0, 0);

    auto destination = Filled(4, 1, 0);
    // Over black with transparency 0, mask 128 blends white to 255 + floor(-255 * 128 / 256) =
    // 127. Mask 0 shows the source even where it is the key colour, and mask 255 keeps the
    // destination.
    OBitmap::Draw(destination.get(), &source, 0, 0);
    EXPECT_EQ(destination->GetPixel(0, 0), Grey(127));
    EXPECT_EQ(destination->GetPixel(1, 0), kMagenta);
    EXPECT_EQ(destination->GetPixel(2, 0), 0u);
    EXPECT_EQ(destination->GetPixel(3, 0), 0xFFFFFFu);

    // Transparency adds to every mask byte; a sum of 255 or more hides it.
    source.transparency = 127;
    auto faded = Filled(4, 1, 0);
    OBitmap::Draw(faded.get(), &source, 0, 0);
    EXPECT_EQ(faded->GetPixel(0, 0), 0u);
    // Pixel 3 now weighs 0 + 127: 255 + floor(-255 * 127 / 256) = 255 - 127 = 128. Pixel 0 weighs
    // 128 + 127 = 255 and is hidden.
    EXPECT_EQ(faded->GetPixel(3, 0), Grey(255 - ((255 * 127 + 255) >> 8)));
    source.transparency = 0xFFFFFFFF;  // must not wrap around to opaque
    auto hidden = Filled(4, 1, 0);
    OBitmap::Draw(hidden.get(), &source, 0, 0);
    ExpectAll(*hidden, 0);

    // Once the mask is freed the source falls back to the colour-key rules.
    source.FreeMask();
    EXPECT_FALSE(source.HasMask());
}

TEST(OBitmapTest, WideMaskedRowsMixOpaqueHiddenAndBlendedBlocks) {
    const int width = 70;
    for (uint32_t transparency : {0u, 1u, 100u}) {
        OBitmap source(width, 1);
        source.CreateMask();
        for (int c = 0; c < width; ++c) {
            source.SetPixel(c, 0, Grey(200));
            const int block = c / 16;
            // Columns 0 to 15 are opaque, 16 to 31 hidden, and the rest get varied weights; with
            // 70 columns the block at 64 holds only six pixels.
            source.SetMaskAt(c, 0, block == 0 ? 0 : block == 1 ? 255 : (c * 37) % 256);
        }
        source.transparency = transparency;
        auto destination = Filled(width, 1, Grey(10));
        OBitmap::Draw(destination.get(), &source, 0, 0);
        for (int c = 0; c < width; ++c) {
            const int w = source.MaskAt(c, 0) + static_cast<int>(transparency);
            // Column 40 has mask 40 * 37 % 256 = 200; with transparency 0 that gives 200 + ((-190
            // * 200) >> 8) = 200 - 149 = 51, while transparency 100 makes the weight 300 and hides
            // it.
            const int expected = w == 0 ? 200 : w >= 255 ? 10 : 200 + (((10 - 200) * w) >> 8);
            ASSERT_EQ(destination->GetPixel(c, 0), Grey(expected)) << transparency << " at " << c;
        }
    }
}

// The drawing rule pixel by pixel, as plainly as it can be written.
uint32_t ExpectedPixel(uint32_t d, uint32_t s, const OBitmap& source, int mask, uint32_t fill) {
    // d is the destination before drawing, s the source pixel, mask its mask byte and fill the
    // destination's fill colour.
    auto blend = [](uint32_t dv, uint32_t sv, int w) {
        uint32_t out = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const int dc = (dv >> shift) & 255, sc = (sv >> shift) & 255;
            // Flooring in double rounds a negative difference toward minus infinity: d = 0, s =
            // 255, w = 128 gives 255 + floor(-127.5) = 127.
            const int floored = static_cast<int>(std::floor((dc - sc) * w / 256.0));
            out |= static_cast<uint32_t>(sc + floored) << shift;
        }
        return out;
    };
    if (source.HasMask()) {
        // The sum is taken in 64 bits so a transparency near 0xFFFFFFFF makes a large weight
        // instead of wrapping to a small one; a masked source never looks at its colour key.
        const int64_t w = mask + int64_t{source.transparency};
        return w == 0 ? s : w >= 255 ? d : blend(d, s, static_cast<int>(w));
    }
    // Without a mask the key test comes first, so key pixels are skipped in copy, blend and
    // silhouette alike.
    if (s == source.colour_key) return d;
    if (source.transparency == 0) return s;
    if (source.transparency < 256) return blend(d, s, static_cast<int>(source.transparency));
    return fill;
}

TEST(OBitmapTest, RandomDrawsMatchThePlainRule) {
    // A fixed seed makes every round repeat exactly, so the round number in a failure can be
    // replayed.
    std::srand(7);
    auto pick = [](int count) { return std::rand() % count; };
    for (int round = 0; round < 400; ++round) {
        const int sw = 1 + pick(70), sh = 1 + pick(6);
        OBitmap source(sw, sh);
        const int style = pick(5);  // copy, keyed, blended, silhouette, masked
        if (style == 4) source.CreateMask();
        for (int r = 0; r < sh; ++r)
            for (int c = 0; c < sw; ++c) {
                // Runs of key pixels, so whole blocks of 16 are keyed too.
                const bool key = (c / (1 + r)) % 3 == 0 && pick(8) != 0;
                source.SetPixel(c, r,
                                key ? kMagenta : static_cast<uint32_t>(std::rand()) & 0xFFFFFF);
                // Mask bytes are 0 for the first 20 columns and 255 for the next 20, so wide rows
                // hold whole opaque and hidden blocks before the random tail.
                if (style == 4) source.SetMaskAt(c, r, c < 20 ? 0 : c < 40 ? 255 : pick(256));
            }
        if (style != 0) source.SetColourKey(kMagenta);
        // Blends use 1 to 254, silhouettes 256 to 355, and masked sources add 0, 60 or 120 to
        // every mask byte; a plain copy keeps 0.
        source.transparency = style == 2   ? 1 + pick(254)
                              : style == 3 ? 256 + pick(100)
                              : style == 4 ? pick(3) * 60
                                           : 0;
        const int dw = 1 + pick(80), dh = 1 + pick(8);
        auto destination = Filled(dw, dh, 0);
        for (int r = 0; r < dh; ++r)
            for (int c = 0; c < dw; ++c)
                destination->SetPixel(c, r, static_cast<uint32_t>(std::rand()) & 0xFFFFFF);
        destination->fill_colour = 0x13579B;
        // The destination is saved first because Draw overwrites it and the rule needs the old
        // value for blends and skipped pixels.
        std::vector<uint32_t> original;
        for (int r = 0; r < dh; ++r)
            for (int c = 0; c < dw; ++c)
                original.push_back(destination->GetPixel(c, r));
        // x runs from 10 + sw / 2 left of the destination up to dw + 9 - sw / 2, so many draws are
        // cut at the left or right edge.
        const int x = pick(dw + 20) - 10 - sw / 2, y = pick(dh + 4) - 2;
        // The rect may start before the source, end past it, or have right at or below left, in
        // which case nothing may be drawn.
        const Rect rect{pick(sw + 4) - 2, pick(sh + 2) - 1, pick(sw + 4), pick(sh + 3)};
        const bool use_rect = pick(2) == 0;
        OBitmap::Draw(destination.get(), &source, x, y, use_rect ? &rect : nullptr);
        for (int r = 0; r < dh; ++r)
            for (int c = 0; c < dw; ++c) {
                const int sc = c - x, sr = r - y;
                const Rect limit = use_rect ? rect : Rect{0, 0, sw, sh};
                const bool inside = sc >= 0 && sc < sw && sr >= 0 && sr < sh && sc >= limit.left &&
                                    sc < limit.right && sr >= limit.top && sr < limit.bottom;
                const uint32_t d = original[r * dw + c];
                const uint32_t expected = inside ? ExpectedPixel(d, source.GetPixel(sc, sr), source,
                                                                 source.MaskAt(sc, sr), 0x13579B)
                                                 : d;
                ASSERT_EQ(destination->GetPixel(c, r), expected)
                    << "round " << round << " style " << style << " at " << c << "," << r;
            }
    }
}

TEST(OBitmapTest, BlendFloorsTowardTheSource) {
    const struct {
        int d, s;
        uint32_t w;
        int expected;
    } cases[] = {
        {0, 255, 128, 127}, {255, 0, 128, 127},   {0, 255, 1, 254},
        {255, 0, 1, 0},     {200, 100, 255, 199}, {7, 7, 200, 7},
    };
    // Per channel the result is s + floor((d - s) * w / 256): d = 0, s = 255, w = 1 gives 254,
    // while d = 255, s = 0, w = 1 gives 0, so weight 1 moves the result in one direction only.
    for (const auto& c : cases) {
        auto destination = Filled(1, 1, Grey(c.d));
        auto source = Filled(1, 1, Grey(c.s));
        source->transparency = c.w;
        OBitmap::Draw(destination.get(), source.get(), 0, 0);
        EXPECT_EQ(destination->GetPixel(0, 0), Grey(c.expected)) << c.d << " " << c.s << " " << c.w;
    }
}

TEST(OBitmapTest, SilhouettePaintsTheSpriteShapeInTheDestinationFillColour) {
    auto destination = Filled(3, 2, 0);
    destination->fill_colour = 0x336699;
    OBitmap sprite(2, 2);
    sprite.SetPixel(0, 0, kMagenta);
    sprite.SetColourKey(kMagenta);
    sprite.transparency = 300;
    // At x = 1 sprite (0, 0) is the key and leaves destination (1, 0) black; the other three
    // sprite pixels are white from the default fill, yet come out as the destination's 0x336699,
    // and column 0 lies outside the sprite.
    OBitmap::Draw(destination.get(), &sprite, 1, 0);
    EXPECT_EQ(destination->GetPixel(0, 0), 0u);
    EXPECT_EQ(destination->GetPixel(1, 0), 0u);
    EXPECT_EQ(destination->GetPixel(2, 0), 0x336699u);
    EXPECT_EQ(destination->GetPixel(1, 1), 0x336699u);
    EXPECT_EQ(destination->GetPixel(2, 1), 0x336699u);
}

// A 2x2 opaque source of greys 10 50 / 90 130 over grey 200. The smooth draw
// weighs (c + 1, r) with A, (c, r) with B, (c + 1, r - 1) with C and (c, r - 1)
// with D; beyond the right column and above the top row the mask is 255 and
// the store holds zeroed padding and the spare row.
class DrawSmoothTest : public ::testing::Test {
  protected:
    void SetUp() override {
        source_.SetPixel(0, 0, Grey(10));
        source_.SetPixel(1, 0, Grey(50));
        source_.SetPixel(0, 1, Grey(90));
        source_.SetPixel(1, 1, Grey(130));
        uint8_t* mask = source_.CreateMask();
        // The mask has nine bytes; only the four real pixels are made opaque, so the extra bytes
        // stay at 255 as the class comment relies on.
        std::fill(mask, mask + 4, 0);
    }
    // Each call draws onto a fresh 3x3 grey-200 destination, so cases never see one another's
    // output.
    std::unique_ptr<OBitmap> DrawAt(double x, double y) {
        auto destination = Filled(3, 3, Grey(200));
        OBitmap::DrawSmooth(destination.get(), &source_, x, y);
        return destination;
    }
    OBitmap source_{2, 2};
};

TEST_F(DrawSmoothTest, WeightsFollowTheNeighbourRule) {
    const struct {
        double x, y;
        int col, row;
        uint32_t expected;
    } cases[] = {
        // Whole position: A = 256 takes the right neighbour.
        {0.0, 0.0, 0, 0, Grey(50)},
        {0.0, 0.0, 0, 1, Grey(130)},
        {0.0, 0.0, 1, 0, Grey(200)},  // right neighbour has mask 255
        // fx = 0.5: A = B = 128.
        {0.5, 0.0, 0, 0, Grey(30)},
        {0.5, 0.0, 1, 0, Grey(111)},  // m = 127, s = 25: 25 + (175 * 127 >> 8)
        // fy = 0.5: A = C = 128; row 0 reads the spare row above it.
        {0.0, 0.5, 0, 0, Grey(111)},
        {0.0, 0.5, 0, 1, Grey(90)},
        // Negative x: -0.5 becomes -1.5, ix = -1, fx = 0.5.
        {-0.5, 0.0, 0, 0, Grey(111)},
        {-0.5, 0.0, 1, 0, Grey(200)},
    };
    // At (0, 0) destination (0, 0) shows source (1, 0), grey 50, and destination (1, 0) reads past
    // the right column, whose mask 255 leaves grey 200. With fx = 0.5, (0, 0) averages 10 and 50
    // to 30; with fy = 0.5, (0, 1) averages 130 and 50 to 90.
    for (const auto& c : cases) {
        const auto destination = DrawAt(c.x, c.y);
        EXPECT_EQ(destination->GetPixel(c.col, c.row), c.expected)
            << "at (" << c.x << "," << c.y << ") pixel " << c.col << "," << c.row;
    }
}

TEST_F(DrawSmoothTest, NeedsAMaskAndAVisiblePosition) {
    // Without its mask the source is not drawn at all, though it lies fully inside and was opaque.
    source_.FreeMask();
    ExpectAll(*DrawAt(0.0, 0.0), Grey(200));

    auto large = Filled(30, 30, Grey(200));
    OBitmap unmasked(4, 4);
    // A bitmap that never had a mask is refused the same way, even on a large destination.
    OBitmap::DrawSmooth(large.get(), &unmasked, 10.0, 20.0);
    ExpectAll(*large, Grey(200));
}

TEST_F(DrawSmoothTest, IsHiddenByTransparencyAndOffTheDestination) {
    const double far = 1e300;
    // Positions at or past the 3-pixel edge, very large magnitudes, NaN and infinity must all
    // leave the destination unchanged.
    for (double x : {3.0, 3.5, -3.5, far, -far, std::nan(""), HUGE_VAL}) {
        ExpectAll(*DrawAt(x, 0.0), Grey(200));
        ExpectAll(*DrawAt(0.0, x), Grey(200));
    }
    // With transparency 255 even mask 0 sums to 255, which hides every pixel.
    source_.transparency = 255;
    ExpectAll(*DrawAt(0.0, 0.0), Grey(200));
}

TEST(OBitmapSharingTest, CopiesShareTheStoreButNotThePerBitmapFields) {
    auto first = std::make_unique<OBitmap>(2, 2);
    first->x_offset = 3;
    first->y_offset = -4;
    first->extra[2] = 9;
    first->transparency = 50;
    first->colour_key = 0x010101;
    first->action = 3;
    first->action_arg1 = 1;

    // The copy shares data and raises extra_refs to 1, so extra_refs counts the owners beyond the
    // first.
    auto second = std::make_unique<OBitmap>(*first);
    EXPECT_EQ(second->data, first->data);
    EXPECT_EQ(first->data->extra_refs, 1);
    EXPECT_EQ(second->x_offset, 3);
    EXPECT_EQ(second->y_offset, -4);
    EXPECT_EQ(second->extra[2], 9);
    EXPECT_EQ(second->transparency, 50u);
    EXPECT_EQ(second->colour_key, 0x010101u);
    // Offsets, extra, transparency and colour key are copied, but action and action_arg1 start at
    // 0 in the copy.
    EXPECT_EQ(second->action, 0);
    EXPECT_EQ(second->action_arg1, 0);

    // Both bitmaps point at one store, so a write through either is seen by the other.
    first->SetPixel(1, 1, 0xABCDEF);
    EXPECT_EQ(second->GetPixel(1, 1), 0xABCDEFu);

    // The store outlives the first owner; the last one frees it (ASan checks).
    first.reset();
    // Releasing one owner lowers extra_refs to 0 and leaves the store alive for the other.
    EXPECT_EQ(second->data->extra_refs, 0);
    auto destination = Filled(2, 2, 0);
    second->transparency = 0;
    OBitmap::Draw(destination.get(), second.get(), 0, 0);
    EXPECT_EQ(destination->GetPixel(1, 1), 0xABCDEFu);
    second.reset();
}

TEST(OBitmapSharingTest, ShareReplacesAFreshStoreAndRefusesNone) {
    OBitmap original(3, 3);
    OBitmap other(5, 5);
    // A null source is refused and the bitmap keeps its own 5x5 store.
    EXPECT_FALSE(other.Share(nullptr));
    EXPECT_EQ(other.Width(), 5);
    EXPECT_TRUE(other.Share(&original));
    EXPECT_EQ(other.data, original.data);
    EXPECT_EQ(other.Width(), 3);
    EXPECT_TRUE(other.Share(&other));  // sharing with itself keeps the store
    EXPECT_EQ(other.data, original.data);
    // Sharing with itself must not count a second reference: extra_refs stays at 1.
    EXPECT_EQ(original.data->extra_refs, 1);
}

TEST(OBitmapSharingTest, AtlasPlacesImagesSideBySideAndLivesWhileUsed) {
    // The test never deletes the atlas; it relies on the last bitmap that uses it to release it.
    auto* atlas = new DibSection;
    ASSERT_TRUE(atlas->Create(10, 5));
    auto left = std::make_unique<OBitmap>();
    auto right = std::make_unique<OBitmap>();
    // Each Create in the atlas takes the next free columns: the 4-wide image starts at 0, the
    // 6-wide one at 4, and next_x reaches 10, the atlas width.
    ASSERT_TRUE(left->Create(4, 3, 0x111111, atlas));
    ASSERT_TRUE(right->Create(6, 5, 0x222222, atlas));
    EXPECT_EQ(left->data->dib_x, 0);
    EXPECT_EQ(right->data->dib_x, 4);
    EXPECT_EQ(atlas->users, 2);
    EXPECT_EQ(atlas->next_x, 10);
    // Images in an atlas use the atlas rows, so their pitch is the atlas pitch rather than one
    // computed from their own width.
    EXPECT_EQ(left->Pitch(), atlas->pitch);
    ExpectAll(*left, 0x111111);
    ExpectAll(*right, 0x222222);

    // No room is left: the image fails instead of writing past the atlas.
    OBitmap overflow;
    EXPECT_FALSE(overflow.Create(1, 1, 0x333333, atlas));
    EXPECT_TRUE(overflow.failed);
    ExpectAll(*right, 0x222222);

    // A drawn image keeps its own rows and columns.
    auto destination = Filled(4, 3, 0);
    OBitmap::Draw(destination.get(), left.get(), 0, 0);
    ExpectAll(*destination, 0x111111);

    // The failed bitmap still counts as a user, so it keeps the atlas alive until it goes out of
    // scope at the end of the test.
    left.reset();
    EXPECT_EQ(atlas->users, 2);  // right and the failed one
    right.reset();
    // The atlas goes with its last image (ASan reports a leak otherwise).
}

TEST(OBitmapTest, ViewDescribesTheImageForPresenting) {
    OBitmap image(5, 3);
    const platform::ImageView view = image.View();
    EXPECT_EQ(view.bits, image.Bits());
    // Five pixels take 15 bytes, padded to a pitch of 16.
    EXPECT_EQ(view.pitch, 16);
    EXPECT_EQ(view.width, 5);
    EXPECT_EQ(view.height, 3);
}

}  // namespace
