// A picture of the main game screen put together from the generated pieces
// at the places the screen gives them, to check that they fit the layout and
// the octagonal window.

#include <algorithm>
#include <cmath>

#include "board/GridGeometry.h"
#include "game/PictureLevels.h"
#include "screens/ArtCatalog.h"
#include "tools/assetgen/Art.h"
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Levels.h"

namespace {

void Place(Canvas& screen, const Canvas& piece, double x, double y) {
    screen.Paste(piece, x, y);
}

// Where the glass draws cell (c, r), visible rows counted from 0.
void CellPos(int grid, int c, int r, double* x, double* y) {
    const GridLayout& layout = LayoutOfGrid(grid);
    const GridPoint at = CellPixel(grid, c, r + kFirstVisibleRow, layout.origin_x, layout.origin_y,
                                   layout.cell_width, layout.cell_height, layout.column_step);
    *x = at.x;
    *y = at.y;
}

// Uses the second picture level. MakePlayable leaves rows 2 and 3 empty, so the colour-6 figure
// there covers only blank cells. Odd columns of grid 2 use children shifted by kCellChildren.
void DrawGlass(Canvas& screen, int grid) {
    const LevelMatrix level = PictureLevels(grid)[1];
    for (int r = 0; r < level.height; ++r) {
        for (int c = 0; c < level.width; ++c) {
            int colour =
                PictureColourOfLetter(level.cells[static_cast<size_t>(r) * level.width + c]);
            // A falling figure near the top, with its shadow below.
            if (r >= 2 && r <= 3 && c >= 3 && c <= 4 + (r == 3)) colour = 6;
            const int child = colour + (grid == 2 && c % 2 == 1 ? art::kCellChildren : 0);
            double x, y;
            CellPos(grid, c, r, &x, &y);
            Place(screen, *DrawCell(grid, child, colour == 6 && r == 3 && c == 5 ? 3 : 0, false), x,
                  y);
        }
    }
}

// Fills places from the right with value % 10, so 1250 in four places reads 1, 2, 5, 0 and short
// values get leading zeros. High digits beyond the places are dropped. The last frame is the digit
// at rest.
void DrawNumber(Canvas& screen, art::Placement at, int digits, int value) {
    for (int place = digits - 1; place >= 0; --place) {
        const int x = at.x + (art::kDigitSize.width + art::kDigitSpacing) * place;
        Place(screen, *DrawDigit(value % 10, art::kDigitFrames - 1), x, at.y);
        value /= 10;
    }
}

}  // namespace

// Each paste covers the earlier ones. The glass goes in after the backdrop and before the frame so
// the frame hides any overflow.
std::unique_ptr<Canvas> ComposeMockup(int grid, bool paused) {
    auto screen = std::make_unique<Canvas>(art::kScreenWidth, art::kScreenHeight);
    cairo_t* cr = screen->cr();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // Depth order: the highest depth first.
    Place(*screen, *DrawBackground(art::kBgMiddleBackdrop), art::kMiddleBackdropPos.x,
          art::kMiddleBackdropPos.y);
    DrawGlass(*screen, grid);
    Place(*screen, *DrawBackground(art::kBgScreenFrame), art::kScreenFramePos.x,
          art::kScreenFramePos.y);
    Place(*screen, *DrawBackground(art::kBgRightPanel), art::kRightPanelPos.x,
          art::kRightPanelPos.y);
    Place(*screen, *DrawBackground(art::kBgMiddleFoot), art::kMiddleFootX,
          art::kScreenHeight - art::kBackgroundSize[art::kBgMiddleFoot].height);
    Place(*screen, *DrawBackground(art::kBgDoor), art::kDoorPos.x, art::kDoorPos.y);
    Place(*screen, *DrawBackground(art::kBgLeftPanel), art::kLeftPanelPos.x, art::kLeftPanelPos.y);
    Place(*screen, *DrawBackground(art::kBgDifficulty, 1), art::kDifficultyPos.x,
          art::kDifficultyPos.y);
    const struct {
        int number;
        art::Placement at;
        int look;
    } buttons[] = {
        {art::kButNewGame, art::kNewGamePos, 0},       {art::kButOptions, art::kOptionsPos, 2},
        {art::kButHighScores, art::kHighScoresPos, 0}, {art::kButDemo, art::kDemoPos, 0},
        {art::kButPause, art::kPausePos, 0},           {art::kButExit, art::kExitPos, 0},
        {art::kButMinimise, art::kMinimisePos, 0},     {art::kButHelp, art::kHelpPos, 0},
        {art::kButWindowMode, art::kWindowModePos, 0}};
    for (const auto& b : buttons)
        Place(*screen, *DrawButton(b.number, b.look), b.at.x, b.at.y);
    // Six game buttons per row: x comes from i % 6 and y from i / 6. The button whose index equals
    // grid is passed true.
    for (int i = 0; i < art::kGameButtonCount; ++i) {
        Place(*screen, *DrawGameButton(i, i == 7 ? 2 : 0, i == grid), art::kGameButtonX[i % 6],
              art::kGameButtonY[i / 6]);
    }
    DrawNumber(*screen, art::kScoreDisplayPos, art::kScoreDigits, 1250);
    DrawNumber(*screen, art::kLevelDisplayPos, art::kLevelDigits, 3);
    DrawNumber(*screen, art::kCountDisplayPos, art::kCountDigits, 24);
    // A figure in the preview box.
    const int preview[4][2] = {{0, 0}, {1, 0}, {2, 0}, {1, 1}};
    for (const auto& p : preview) {
        Place(*screen, *DrawCell(0, 3, 0, true), art::kPreviewBoxPos.x + 19 + 14 * p[0],
              art::kPreviewBoxPos.y + 31 + 14 * p[1]);
    }
    if (paused) {
        // The two labels, centred in the column that starts at x 180.
        const auto title = DrawBackground(art::kBgPausedTitle);
        const auto hint = DrawBackground(art::kBgPausedHint);
        // Centred in a 288-wide column from x 180: a 200-wide label lands at 44 + 180 = 224.
        Place(*screen, *title, (288 - title->Width()) / 2 + 180, 250);
        Place(*screen, *hint, (288 - hint->Width()) / 2 + 180, 300);
    }
    // Outside the windowed outline nothing shows: tint it so overflow stands out.
    cairo_rectangle(cr, 0, 0, art::kScreenWidth, art::kScreenHeight);
    // The octagon is a separate subpath inside the full-screen rectangle. Under even-odd filling
    // only the area outside the octagon is tinted.
    cairo_new_sub_path(cr);
    for (const auto& p : art::kOctagon)
        cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgba(cr, 1, 0, 1, 0.35);
    cairo_fill(cr);
    return screen;
}

