// Text drawing into pixel stores and the paged text element, measured with the
// fixed-width rasteriser (cell = em / 2 wide, em + em / 4 high; a glyph is a
// full box with a half-covered left column; blanks are empty).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gfx/AClipText.h"
#include "gfx/OBitmap.h"
#include "gfx/TextStyle.h"
#include "platform/FixedTextRasterizer.h"
#include "platform/SdlTextRasterizer.h"
#include "tests/support/FakePlatformTest.h"

namespace {

// Ink and paper share no colour channel, so a blended pixel shows each share on its own: half
// coverage of 0x0000FF over 0x00FF00 reads 0x007F80.
constexpr uint32_t kInk = 0x0000FF;
constexpr uint32_t kPaper = 0x00FF00;
// Tests fill a bitmap with this value first, so any pixel a draw reaches stops matching it.
constexpr uint32_t kUntouched = 0x123456;

class TextTest : public FakePlatformTest {
  protected:
    // Each test gets the fixed-width rasteriser and a freshly built style, because tests assign
    // through the shared CurrentTextStyle() reference.
    TextTest() {
        fake.SetTextRasterizer(platform::CreateFixedTextRasterizer());
        CurrentTextStyle() = TextStyle();
    }

    // Size 15 points is a 20-pixel em: cells 10 wide and 25 high, glyph rows
    // 5..23 of the cell.
    static TextStyle Style15() {
        TextStyle style;
        style.size = 15;
        // Distinct ink and paper let a test tell a glyph from its cell's background.
        style.text_colour = kInk;
        style.back_colour = kPaper;
        return style;
    }
};

TEST(TextStyleTest, DefaultsAndSize) {
    const TextStyle style;
    EXPECT_EQ(style.text_colour, 0x000000u);
    EXPECT_EQ(style.back_colour, 0xFFFFFFu);
    EXPECT_EQ(style.style_flags, 0u);
    EXPECT_EQ(style.charset, 1u);
    EXPECT_EQ(style.size, 10);
    EXPECT_STREQ(style.face, "Arial");

    const struct {
        int points;
        int em;
    } cases[] = {{10, 13}, {12, 16}, {14, 19}, {15, 20}, {1, 1}, {-10, 13}, {0, 13}};
    for (const auto& c : cases)
        EXPECT_EQ(EmPixels(c.points), c.em) << c.points;
}

TEST(TextStyleTest, LongFaceNameIsCutAndTerminated) {
    TextStyle style;
    // The cut keeps 31 characters, and the font request carries the same cut name.
    style.SetFace("A face name far longer than thirty-one characters");
    EXPECT_EQ(std::string(style.face), std::string("A face name far longer than thi"));
    EXPECT_EQ(FontRequestFor(style).face.size(), 31u);
}

TEST(TextStyleTest, FontRequestFollowsFlags) {
    TextStyle style;
    style.style_flags = kTextItalic | kTextUnderline;
    style.size = 14;
    // Size 14 becomes an em of 19 through EmPixels, and each flag becomes its own boolean in the
    // request.
    const platform::FontRequest font = FontRequestFor(style);
    EXPECT_EQ(font.em_pixels, 19);
    EXPECT_FALSE(font.bold);
    EXPECT_TRUE(font.italic);
    EXPECT_TRUE(font.underline);
}

TEST_F(TextTest, ExtentOfEmptyTextIsZeroWideAndOneLineHigh) {
    OBitmap bitmap(10, 10);
    int width = -1;
    int height = -1;
    ASSERT_TRUE(bitmap.TextExtent("", &width, &height));
    EXPECT_EQ(width, 0);
    // Width 0 does not collapse the height: one line is still reported.
    EXPECT_EQ(height, 16);  // 10 points: em 13 plus 3 rows of leading
    ASSERT_TRUE(bitmap.TextExtent("abc", &width, &height));
    // At em 13 each cell is 13 / 2 = 6 pixels wide, so three cells give 18.
    EXPECT_EQ(width, 18);
}

TEST_F(TextTest, BitmapsWithoutStoreFailAndDrawNothing) {
    OBitmap empty;
    OBitmap zero_sized(0, 0);
    // Starting the outputs at 7 shows that a failed extent still writes zeros.
    for (OBitmap* bitmap : {&empty, &zero_sized}) {
        int width = 7;
        int height = 7;
        EXPECT_FALSE(bitmap->TextExtent("abc", &width, &height));
        EXPECT_EQ(width, 0);
        EXPECT_EQ(height, 0);
        EXPECT_FALSE(bitmap->DrawText("abc", 0, 0));
    }
    OBitmap bitmap(10, 10);
    // A null string fails even on a bitmap that has a store.
    EXPECT_FALSE(bitmap.DrawText(nullptr, 0, 0));
}

TEST_F(TextTest, AbsurdSizeFailsAndLeavesPixels) {
    OBitmap bitmap(10, 10);
    bitmap.fill_colour = kUntouched;
    bitmap.Fill();
    // At this size the extent and the draw both fail, and the earlier fill shows that no pixel was
    // written.
    CurrentTextStyle().size = 1000000;
    int width = 0;
    int height = 0;
    EXPECT_FALSE(bitmap.TextExtent("a", &width, &height));
    EXPECT_FALSE(bitmap.DrawText("a", 0, 0));
    EXPECT_EQ(bitmap.GetPixel(5, 5), kUntouched);
}

TEST_F(TextTest, TextTopLandsOneRowAboveItsOwnBitmapsY) {
    OBitmap bitmap(30, 40);
    bitmap.fill_colour = kUntouched;
    bitmap.Fill();
    CurrentTextStyle() = Style15();
    ASSERT_TRUE(bitmap.DrawText("ab", 2, 10));

    // The 20 by 25 cell starts at image row 9; glyph rows 5..23 are rows 14..32.
    EXPECT_EQ(bitmap.GetPixel(5, 8), kUntouched);
    // Row 9 is cell row 0: paper, not yet glyph.
    EXPECT_EQ(bitmap.GetPixel(5, 9), kPaper);
    EXPECT_EQ(bitmap.GetPixel(5, 13), kPaper);
    EXPECT_EQ(bitmap.GetPixel(5, 14), kInk);
    EXPECT_EQ(bitmap.GetPixel(5, 32), kInk);
    // Row 33 is cell row 24, the last of the cell's 25 rows, and row 34 lies below the cell.
    EXPECT_EQ(bitmap.GetPixel(5, 33), kPaper);
    EXPECT_EQ(bitmap.GetPixel(5, 34), kUntouched);
    // Columns: cell edges at 2 and 12, the cells end at 21.
    EXPECT_EQ(bitmap.GetPixel(1, 20), kUntouched);
    // Column 2 is the first cell's half-covered left column, so ink and paper each give about
    // half.
    EXPECT_EQ(bitmap.GetPixel(2, 20), 0x007F80u);  // half coverage
    // Column 11 is the first cell's last column, which the glyph leaves as paper. Column 13 is
    // inside the second glyph, whose half column is 12.
    EXPECT_EQ(bitmap.GetPixel(11, 20), kPaper);
    EXPECT_EQ(bitmap.GetPixel(13, 20), kInk);
    // The two cells span columns 2 to 21, so column 22 is never touched.
    EXPECT_EQ(bitmap.GetPixel(22, 20), kUntouched);
}

TEST_F(TextTest, TextAtTopLosesItsFirstRowToTheSpareRow) {
    OBitmap bitmap(10, 30);
    bitmap.fill_colour = kUntouched;
    bitmap.Fill();
    CurrentTextStyle() = Style15();
    ASSERT_TRUE(bitmap.DrawText("a", 0, 0));
    EXPECT_EQ(bitmap.GetPixel(4, 0), kPaper);  // cell row 1
    EXPECT_EQ(bitmap.GetPixel(4, 4), kInk);    // cell row 5
    // Cell row 24 lands on image row 23, and row 24 is past the cell.
    EXPECT_EQ(bitmap.GetPixel(4, 23), kPaper);
    EXPECT_EQ(bitmap.GetPixel(4, 24), kUntouched);
}

TEST_F(TextTest, InAnAtlasTheShiftGrowsByTheRowsAboveTheImage) {
    // The section is 10 rows taller than the image, and text is placed in the
    // section's rows counted from its top.
    auto* atlas = new DibSection;
    ASSERT_TRUE(atlas->Create(40, 50));
    // Both bitmaps draw from the one 40 by 50 section. The test checks only where second's text
    // lands within its own rows.
    OBitmap first(20, 40, atlas);
    OBitmap second(20, 40, atlas);
    second.fill_colour = kUntouched;
    second.Fill();
    CurrentTextStyle() = Style15();
    ASSERT_TRUE(second.DrawText("a", 0, 20));
    EXPECT_EQ(second.GetPixel(4, 9), kPaper);  // cell row 0 at 20 - 1 - 10
    EXPECT_EQ(second.GetPixel(4, 8), kUntouched);
    // Glyph row 5 of a cell that starts at image row 9 falls on row 14.
    EXPECT_EQ(second.GetPixel(4, 14), kInk);
}

TEST_F(TextTest, TextIsClippedToTheBuffer) {
    OBitmap bitmap(12, 12);
    bitmap.fill_colour = kUntouched;
    bitmap.Fill();
    CurrentTextStyle() = Style15();
    const struct {
        int x;
        int y;
    } places[] = {{-5, -20}, {-100, 0}, {500, 500}, {0, -500}, {INT32_MIN, INT32_MAX},
                  {-15, 6},  {8, 8}};
    for (const auto& place : places) {
        // Every placement returns true, even one far outside or at the int limits, so clipping is
        // not a failure.
        EXPECT_TRUE(bitmap.DrawText("abcdef", place.x, place.y)) << place.x << "," << place.y;
    }
    // The (8, 8) text covers the bottom right corner.
    EXPECT_EQ(bitmap.GetPixel(9, 11), kPaper);
    // The (8, 8) text is drawn last, so it overwrites the earlier text here. Both pixels are its
    // cell row 4, just above the glyph rows, so they show paper.
    EXPECT_EQ(bitmap.GetPixel(10, 11), kPaper);
}

TEST_F(TextTest, CoverageBlendsInkOverPaper) {
    OBitmap bitmap(10, 30);
    TextStyle style = Style15();
    style.text_colour = 0xFFFFFF;
    style.back_colour = 0x000000;
    CurrentTextStyle() = style;
    // Drawn at y 1, the cell starts at image row 0, so row 10 lies within the glyph rows 5 to 23.
    ASSERT_TRUE(bitmap.DrawText("a", 0, 1));
    // The half-covered left column blends white over black to 0x808080, and the full columns give
    // pure white.
    EXPECT_EQ(bitmap.GetPixel(0, 10), 0x808080u);
    EXPECT_EQ(bitmap.GetPixel(1, 10), 0xFFFFFFu);
}

// --- AClipText -------------------------------------------------------------------

class ClipTextTest : public TextTest {
  protected:
    // Column of the first non-paper pixel on image row 10 of a frame, or -1.
    static int FirstInkColumn(const OBitmap& page, int row = 10) {
        for (int col = 0; col < page.Width(); ++col) {
            // A half-covered column also counts as ink here, because it differs from paper.
            if (page.GetPixel(col, row) != kPaper) return col;
        }
        return -1;
    }
};

TEST_F(ClipTextTest, DefaultStyleAndConstruction) {
    // With a null style the element uses its own defaults: the face, size, flags and colours
    // checked below.
    const AClipText text(nullptr, 7, 9, 120, 60, "Hello", 0);
    EXPECT_STREQ(text.style.face, "Times New Roman");
    EXPECT_EQ(text.style.size, 14);
    EXPECT_EQ(text.style.style_flags, 3u);
    EXPECT_EQ(text.style.text_colour, 0x004129u);
    EXPECT_EQ(text.style.back_colour, 0xFFFFFFu);
    EXPECT_EQ(text.style.charset, 1u);
    EXPECT_FALSE(text.shadow);
    EXPECT_EQ(text.x, 7);
    EXPECT_EQ(text.y, 9);
    EXPECT_EQ(text.width, 120);
    EXPECT_EQ(text.height, 60);
    // Text yields one page as wide as the element, keyed on its paper colour.
    ASSERT_EQ(text.frame_count, 1);
    EXPECT_EQ(text.frames[0]->Width(), 120);
    EXPECT_EQ(text.frames[0]->colour_key, 0xFFFFFFu);

    const AClipText empty(nullptr, 0, 0, 50, 50);
    // Without text no page is built.
    EXPECT_EQ(empty.frame_count, 0);
}

TEST_F(ClipTextTest, CentredLinesStartHalfTheSpareWidthIn) {
    const TextStyle style = Style15();
    const struct {
        const char* text;
        int page_width;
        int first_column;
    } cases[] = {
        {"abcdefghij", 301, 100},  // 100 pixels on 301
        {"abcd efgh", 301, 105},   // the blank counts as measured
        {"abcdefghij", 100, 0},    // fills the line exactly
        {"abcdefghijkl", 100, -10},
    };
    for (const auto& c : cases) {
        AClipText text(&style, 0, 0, c.page_width, 100, c.text, AClipText::kAlignCentre);
        ASSERT_EQ(text.frame_count, 1);
        // When a line is wider than the page it starts left of column 0. Clipping then makes
        // column 0 the first ink: (100 - 120) / 2 = -10.
        const int expected = c.first_column < 0 ? 0 : c.first_column;
        EXPECT_EQ(FirstInkColumn(*text.frames[0]), expected) << c.text;
        if (c.first_column >= 0) {
            // The first ink column is the half-covered one, so the column after it must be full
            // ink. For example, (301 - 90) / 2 = 105 puts that full column at 106.
            EXPECT_EQ(text.frames[0]->GetPixel(c.first_column + 1, 10), kInk) << c.text;
        }
    }
}

TEST_F(ClipTextTest, TwoLineFeedsGiveAnEmptyLine) {
    const TextStyle style = Style15();
    AClipText spaced(&style, 0, 0, 100, 200, "a\n\nb", 0);
    AClipText packed(&style, 0, 0, 100, 200, "a\nb", 0);
    const OBitmap& with_gap = *spaced.frames[0];
    const OBitmap& without = *packed.frames[0];
    // Lines are 25 high: "b" is on the third line (y 50) or the second (y 25).
    EXPECT_EQ(without.GetPixel(4, 25 + 10), kInk);
    EXPECT_EQ(with_gap.GetPixel(4, 25 + 10), kPaper);
    EXPECT_EQ(with_gap.GetPixel(4, 50 + 10), kInk);
}

TEST_F(ClipTextTest, WordsWrapBeforeReachingThePageWidth) {
    const TextStyle style = Style15();
    // Each word counts its width plus a blank: 40, 80, then 120 reaches 100.
    AClipText left(&style, 0, 0, 100, 200, "aaa bbb ccc", 0);
    const OBitmap& page = *left.frames[0];
    // Column 40 starts "bbb", 30 pixels of "aaa" plus one 10-pixel blank. It is the half column,
    // so 41 is the first full ink.
    EXPECT_EQ(page.GetPixel(41, 10), kInk);  // "bbb" at 30 + one blank
    // Column 35 falls in the blank cell between the words.
    EXPECT_EQ(page.GetPixel(35, 10), kPaper);
    EXPECT_EQ(page.GetPixel(1, 25 + 10), kInk);  // "ccc" on the second line
    // Column 81 would be inside "ccc" had it stayed on the first line.
    EXPECT_EQ(page.GetPixel(81, 10), kPaper);

    // A word wider than the page still takes a line of its own.
    AClipText wide(&style, 0, 0, 50, 200, "abcdefgh ab", 0);
    // "abcdefgh" is 80 pixels on a 50-wide page: the line is kept and clipped, and "ab" goes to
    // the next line.
    EXPECT_EQ(wide.frames[0]->GetPixel(41, 10), kInk);
    EXPECT_EQ(wide.frames[0]->GetPixel(1, 35), kInk);
}

TEST_F(ClipTextTest, JustifiedGapsSpreadTheFreeWidth) {
    const TextStyle style = Style15();
    // First line: 2 words, 80 counted: gap ((100 - 80) + 10) / 2 = 15.
    AClipText text(&style, 0, 0, 100, 200, "aaa bbb ccc", 1);
    const OBitmap& page = *text.frames[0];
    EXPECT_EQ(FirstInkColumn(page), 0);
    EXPECT_EQ(page.GetPixel(44, 10), kPaper);
    // With a 15-pixel gap, "bbb" starts at 30 + 15 = 45, its half-covered column. That pixel is
    // neither paper nor full ink.
    EXPECT_NE(page.GetPixel(45, 10), kPaper);
    EXPECT_EQ(page.GetPixel(46, 10), kInk);
    // The last line is justified too, but a single word stays at 0.
    EXPECT_EQ(FirstInkColumn(page, 35), 0);
}

TEST_F(ClipTextTest, PagesBreakWhenTheNextLineWouldReachTheBottom) {
    const TextStyle style = Style15();
    // Lines are 25 high on a 60-high page: wrapped text fits two lines a
    // page (50 + 25 reaches 60), unbroken paragraphs three (y reaches 75).
    AClipText wrapped(&style, 0, 0, 100, 60, "a\nb\nc\nd\ne", 0);
    // Five lines at two per page make three pages.
    EXPECT_EQ(wrapped.frame_count, 3);
    AClipText unbroken(&style, 0, 0, 100, 60, "a\nb\nc\nd\ne", 3);
    // At three lines per page, five lines make two pages.
    EXPECT_EQ(unbroken.frame_count, 2);
    // Every page is keyed on the paper colour.
    for (const OBitmap* frame : wrapped.frames)
        EXPECT_EQ(frame->colour_key, kPaper);
    // "c" opens the second wrapped page, "d" the second unbroken one.
    EXPECT_EQ(wrapped.frames[1]->GetPixel(4, 10), kInk);
    EXPECT_EQ(unbroken.frames[1]->GetPixel(4, 10), kInk);
}

TEST_F(ClipTextTest, LinesTallerThanThePageMakeNoBlankPages) {
    const TextStyle style = Style15();
    // Each 25-high line on a 20-high page gets its own page, and no empty page comes between them.
    AClipText text(&style, 0, 0, 100, 20, "a\nb", 0);
    ASSERT_EQ(text.frame_count, 2);
    EXPECT_EQ(text.frames[0]->GetPixel(4, 10), kInk);
    EXPECT_EQ(text.frames[1]->GetPixel(4, 10), kInk);
}

TEST_F(ClipTextTest, ShadowIsABlackCopyTwoPixelsRightAndDown) {
    TextStyle style = Style15();
    style.text_colour = 0xFFFFFF;
    // The paper is one step off black, so the black shadow stays distinct from the colour key.
    style.back_colour = 0x000100;
    AClipText text(&style, 0, 0, 60, 40);
    // The element was built without text, so SetText builds the page with the shadow on.
    text.shadow = true;
    text.SetText("a", 0);
    ASSERT_EQ(text.frame_count, 1);
    const OBitmap& page = *text.frames[0];
    EXPECT_EQ(page.colour_key, 0x000100u);
    // The white glyph covers columns 1..8 and rows 4..22; its shadow columns
    // 3..10 and rows 6..24.
    EXPECT_EQ(page.GetPixel(5, 10), 0xFFFFFFu);
    // Column 10 is inside the shadow but right of the glyph, so it shows black.
    EXPECT_EQ(page.GetPixel(10, 20), 0x000000u);
    EXPECT_EQ(page.GetPixel(5, 24), 0x000000u);
    EXPECT_EQ(page.GetPixel(5, 25), 0x000100u);
    // Column 11 lies past the shadow's last column, 10.
    EXPECT_EQ(page.GetPixel(11, 10), 0x000100u);
    EXPECT_EQ(page.GetPixel(30, 30), 0x000100u);
}

}  // namespace

