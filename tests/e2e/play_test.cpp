#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/Glass.h"
#include "tests/e2e/PlayFixture.h"

namespace e2e {
namespace {

// Buttons of the main game screen: the middles of their images.
constexpr Spot kExitButton = {497 + 22, 19 + 12};
constexpr Spot kWindowModeButton = {488 + 16, 101 + 16};
constexpr Spot kOptionsButton = {558 + 34, 269 + 20};
constexpr Spot kDemoButton = {486 + 34, 316 + 20};
// In the tall dialogs, which stand at (179, 19).
constexpr Spot kTallDialogOk = {179 + 34 + 50, 19 + 506 + 18};
constexpr Spot kAutosaveBox = {179 + 56 + 12, 19 + 454 + 12};
constexpr Box kTallDialog = {179, 19, 179 + 288, 19 + 560};

// The glass's frame left of its cells.
constexpr Box kGlassLeftRim = {179, 100, 183, 500};
// The ten places of the high-score table: its panel at (12, 76) in the
// dialog, 3 pixels of rim, then 300 - 6 pixels shared by ten rows.
constexpr Box kTablePlaces = {179 + 12, 19 + 76 + 3, 179 + 12 + 264, 19 + 76 + 300 - 3};
constexpr double kTablePlaceHeight = (300 - 6) / 10.0;
constexpr uint32_t kNewResultColour = 0x5FE3FF;

// Rows low enough to hold only landed blocks while a new figure comes in,
// and below the pause labels.
constexpr int kStackRows = 17;

// The pause title, centred over the glass; a hint under it ends at row 324.
constexpr Box kPauseTitle = {204, 250, 444, 298};
// The title's letters are light; blocks in its place show a few light dots.
constexpr int kTitleLightPixels = 600;
// The glass from its first readable row, above and below the labels.
constexpr Box kGlassAboveLabels = {183, 48, 463, 250};
constexpr Box kGlassBelowLabels = {183, 324, 463, 580};

class RealGame : public PlayFixture {
  protected:
    // Starts the game and clicks the intro away.
    void StartAtMainScreen() {
        ASSERT_TRUE(LaunchGame()) << "no 400 by 400 intro window";
        ASSERT_TRUE(ClickIntroAway()) << "the click did not bring the game screen";
    }

    // The figure in play: the blocks that have not landed.
    std::vector<Cell> Figure(const std::vector<Cell>& landed) {
        const Picture picture = Shot();
        std::vector<Cell> figure;
        for (const Cell& cell : Glass(picture).Blocks()) {
            if (std::find(landed.begin(), landed.end(), cell) == landed.end())
                figure.push_back(cell);
        }
        return figure;
    }

    // Waits for a whole figure of four blocks in view; Down brings it
    // there sooner than its own fall.
    std::vector<Cell> WaitForFigure(const std::vector<Cell>& landed) {
        std::vector<Cell> figure;
        WaitUntil(
            [&] {
                figure = Figure(landed);
                if (figure.size() == 4) return true;
                Press("Down");
                return false;
            },
            10000, 100);
        return figure;
    }

    // Waits until the figure stands as `expected`, or one row lower (it
    // falls on its own meanwhile); returns what it shows at the end.
    std::vector<Cell> WaitForFigureAt(const std::vector<Cell>& landed,
                                      const std::vector<Cell>& expected) {
        std::vector<Cell> figure;
        WaitUntil(
            [&] {
                figure = Figure(landed);
                return Sorted(figure) == Sorted(expected) ||
                       Sorted(figure) == Sorted(Moved(expected, 0, 1));
            },
            2000, 20);
        return figure;
    }

    static std::vector<Cell> Sorted(std::vector<Cell> cells) {
        std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
            return a.row != b.row ? a.row < b.row : a.col < b.col;
        });
        return cells;
    }

    // Where `figure` comes to rest when dropped straight down.
    static std::vector<Cell> Landing(const std::vector<Cell>& figure,
                                     const std::vector<Cell>& landed) {
        std::vector<Cell> at = figure;
        for (;;) {
            const std::vector<Cell> lower = Moved(at, 0, 1);
            const bool blocked = std::any_of(lower.begin(), lower.end(), [&](const Cell& cell) {
                return cell.row >= Glass::kRows ||
                       std::find(landed.begin(), landed.end(), cell) != landed.end();
            });
            if (blocked) return at;
            at = lower;
        }
    }

    // The title blinks: it counts as shown if it shows within one blink.
    bool PauseTitleShown() {
        for (int look = 0; look < 8; ++look) {
            if (Shot().LightPixels(kPauseTitle, 150) > kTitleLightPixels) return true;
            Sleep(100);
        }
        return false;
    }