// Packs pieces left to right with 8-pixel gaps, wrapping to a new row when a piece would pass x
// 1192. Each row is as tall as its tallest piece.
std::unique_ptr<Canvas> ComposeOverview() {
    auto sheet = std::make_unique<Canvas>(1200, 1000);
    cairo_t* cr = sheet->cr();
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.28);
    cairo_paint(cr);
    double x = 8, y = 8, row_height = 0;
    const auto put = [&](std::unique_ptr<Canvas> piece) {
        if (x + piece->Width() > 1192) {
            x = 8;
            y += row_height + 8;
            row_height = 0;
        }
        sheet->Paste(*piece, x, y);
        x += piece->Width() + 8;
        row_height = std::max(row_height, static_cast<double>(piece->Height()));
    };
    for (int n = 0; n < art::kButtonCount; ++n) {
        const int looks = n == art::kButCheckBox || n == art::kButRadio ? art::kCheckBoxLooks
                          : n == art::kButSlider                        ? art::kSliderPositions
                                                                        : art::kButtonLooks;
        for (int look = 0; look < looks; ++look)
            put(DrawButton(n, look, look));
    }
    for (int n = 0; n < art::kBackgroundCount; ++n) {
        const art::Size size = art::kBackgroundSize[n];
        // Backgrounds taller than 200 and the door are left out. The tall ones are added at the
        // end, each on its own row.
        if (size.height > 200 || n == art::kBgDoor) continue;
        const int frames = n == art::kBgDifficulty || n == art::kBgDifficultyNames ? 3 : 1;
        for (int f = 0; f < frames; ++f)
            put(DrawBackground(n, f));
    }
    for (int d = 0; d < 10; ++d)
        put(DrawDigit(d, art::kDigitFrames - 1));
    // Every roll frame of one digit, to check the animation.
    for (int f = 0; f < art::kDigitFrames; ++f)
        put(DrawDigit(7, f));
    // Forces the next put to wrap, so the tall pieces start on a fresh row.
    x = 1200;
    for (const int n :
         {art::kBgTallDialog, art::kBgTallDoorLeft, art::kBgTallDoorRight, art::kBgHelpPanel}) {
        put(DrawBackground(n));
    }
    return sheet;
}