// --- The SDL2_ttf rasteriser -------------------------------------------------------

class SdlTextTest : public FakePlatformTest {
  protected:
    // A request with only face, size and boldness set, so each case differs by just those.
    static platform::FontRequest Font(const char* face, int em, bool bold = false) {
        platform::FontRequest font;
        font.face = face;
        font.em_pixels = em;
        font.bold = bold;
        return font;
    }

    // Counts pixels with any coverage, however faint.
    static int Covered(const platform::TextCoverage& coverage) {
        int count = 0;
        for (const uint8_t alpha : coverage.alpha)
            count += alpha > 0 ? 1 : 0;
        return count;
    }

    platform::SdlTextRasterizer text;
};

TEST_F(SdlTextTest, FacesResolveToTheirMetricCompatibleEquivalents) {
    // The remaining checks depend on the rasteriser having loaded.
    ASSERT_TRUE(text.Ready());
    const struct {
        const char* face;
        bool bold;
        const char* file_part;
    } cases[] = {
        {"Arial", false, "LiberationSans-Regular"},
        {"Arial", true, "LiberationSans-Bold"},
        {"Times New Roman", false, "LiberationSerif-Regular"},
        {"times new roman", true, "LiberationSerif-Bold"},
    };
    for (const auto& c : cases) {
        bool has_bold = false;
        // The outputs start at values the call must overwrite, so a stale value would show.
        bool has_italic = true;
        // Face names match regardless of case. has_bold reports whether the chosen file is itself
        // bold.
        const std::string file = text.ResolveFile(Font(c.face, 13, c.bold), &has_bold, &has_italic);
        EXPECT_NE(file.find(c.file_part), std::string::npos) << c.face << ": " << file;
        EXPECT_EQ(has_bold, c.bold) << c.face;
        EXPECT_FALSE(has_italic) << c.face;
    }
    bool has_bold = false;
    bool has_italic = false;
    // An unknown face still resolves to some file.
    EXPECT_FALSE(text.ResolveFile(Font("No Such Face 42", 13), &has_bold, &has_italic).empty());
}