    // The door over the glass takes no input while it moves, and on a busy
    // machine it may still move when the main screen appears: a click it
    // swallowed is made again (a click during a demo starts a new one). The
    // DEMO title stands where the pause title does.
    bool StartDemo() {
        for (int attempt = 0; attempt < 3; ++attempt) {
            ClickGame(kDemoButton);
            if (PauseTitleShown()) return true;
        }
        return false;
    }

    // Full screen shows the 800 by 600 picture enlarged as far as it fits,
    // in the middle, with black bars where the shapes differ.
    void ExpectLetterboxed() {
        const double scale = std::min(static_cast<double>(XSession::kScreenWidth) / kFullWidth,
                                      static_cast<double>(XSession::kScreenHeight) / kFullHeight);
        const int shown_height = static_cast<int>(kFullHeight * scale);
        const int bar = (XSession::kScreenHeight - shown_height) / 2;
        Box drawn;
        WaitUntil(
            [&] {
                drawn = Shot().LitBounds();
                return drawn.top >= bar && drawn.Height() > shown_height - 20;
            },
            3000);
        EXPECT_GE(drawn.top, bar);
        EXPECT_LE(drawn.bottom, bar + shown_height);
        EXPECT_GT(drawn.Height(), shown_height - 20) << "the picture does not fill the height";
        // The game screen stands 79 pixels in from the left of 800.
        const int left = static_cast<int>(kFullScreenShift * scale);
        const int right = static_cast<int>((kFullScreenShift + kGameWidth) * scale);
        EXPECT_NEAR(left, drawn.left, 4);
        EXPECT_NEAR(right, drawn.right, 4);
    }

    void ExpectOctagon() {
        WaitUntil([&] { return !x_.ShapeHolds(Window().id, 3, 3); }, 3000);
        const WindowPlace place = Window();
        EXPECT_EQ((XSession::kScreenWidth - kGameWidth) / 2, place.x);
        EXPECT_EQ((XSession::kScreenHeight - kGameHeight) / 2, place.y);
        EXPECT_FALSE(x_.ShapeHolds(place.id, 3, 3)) << "the corner is not cut off";
        EXPECT_TRUE(x_.ShapeHolds(place.id, kGameWidth / 2, kGameHeight / 2));
    }

    static Box BoxAround(Spot spot, int half) {
        return {spot.x - half, spot.y - half, spot.x + half, spot.y + half};
    }