// Four 288-wide columns with 8-pixel margins and gaps fill exactly 1192 pixels, starting at x 8,
// 304, 600 and 896. at offsets a catalogue placement by the column and 8 down; centred centres a
// piece across the column.
std::unique_ptr<Canvas> ComposeDialogMockup() {
    // Options, high scores, the exit question and help side by side, with their
    // controls at the catalogue's places.
    auto sheet = std::make_unique<Canvas>(288 * 4 + 40, 560 + 16);
    cairo_t* cr = sheet->cr();
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    cairo_paint(cr);
    const auto at = [&](const std::unique_ptr<Canvas>& piece, double ox, art::Placement p) {
        sheet->Paste(*piece, ox + p.x, 8 + p.y);
    };
    const auto centred = [&](const std::unique_ptr<Canvas>& piece, double ox, int y) {
        sheet->Paste(*piece, ox + (288 - piece->Width()) / 2, 8 + y);
    };
    // Options.
    double ox = 8;
    at(DrawBackground(art::kBgTallDialog), ox, {0, 0});
    centred(DrawBackground(art::kBgCaptionOptions), ox, 0);
    at(DrawBackground(art::kBgLabelDifficulty), ox, art::kOptDifficultyLabel);
    for (int d = 0; d < 3; ++d) {
        // Only the middle difficulty gets look 1.
        at(DrawButton(art::kButRadio, d == 1 ? 1 : 0), ox, art::kOptDifficultyBox[d]);
        at(DrawBackground(art::kBgDifficultyNames, d), ox, art::kOptDifficultyName[d]);
    }
    at(DrawBackground(art::kBgLabelGameSpeed), ox, art::kOptSpeedLabel);
    // Sliders take their position as the third argument: 3 for speed, 5 for sound and 2 for music.
    at(DrawButton(art::kButSlider, 0, 3), ox, art::kOptSpeedSlider);
    at(DrawBackground(art::kBgSpeedScale), ox, art::kOptSpeedScale);
    at(DrawBackground(art::kBgLabelSoundVolume), ox, art::kOptSoundVolumeLabel);
    at(DrawButton(art::kButSlider, 0, 5), ox, art::kOptSoundVolumeSlider);
    at(DrawBackground(art::kBgLabelMusicVolume), ox, art::kOptMusicVolumeLabel);
    at(DrawButton(art::kButSlider, 0, 2), ox, art::kOptMusicVolumeSlider);
    at(DrawButton(art::kButCheckBox, 1), ox, art::kOptSoundBox);
    at(DrawBackground(art::kBgLabelSound), ox, art::kOptSoundLabel);
    at(DrawButton(art::kButCheckBox, 0), ox, art::kOptMusicBox);
    at(DrawBackground(art::kBgLabelMusic), ox, art::kOptMusicLabel);
    at(DrawButton(art::kButCheckBox, 5), ox, art::kOptAutosaveBox);
    at(DrawBackground(art::kBgLabelAutosave), ox, art::kOptAutosaveLabel);
    at(DrawButton(art::kButOk, 0), ox, art::kTallOkPos);
    at(DrawButton(art::kButCancel, 2), ox, art::kTallCancelPos);
    // High scores.
    ox += 288 + 8;
    at(DrawBackground(art::kBgTallDialog), ox, {0, 0});
    centred(DrawBackground(art::kBgCaptionHighScores), ox, 0);
    at(DrawBackground(art::kBgScoreTableHeader), ox, art::kScoreHeaderPos);
    at(DrawBackground(art::kBgScoreTablePanel), ox, art::kScoreTablePos);
    at(DrawButton(art::kButClearTable, 0), ox, art::kClearTablePos);
    at(DrawButton(art::kButOk, 0), ox, art::kTallOkPos);
    at(DrawButton(art::kButCancel, 0), ox, art::kTallCancelPos);
    // Game over above, the exit question below.
    ox += 288 + 8;
    at(DrawBackground(art::kBgSmallDialog), ox, {0, 0});
    at(DrawBackground(art::kBgQuestionExit), ox, art::kSmallQuestionPos);
    at(DrawButton(art::kButOk, 0), ox, art::kSmallOkPos);
    at(DrawButton(art::kButCancel, 0), ox, art::kSmallCancelPos);
    // The small door and the tall left door are stacked below the small dialog in the same column,
    // at y 170 and 340.
    at(DrawBackground(art::kBgSmallDoor), ox, {0, 170});
    at(DrawBackground(art::kBgTallDoorLeft), ox, {0, 340});
    // Help.
    ox += 288 + 8;
    at(DrawBackground(art::kBgTallDialog), ox, {0, 0});
    centred(DrawBackground(art::kBgCaptionHelp), ox, 0);
    at(DrawBackground(art::kBgHelpPanel), ox, art::kHelpPanelPos);
    at(DrawButton(art::kButPreviousPage, 0), ox, art::kHelpPreviousPos);
    at(DrawButton(art::kButClose, 0), ox, art::kTallClosePos);
    at(DrawButton(art::kButNextPage, 2), ox, art::kHelpNextPos);
    return sheet;
}