TEST_F(SdlTextTest, MeasuresAndRendersWithSensibleSizes) {
    ASSERT_TRUE(text.Ready());
    for (const char* face : {"Arial", "Times New Roman", "No Such Face 42"}) {
        int width = 0;
        int height = 0;
        ASSERT_TRUE(text.Measure(Font(face, 13), "Hello", &width, &height)) << face;
        EXPECT_GT(width, 20) << face;
        EXPECT_LT(width, 50) << face;
        EXPECT_GE(height, 13) << face;
        EXPECT_LE(height, 20) << face;

        platform::TextCoverage coverage;
        ASSERT_TRUE(text.Render(Font(face, 13), "Hello", &coverage)) << face;
        // The rendered coverage has exactly the measured size.
        EXPECT_EQ(coverage.width, width);
        EXPECT_EQ(coverage.height, height);
        EXPECT_GT(Covered(coverage), 20) << face;
        // At least one pixel is nearly solid, so the rendering is not a faint smear.
        EXPECT_GE(*std::max_element(coverage.alpha.begin(), coverage.alpha.end()), 200) << face;
    }
    int regular = 0;
    int bold = 0;
    int height = 0;
    ASSERT_TRUE(text.Measure(Font("Arial", 19), "Hello World", &regular, &height));
    ASSERT_TRUE(text.Measure(Font("Arial", 19, true), "Hello World", &bold, &height));
    // A bold request measures wider than a regular one.
    EXPECT_GT(bold, regular);

    int empty_width = 5;
    ASSERT_TRUE(text.Measure(Font("Arial", 13), "", &empty_width, &height));
    EXPECT_EQ(empty_width, 0);
    // Empty text is zero wide but still one line high.
    EXPECT_GT(height, 0);
}