    // Moves the next figure by `shift` columns, turns it once if *turn_wanted
    // (and clears it) unless it is a square, and drops it; adds where it
    // landed to `landed`.
    void DropFigure(int shift, std::vector<Cell>* landed, bool* turn_wanted = nullptr) {
        std::vector<Cell> figure = WaitForFigure(*landed);
        ASSERT_EQ(4u, figure.size()) << "no figure came into the glass";
        const std::string key = shift < 0 ? "Left" : "Right";
        for (int i = 0; i < std::abs(shift); ++i)
            Press(key);
        const std::vector<Cell> expected = Moved(figure, shift, 0);
        figure = WaitForFigureAt(*landed, expected);
        ASSERT_TRUE(Sorted(figure) == Sorted(expected) ||
                    Sorted(figure) == Sorted(Moved(expected, 0, 1)))
            << key << " did not move the figure by " << shift;
        const bool square = Normalised(figure) == Normalised({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        if (turn_wanted && *turn_wanted && !square) {
            Press("Up");
            ASSERT_TRUE(WaitUntil(
                [&] {
                    const std::vector<Cell> now = Figure(*landed);
                    return now.size() == 4 && Normalised(now) != Normalised(figure);
                },
                2000, 20))
                << "Up did not turn the figure";
            figure = Figure(*landed);
            *turn_wanted = false;
        }
        const std::vector<Cell> rest = Landing(figure, *landed);
        Press("space");
        ASSERT_TRUE(WaitUntil([&] { return GlassHolds(rest); }, 3000, 20))
            << "the dropped figure did not land at the bottom under where it stood";
        landed->insert(landed->end(), rest.begin(), rest.end());
    }

    // A tall dialog opens over the glass: its doors move, then stand open.
    bool WaitForDialog(const Picture& before) {
        return WaitUntil([&] { return Shot().DifferingPixels(before, kTallDialog) > 0; }, 3000) &&
               WaitUntilStill(kTallDialog, 300, 3000);
    }

    // Plays each figure where it leaves the flattest stack until a line
    // goes. Figures are not turned: the test needs one line, not many.
    void ClearALine() {
        std::vector<Cell> landed;
        for (int figures = 0; figures < 40; ++figures) {
            std::vector<Cell> figure = WaitForFigure(landed);
            ASSERT_EQ(4u, figure.size()) << "no figure came into the glass";
            const int shift = FlattestShift(figure, landed);
            for (int i = 0; i < std::abs(shift); ++i)
                Press(shift < 0 ? "Left" : "Right");
            figure = WaitForFigureAt(landed, Moved(figure, shift, 0));
            std::vector<Cell> after = landed;
            const std::vector<Cell> rest = Landing(figure, landed);
            after.insert(after.end(), rest.begin(), rest.end());
            Press("space");
            if (FullRows(after) > 0) {
                const std::vector<Cell> collapsed = Sorted(Collapsed(after));
                ASSERT_TRUE(WaitUntil(
                    [&] { return Sorted(Glass(Shot()).BlocksFrom(kStackRows)) == collapsed; },
                    3000))
                    << "the full line did not go";
                return;
            }
            ASSERT_TRUE(WaitUntil([&] { return GlassHolds(rest); }, 3000, 20));
            landed = after;
        }
        FAIL() << "no line in 40 figures";
    }

    static int FlattestShift(const std::vector<Cell>& figure, const std::vector<Cell>& landed) {
        int left = Glass::kColumns;
        int right = 0;
        for (const Cell& cell : figure) {
            left = std::min(left, cell.col);
            right = std::max(right, cell.col);
        }
        int best_shift = 0;
        int best_cost = 1 << 30;
        for (int shift = -left; shift < Glass::kColumns - right; ++shift) {
            std::vector<Cell> after = landed;
            const std::vector<Cell> rest = Landing(Moved(figure, shift, 0), landed);
            after.insert(after.end(), rest.begin(), rest.end());
            const int cost = StackCost(after) - 1000 * FullRows(after);
            if (cost < best_cost) {
                best_cost = cost;
                best_shift = shift;
            }
        }
        return best_shift;
    }

    // Holes weigh most, then height and unevenness.
    static int StackCost(const std::vector<Cell>& cells) {
        int cost = 0;
        int previous_height = -1;
        for (int col = 0; col < Glass::kColumns; ++col) {
            int top = Glass::kRows;
            int blocks = 0;
            for (const Cell& cell : cells) {
                if (cell.col != col) continue;
                top = std::min(top, cell.row);
                ++blocks;
            }
            const int height = Glass::kRows - top;
            cost += 20 * (height - blocks) + height;
            if (previous_height >= 0) cost += 2 * std::abs(height - previous_height);
            previous_height = height;
        }
        return cost;
    }

    static int CountInRow(const std::vector<Cell>& cells, int row) {
        return static_cast<int>(std::count_if(cells.begin(), cells.end(),
                                              [row](const Cell& c) { return c.row == row; }));
    }

    static int FullRows(const std::vector<Cell>& cells) {
        int full = 0;
        for (int row = 0; row < Glass::kRows; ++row)
            full += CountInRow(cells, row) == Glass::kColumns ? 1 : 0;
        return full;
    }

    // The stack after its full rows went and what stood above fell down.
    static std::vector<Cell> Collapsed(const std::vector<Cell>& cells) {
        std::vector<Cell> kept;
        for (const Cell& cell : cells) {
            if (CountInRow(cells, cell.row) == Glass::kColumns) continue;
            int fall = 0;
            for (int row = cell.row + 1; row < Glass::kRows; ++row)
                fall += CountInRow(cells, row) == Glass::kColumns ? 1 : 0;
            kept.push_back({cell.col, cell.row + fall});
        }
        return kept;
    }

    // A dialog covers the glass's rim, which play never changes.
    bool DialogOver(const Picture& plain) {
        return Shot().DifferingPixels(plain, kGlassLeftRim) > kGlassLeftRim.Height();
    }

    // Pixels of a place in the high-score table drawn in the new result's colour.
    static int NewResultPixels(const Picture& table, int rank) {
        const double top = kTablePlaces.top + rank * kTablePlaceHeight;
        const Box place{kTablePlaces.left, static_cast<int>(top), kTablePlaces.right,
                        static_cast<int>(top + kTablePlaceHeight)};
        int count = 0;
        for (int y = place.top; y < place.bottom; ++y) {
            for (int x = place.left; x < place.right; ++x)
                count += Near(table.At(x, y), kNewResultColour) ? 1 : 0;
        }
        return count;
    }

    static bool Near(uint32_t a, uint32_t b) {
        for (int shift = 0; shift < 24; shift += 8) {
            if (std::abs(static_cast<int>(a >> shift & 0xFF) -
                         static_cast<int>(b >> shift & 0xFF)) > 24)
                return false;
        }
        return true;
    }

    bool GlassHolds(const std::vector<Cell>& cells) {
        const Picture picture = Shot();
        const Glass glass(picture);
        return std::all_of(cells.begin(), cells.end(),
                           [&](const Cell& cell) { return glass.Holds(cell); });
    }
};

TEST_F(RealGame, IntroOpensTheOctagonalGameWindow) {
    ASSERT_TRUE(LaunchGame()) << "no 400 by 400 intro window";
    EXPECT_EQ((XSession::kScreenWidth - kIntroSide) / 2, window_.x);
    EXPECT_EQ((XSession::kScreenHeight - kIntroSide) / 2, window_.y);
    ASSERT_TRUE(ClickIntroAway()) << "the click did not bring the game screen";
    // Size, place and shape follow one another.
    const Spot centred = {(XSession::kScreenWidth - kGameWidth) / 2,
                          (XSession::kScreenHeight - kGameHeight) / 2};
    WaitUntil(
        [&] {
            const WindowPlace place = Window();
            return place.x == centred.x && place.y == centred.y && !x_.ShapeHolds(place.id, 3, 3);
        },
        3000);
    const WindowPlace place = Window();
    EXPECT_EQ(kGameWidth, place.width);
    EXPECT_EQ(kGameHeight, place.height);
    EXPECT_EQ(centred.x, place.x);
    EXPECT_EQ(centred.y, place.y);
    // The octagon cuts the corners off.
    EXPECT_FALSE(x_.ShapeHolds(place.id, 3, 3));
    EXPECT_FALSE(x_.ShapeHolds(place.id, kGameWidth - 3, kGameHeight - 3));
    EXPECT_TRUE(x_.ShapeHolds(place.id, kGameWidth / 2, kGameHeight / 2));
    EXPECT_TRUE(x_.ShapeHolds(place.id, 3, kGameHeight / 2));
}

TEST_F(RealGame, KeysSteerAndDropFiguresAndPause) {
    StartAtMainScreen();
    std::vector<Cell> landed;
    bool turn_wanted = true;
    for (const int shift : {-1, 2, -3, 3})
        ASSERT_NO_FATAL_FAILURE(DropFigure(shift, &landed, &turn_wanted));
    EXPECT_FALSE(turn_wanted) << "only squares came, which do not turn";

    Press("Pause");
    ASSERT_TRUE(WaitUntil([&] { return PauseTitleShown(); }, 2000))
        << "the pause key showed no pause labels";
    const Picture paused = Shot();
    Sleep(1500);
    EXPECT_EQ(0, Shot().DifferingPixels(paused, kGlassBelowLabels)) << "the game went on";
    Press("a");
    EXPECT_TRUE(WaitUntil([&] { return !PauseTitleShown(); }, 1000)) << "a key did not resume";
    EXPECT_TRUE(
        WaitUntil([&] { return Shot().DifferingPixels(paused, kGlassAboveLabels) > 0; }, 3000))
        << "the figure did not fall after resuming";
}

TEST_F(RealGame, DemoButtonStartsDemonstrationPlay) {
    ASSERT_TRUE(LaunchGame()) << "no 400 by 400 intro window";
    // Left alone, the intro makes way by itself.
    ASSERT_TRUE(WaitForMainScreen(9000)) << "the intro stayed beyond its 6 s";
    Focus();
    ASSERT_TRUE(StartDemo()) << "the demo button started no demonstration";
    // The thinker plays fast: figures reach the bottom without a key pressed.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const Picture picture = Shot();
            return !Glass(picture).BlocksFrom(Glass::kRows - 1).empty();
        },
        8000))
        << "no figure landed in demonstration play";
    const Picture first = Shot();
    Sleep(1000);
    const Picture second = Shot();
    // Beside the blinking title.
    EXPECT_GT(second.DifferingPixels(first, kGlassAboveLabels) +
                  second.DifferingPixels(first, kGlassBelowLabels),
              0)
        << "the glass stood still for a second";
}

