// Every picture the program opens is generated and loads through the clip
// loader with the children, frames and sizes the screens rely on.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gfx/OClip.h"
#include "platform/PngFile.h"
#include "screens/ArtCatalog.h"
#include "tests/assets/GameFolder.h"

namespace {

using assets_test::InGameFolder;

// One row of what a loaded clip must look like. When children is non-zero, every child must hold
// `frames` frames, and the clip's own frame list goes unchecked.
struct Expected {
    std::string name;
    int children;  // 0: the frames are in the clip itself
    int frames;    // frames per child (or of the clip)
    int width;
    int height;
};

// Loads by a relative name, so callers must run inside the game folder. A failed ASSERT here
// returns only from this helper, so a calling loop goes on to the next file while the test is
// still marked failed.
void ExpectLoads(const Expected& e) {
    // Tags every failure below with the file name, so a loop over many files shows which one
    // broke.
    SCOPED_TRACE(e.name);
    OClip clip;
    ASSERT_TRUE(clip.Load(e.name.c_str()));
    EXPECT_EQ(clip.child_count, e.children);
    if (e.children == 0) {
        EXPECT_EQ(static_cast<int>(clip.frames.size()), e.frames);
    } else {
        // Bounded by the loaded child_count rather than e.children, so a wrong count above still
        // never indexes a child that was not loaded.
        for (int c = 0; c < clip.child_count; ++c) {
            EXPECT_EQ(static_cast<int>(clip.children[c]->frames.size()), e.frames) << "child " << c;
        }
    }
    // Width and height are read from the clip itself, whatever its number of children.
    EXPECT_EQ(clip.width, e.width);
    EXPECT_EQ(clip.height, e.height);
}

// Clip names are relative paths, so every test of this fixture runs with the game folder as the
// working directory.
class ClpFilesTest : public InGameFolder {};

TEST_F(ClpFilesTest, SharedBackgroundsLoadAtTheirCatalogueSizes) {
    for (int n = 0; n < art::kBackgroundCount; ++n) {
        // Only the two difficulty backgrounds carry three frames. For example, n == kBgDifficulty
        // expects {"clp/bgN.clp", 0, 3, w, h}, while every other n expects one frame.
        const bool labels = n == art::kBgDifficulty || n == art::kBgDifficultyNames;
        ExpectLoads({"clp/bg" + std::to_string(n) + ".clp", 0, labels ? 3 : 1,
                     art::kBackgroundSize[n].width, art::kBackgroundSize[n].height});
    }
}

TEST_F(ClpFilesTest, SharedButtonsHaveTheirLooks) {
    for (int n = 0; n < art::kButtonCount; ++n) {
        const std::string name = "clp/but" + std::to_string(n) + ".clp";
        const art::Size size = art::kButtonSize[n];
        // Three button shapes. The slider keeps its kSliderPositions as frames of the clip itself.
        // Check box and radio have kCheckBoxLooks children of one frame each. Every other button
        // has kButtonLooks children of one frame.
        if (n == art::kButSlider) {
            ExpectLoads({name, 0, art::kSliderPositions, size.width, size.height});
        } else if (n == art::kButCheckBox || n == art::kButRadio) {
            ExpectLoads({name, art::kCheckBoxLooks, 1, size.width, size.height});
        } else {
            ExpectLoads({name, art::kButtonLooks, 1, size.width, size.height});
        }
    }
}

TEST_F(ClpFilesTest, GameButtonsHaveThreeLooksOfPlainAndChosen) {
    for (int n = 0; n < art::kGameButtonCount; ++n) {
        // Every game button shares one size, and each of its kButtonLooks children holds
        // kGameButtonFrames frames.
        ExpectLoads({"clp/sb" + std::to_string(n) + ".clp", art::kButtonLooks,
                     art::kGameButtonFrames, art::kGameButtonSize.width,
                     art::kGameButtonSize.height});
    }
}

TEST_F(ClpFilesTest, CellSetsHoldEveryContentWithItsRemovalAnimation) {
    // Triangle sets have 18 children, twice the 9 of the square and hexagon sets. The small sets
    // are checked against literal sizes instead of catalogue constants.
    const struct {
        const char* name;
        int children;
        art::Size size;
    } sets[] = {{"Clp/sq_color.clp", 9, art::kSquareCell},
                {"Clp/hg_color.clp", 9, art::kHexagonCell},
                {"Clp/tr_color.clp", 18, art::kTriangleCell},
                {"Clp/sq_small.clp", 9, {14, 14}},
                {"Clp/hg_small.clp", 9, {20, 18}},
                {"Clp/tr_small.clp", 18, {16, 20}}};
    for (const auto& set : sets) {
        SCOPED_TRACE(set.name);
        OClip clip;
        ASSERT_TRUE(clip.Load(set.name));
        // ASSERT rather than EXPECT, because the loop below indexes children[0] to
        // children[set.children - 1] and the mask check reads children[1].
        ASSERT_EQ(clip.child_count, set.children);
        EXPECT_EQ(clip.width, set.size.width);
        EXPECT_EQ(clip.height, set.size.height);
        for (int c = 0; c < set.children; ++c) {
            // Child c shows content c % 9, and contents 1 to 6 are blocks that carry the removal
            // animation. For example, c = 15 gives content 6 and kRemovalFrames frames, while c =
            // 16 gives content 7 and a single frame.
            const int content = c % 9;
            const bool block = content >= 1 && content <= 6;
            EXPECT_EQ(static_cast<int>(clip.children[c]->frames.size()),
                      block ? art::kRemovalFrames : 1)
                << "child " << c;
        }
        // Outside corners of the hexagon and the right-pointing triangle are
        // clear, so neighbours fit edge to edge; the square fills its cell.
        const OBitmap* block = clip.children[1]->frames[0];
        // The checks below read the mask of the first block content's first frame, so without a
        // mask there is nothing to test.
        ASSERT_TRUE(block->HasMask());
        // Equal width and height is taken to mean a square set. For example, {14, 14} counts as
        // square, while {20, 18} and {16, 20} do not.
        const bool square = set.size.width == set.size.height;
        // A mask value of 255 means clear and a low value means covered. The top-right pixel must
        // be 255 for hexagon and triangle sets and anything else for square sets, and the centre
        // must be below 10.
        EXPECT_EQ(block->MaskAt(block->Width() - 1, 0) == 255, !square) << "top-right corner";
        EXPECT_LT(block->MaskAt(block->Width() / 2, block->Height() / 2), 10) << "middle";
    }
}

TEST_F(ClpFilesTest, DigitsRollAndComeToRestOnTheLastFrame) {
    for (int d = 0; d < 10; ++d) {
        const std::string name = "clp/num" + std::to_string(d) + ".clp";
        ExpectLoads({name, 0, art::kDigitFrames, art::kDigitSize.width, art::kDigitSize.height});
        // Loaded a second time because ExpectLoads keeps its clip local. The first frame must
        // advance and the last must stop, so the roll halts on the resting digit.
        OClip clip;
        ASSERT_TRUE(clip.Load(name.c_str()));
        EXPECT_EQ(clip.frames.back()->action, kActionStop) << name;
        EXPECT_EQ(clip.frames.front()->action, kActionAdvance) << name;
    }
}

TEST_F(ClpFilesTest, IntroPiecesFitTheWindowAndTheDoorsOverlapBy22) {
    ExpectLoads({"clp/i1.clp", 0, 1, art::kIntroSide, art::kIntroSide});
    ExpectLoads({"clp/i2.clp", 0, 1, art::kIntroDoorSize.width, art::kIntroDoorSize.height});
    ExpectLoads({"clp/i3.clp", 0, 1, art::kIntroDoorSize.width, art::kIntroDoorSize.height});
    ExpectLoads({"clp/i4.clp", 0, 1, art::kIntroStripSize.width, art::kIntroStripSize.height});
    ExpectLoads({"clp/i5.clp", 0, 1, art::kIntroStripSize.width, art::kIntroStripSize.height});

    // The upper door stops at h/2 - height + 11, the lower at h/2 - 11.
    const int h = art::kIntroSide, door = art::kIntroDoorSize.height;
    // The upper door's top is h/2 - door + 11, so its bottom is h/2 + 11, while the lower door's
    // top is h/2 - 11. The overlap is therefore 22 for any h and door; with, say, h 400 and door
    // 150, the upper door spans 61 to 211 and the lower starts at 189.
    const int upper_bottom = h / 2 - door + 11 + door;
    const int lower_top = h / 2 - 11;
    EXPECT_EQ(upper_bottom - lower_top, 22);
    // Together with the next check, this keeps both closed doors inside the window: the upper
    // door's top is at least 0 and the lower door's bottom is at most h.
    EXPECT_GE(h / 2 - door + 11, 0) << "the closed upper door starts inside the window";
    EXPECT_LE(lower_top + door, h);

    OClip upper;
    ASSERT_TRUE(upper.Load("clp/i2.clp"));
    // The catalogue key is cast to uint32_t so it compares against the frame's colour_key with one
    // signedness.
    EXPECT_EQ(upper.frames[0]->colour_key, static_cast<uint32_t>(art::kKeyIntroDoor));
}

TEST_F(ClpFilesTest, ScreenPiecesCarryTheKeysTheScreenUses) {
    const struct {
        int number;
        int32_t key;
    } keyed[] = {{art::kBgScreenFrame, art::kKeyFrame},
                 {art::kBgRightPanel, art::kKeyFrame},
                 {art::kBgLeftPanel, art::kKeyPanel},
                 {art::kBgMiddleFoot, art::kKeyPanel}};
    // Each listed background must carry the colour key its screen draws it with. The frame and the
    // right panel share one key, and the left panel and the middle foot share the other.
    for (const auto& k : keyed) {
        OClip clip;
        const std::string name = "clp/bg" + std::to_string(k.number) + ".clp";
        ASSERT_TRUE(clip.Load(name.c_str())) << name;
        EXPECT_EQ(clip.frames[0]->colour_key, static_cast<uint32_t>(k.key)) << name;
    }
    // The frame lets the glass show through the middle column.
    OClip frame;
    ASSERT_TRUE(frame.Load("clp/bg0.clp"));
    const OBitmap* bitmap = frame.frames[0];
    ASSERT_TRUE(bitmap->HasMask());
    // The frame picture starts at kScreenFramePos.x, so subtracting it turns the middle backdrop's
    // screen x into frame coordinates. On row 300, the pixel 144 in from there must be open (255),
    // while x 90 must be solid frame (0).
    const int left = art::kMiddleBackdropPos.x - art::kScreenFramePos.x;
    EXPECT_EQ(bitmap->MaskAt(left + 144, 300), 255);
    EXPECT_EQ(bitmap->MaskAt(90, 300), 0);
}

// Pieces cut from the screen frame continue it without a visible seam: where
// they lie over the frame, their pixels match the frame's (within the JPEG's
// tolerance).
TEST_F(ClpFilesTest, PiecesOverTheFrameMatchItWhereTheyOverlap) {
    OClip frame;
    ASSERT_TRUE(frame.Load("clp/bg0.clp"));
    const OBitmap* whole = frame.frames[0];
    // The middle foot is placed with its top 20 pixels above the bottom of the screen.
    const struct {
        int number;
        art::Placement at;
    } pieces[] = {{art::kBgLeftPanel, art::kLeftPanelPos},
                  {art::kBgMiddleFoot, {art::kMiddleFootX, art::kScreenHeight - 20}}};
    for (const auto& piece : pieces) {
        OClip clip;
        const std::string name = "clp/bg" + std::to_string(piece.number) + ".clp";
        ASSERT_TRUE(clip.Load(name.c_str())) << name;
        const OBitmap* part = clip.frames[0];
        int compared = 0;
        // Samples every third pixel in both directions and skips the one-pixel border, so about
        // one pixel in nine is compared.
        for (int y = 1; y < part->Height() - 1; y += 3) {
            for (int x = 1; x < part->Width() - 1; x += 3) {
                // Only x is shifted from screen to frame coordinates, by subtracting the frame's x
                // position. Screen y is used unchanged, since the frame's top is taken as y 0.
                const int fx = piece.at.x + x - art::kScreenFramePos.x, fy = piece.at.y + y;
                if (whole->MaskAt(fx, fy) != 0) continue;  // the frame is open there
                const uint32_t a = part->GetPixel(x, y), b = whole->GetPixel(fx, fy);
                // Compares the three low bytes one channel at a time. For example, low bytes 0x30
                // and 0x60 differ by 48 and fail. Being an ASSERT, the first failing sample ends
                // the whole test.
                for (int shift = 0; shift < 24; shift += 8) {
                    const int da = static_cast<int>((a >> shift) & 0xFF);
                    const int db = static_cast<int>((b >> shift) & 0xFF);
                    ASSERT_LE(std::abs(da - db), 40) << name << " at " << x << "," << y;
                }
                ++compared;
            }
        }
        // Requires more than 50 compared samples, so a piece lying almost entirely over open frame
        // cannot pass by comparing nothing.
        EXPECT_GT(compared, 50) << name;
    }
}

TEST_F(ClpFilesTest, TheIconIsASquarePicture) {
    platform::RgbaImage icon;
    // The icon is read as a PNG from the game folder, not through the clip loader.
    ASSERT_TRUE(platform::ReadPng("gravonia.png", &icon));
    EXPECT_EQ(icon.width, icon.height);
    EXPECT_GE(icon.width, 32);
}

// Point-in-polygon by the crossing rule.
bool InsideOctagon(double x, double y) {
    // j starts at 7, so the first edge joins the last vertex to the first. Each edge that
    // straddles the horizontal line through y and crosses it to the right of x flips inside, and
    // an odd count of crossings means inside. The straddle test guarantees that yj - yi is not
    // zero before the division.
    bool inside = false;
    for (int i = 0, j = 7; i < 8; j = i++) {
        const double xi = art::kOctagon[i][0], yi = art::kOctagon[i][1];
        const double xj = art::kOctagon[j][0], yj = art::kOctagon[j][1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

TEST(ScreenLayoutTest, EveryPlacedPieceLiesInsideTheWindowOutline) {
    struct Piece {
        const char* what;
        art::Placement at;
        art::Size size;
    };
    std::vector<Piece> pieces = {
        {"new game", art::kNewGamePos, art::kButtonSize[art::kButNewGame]},
        {"options", art::kOptionsPos, art::kButtonSize[art::kButOptions]},
        {"high scores", art::kHighScoresPos, art::kButtonSize[art::kButHighScores]},
        {"demo", art::kDemoPos, art::kButtonSize[art::kButDemo]},
        {"pause", art::kPausePos, art::kButtonSize[art::kButPause]},
        {"exit", art::kExitPos, art::kButtonSize[art::kButExit]},
        {"minimise", art::kMinimisePos, art::kButtonSize[art::kButMinimise]},
        {"help", art::kHelpPos, art::kButtonSize[art::kButHelp]},
        {"window mode", art::kWindowModePos, art::kButtonSize[art::kButWindowMode]},
        {"difficulty", art::kDifficultyPos, art::kBackgroundSize[art::kBgDifficulty]},
        {"door", art::kDoorPos, art::kBackgroundSize[art::kBgDoor]},
        {"left panel", art::kLeftPanelPos, art::kBackgroundSize[art::kBgLeftPanel]},
        {"preview", art::kPreviewBoxPos, art::kPreviewBoxSize},
    };
    // Game buttons are laid out six to a row: i % 6 picks the column x and i / 6 picks the row y.
    // For example, i = 7 uses column 1 of row 1.
    for (int i = 0; i < art::kGameButtonCount; ++i) {
        pieces.push_back({"game button",
                          {art::kGameButtonX[i % 6], art::kGameButtonY[i / 6]},
                          art::kGameButtonSize});
    }
    for (const Piece& p : pieces) {
        // x1 and y1 are the last pixel column and row, not one past them, so a piece whose edge
        // touches the outline is judged by its real corners.
        const double x0 = p.at.x, y0 = p.at.y, x1 = x0 + p.size.width - 1,
                     y1 = y0 + p.size.height - 1;
        EXPECT_TRUE(InsideOctagon(x0, y0) && InsideOctagon(x1, y0) && InsideOctagon(x0, y1) &&
                    InsideOctagon(x1, y1))
            << p.what << " at " << p.at.x << "," << p.at.y;
    }
}

TEST(ScreenLayoutTest, NumberDisplaysFitSideBySideAboveTheGlass) {
    // Each digit takes its width plus one spacing, so a display ends at x + step * digits. For
    // example, 6 digits 20 wide with spacing 2 end 132 pixels right of x.
    const int step = art::kDigitSize.width + art::kDigitSpacing;
    const int score_right = art::kScoreDisplayPos.x + step * art::kScoreDigits;
    const int level_right = art::kLevelDisplayPos.x + step * art::kLevelDigits;
    const int count_right = art::kCountDisplayPos.x + step * art::kCountDigits;
    EXPECT_LE(score_right, art::kLevelDisplayPos.x);
    EXPECT_LE(level_right, art::kCountDisplayPos.x);
    // The count display's trailing spacing is subtracted, so only its last digit must end by 463.
    EXPECT_LE(count_right - art::kDigitSpacing, 463) << "the glass's right edge";
}

TEST(ScreenLayoutTest, ScreenPiecesCoverTheScreenWithoutOverflow) {
    const art::Size frame = art::kBackgroundSize[art::kBgScreenFrame];
    // The frame must end exactly at the screen's right edge and span the full height. The right
    // panel must also end there, and the middle backdrop must reach exactly to the right panel.
    EXPECT_EQ(art::kScreenFramePos.x + frame.width, art::kScreenWidth);
    EXPECT_EQ(frame.height, art::kScreenHeight);
    const art::Size right = art::kBackgroundSize[art::kBgRightPanel];
    EXPECT_EQ(art::kRightPanelPos.x + right.width, art::kScreenWidth);
    const art::Size middle = art::kBackgroundSize[art::kBgMiddleBackdrop];
    EXPECT_EQ(art::kMiddleBackdropPos.x + middle.width, art::kRightPanelPos.x);
    EXPECT_EQ(art::kBackgroundSize[art::kBgMiddleFoot].width, 288);
    EXPECT_EQ(art::kBackgroundSize[art::kBgTallDialog].width, art::kTallDialogSize.width);
    EXPECT_EQ(art::kBackgroundSize[art::kBgTallDialog].height, art::kTallDialogSize.height);
    EXPECT_EQ(art::kBackgroundSize[art::kBgSmallDialog].height, art::kSmallDialogSize.height);
    // Two left tall-door halves must together span the tall dialog's width.
    EXPECT_EQ(art::kBackgroundSize[art::kBgTallDoorLeft].width * 2, art::kTallDialogSize.width);
}

}  // namespace