TEST_F(SdlTextTest, ItalicAndUnderlineChangeTheGlyphs) {
    ASSERT_TRUE(text.Ready());
    platform::FontRequest italic = Font("Arial", 19);
    italic.italic = true;
    bool has_bold = true;
    bool has_italic = false;
    // An italic request picks the italic file and reports italic, not bold.
    EXPECT_NE(text.ResolveFile(italic, &has_bold, &has_italic).find("LiberationSans-Italic"),
              std::string::npos);
    EXPECT_FALSE(has_bold);
    EXPECT_TRUE(has_italic);

    platform::FontRequest underlined = Font("Arial", 19);
    underlined.underline = true;
    platform::TextCoverage plain;
    platform::TextCoverage slanted;
    platform::TextCoverage lined;
    ASSERT_TRUE(text.Render(Font("Arial", 19), "lll", &plain));
    ASSERT_TRUE(text.Render(italic, "lll", &slanted));
    ASSERT_TRUE(text.Render(underlined, "lll", &lined));
    // Italic changes the coverage itself, and underline adds covered pixels.
    EXPECT_NE(slanted.alpha, plain.alpha);
    EXPECT_GT(Covered(lined), Covered(plain));
}

TEST_F(SdlTextTest, HighCharactersAreLatin1) {
    ASSERT_TRUE(text.Ready());
    platform::TextCoverage accented;
    platform::TextCoverage plain;
    ASSERT_TRUE(text.Render(Font("Arial", 19), "\xE9", &accented));  // e acute
    ASSERT_TRUE(text.Render(Font("Arial", 19), "e", &plain));
    // The single high byte renders as one accented glyph: more coverage than "e" and the same
    // width.
    EXPECT_GT(Covered(accented), Covered(plain));
    EXPECT_EQ(accented.width, plain.width);  // the same advance in these faces
}