TEST_F(RealGame, WindowModeSwitchesBetweenOctagonAndFullScreen) {
    StartAtMainScreen();
    // Several times over, with the pointer moving in between: the events of
    // a window replaced by the switch once ended the program.
    for (int round = 0; round < 8; ++round) {
        const bool by_key = round % 2 == 0;
        SCOPED_TRACE(by_key ? "left with F2" : "left with the button");
        x_.MovePointer(XSession::kScreenWidth / 2, XSession::kScreenHeight / 2);
        x_.MovePointer(10, 10);
        ClickGame(kWindowModeButton);
        ASSERT_TRUE(WaitForWindow(XSession::kScreenWidth, XSession::kScreenHeight, 5000))
            << "the window-mode button did not fill the screen";
        Focus();
        ExpectLetterboxed();
        if (by_key) {
            Press("F2");
        } else {
            ClickGame({kWindowModeButton.x + kFullScreenShift, kWindowModeButton.y});
        }
        ASSERT_TRUE(WaitForMainScreen(5000)) << "full screen did not end";
        Focus();
        ExpectOctagon();
        ASSERT_TRUE(game_.Running()) << "the game ended on the way back";
    }
    // The game still plays: the figure falls.
    const Picture before = Shot();
    EXPECT_TRUE(
        WaitUntil([&] { return Shot().DifferingPixels(before, kGlassAboveLabels) > 0; }, 3000));
}