TEST_F(SdlTextTest, UnusableSizesFail) {
    ASSERT_TRUE(text.Ready());
    int width = 0;
    int height = 0;
    platform::TextCoverage coverage;
    // A zero, negative or huge em fails both measuring and rendering.
    for (const int em : {0, -4, 100000}) {
        EXPECT_FALSE(text.Measure(Font("Arial", em), "a", &width, &height)) << em;
        EXPECT_FALSE(text.Render(Font("Arial", em), "a", &coverage)) << em;
    }
}

TEST_F(SdlTextTest, DrawsIntoABitmap) {
    // The fixture's fixed rasteriser is replaced, and the style reset to default black on white.
    fake.SetTextRasterizer(platform::CreateSdlTextRasterizer());
    CurrentTextStyle() = TextStyle();
    OBitmap bitmap(80, 30);
    ASSERT_TRUE(bitmap.DrawText("Score", 2, 5));
    int inked = 0;
    for (int row = 0; row < 30; ++row) {
        for (int col = 0; col < 80; ++col)
            inked += (bitmap.GetPixel(col, row) & 0xFF) < 128;
    }
    EXPECT_GT(inked, 30);
    // The text drawn at (2, 5) leaves the far corner white.
    EXPECT_EQ(bitmap.GetPixel(79, 29), 0xFFFFFFu);
}