TEST_F(RealGame, AutosaveKeepsTheGlassAcrossAnExit) {
    StartAtMainScreen();
    std::vector<Cell> landed;
    for (const int shift : {-3, 3, 0})
        ASSERT_NO_FATAL_FAILURE(DropFigure(shift, &landed));

    const Picture before_options = Shot();
    ClickGame(kOptionsButton);
    ASSERT_TRUE(WaitForDialog(before_options)) << "the options dialog did not open";
    const Picture options = Shot();
    ClickGame(kAutosaveBox);
    ASSERT_TRUE(WaitUntil(
        [&] { return Shot().DifferingPixels(options, BoxAround(kAutosaveBox, 12)) > 0; }, 2000))
        << "the autosave box did not change";
    ClickGame(kTallDialogOk);
    // The doors close over the glass first: wait until it shows just what landed.
    const std::vector<Cell> stack = Sorted(landed);
    ASSERT_TRUE(
        WaitUntil([&] { return Sorted(Glass(Shot()).BlocksFrom(kStackRows)) == stack; }, 3000))
        << "the options dialog did not close onto the glass";

    ClickGame(kExitButton);
    ASSERT_EQ(0, WaitForGameExit(10000)) << "the exit button did not end the game cleanly";
    ASSERT_TRUE(std::filesystem::exists(PlayerFile()));
    const std::string decoded = DecodedPlayerFile();
    ASSERT_FALSE(decoded.empty()) << "gvtool cannot decode " << PlayerFile();
    EXPECT_NE(std::string::npos, decoded.find("\tAutosave=1\n")) << decoded;
    EXPECT_NE(std::string::npos, decoded.find("\nGameSaved=1\n")) << decoded;

    StartAtMainScreen();
    EXPECT_TRUE(
        WaitUntil([&] { return Sorted(Glass(Shot()).BlocksFrom(kStackRows)) == stack; }, 3000))
        << "another glass came back";
}

TEST_F(RealGame, GameOverEntersTheNameInTheHighScores) {
    StartAtMainScreen();
    const Picture plain = Shot();
    ASSERT_NO_FATAL_FAILURE(ClearALine());
    // Then drops only, until the glass is full.
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (DialogOver(plain)) return true;
            Press("space");
            return false;
        },
        60000, 300))
        << "the game did not end";
    // The name field's caret blinks every 300 ms: still for half of that,
    // the doors have opened.
    ASSERT_TRUE(WaitUntilStill(kTallDialog, 150, 3000));
    // The name field offers a name; it goes.
    for (int i = 0; i < 20; ++i)
        Press("BackSpace");
    ASSERT_TRUE(x_.TypeText("Quinn"));
    const Picture named = Shot();
    Press("Return");
    ASSERT_TRUE(WaitUntil([&] { return Shot().DifferingPixels(named, kTallDialog) > 0; }, 3000));
    ASSERT_TRUE(WaitUntilStill(kTallDialog, 300, 3000));
    const Picture table = Shot();
    EXPECT_GT(NewResultPixels(table, 0), 20) << "the new result is not first";
    for (int rank = 1; rank < 10; ++rank)
        EXPECT_EQ(0, NewResultPixels(table, rank)) << "rank " << rank + 1;

    int status = -1;
    const std::string scores = RunGvtool("scores '" + PlayerFile().string() + "'", &status);
    EXPECT_EQ(0, status) << scores;
    EXPECT_NE(std::string::npos, scores.find("0 quadro square novice\n   1  Quinn ")) << scores;
}

}  // namespace
}  // namespace e2e
