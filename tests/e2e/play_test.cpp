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

// The pause labels, centred over the glass: a title, a hint under it.
constexpr Box kPauseTitle = {204, 250, 444, 298};
constexpr Box kPauseLabels = {204, 250, 444, 324};
// The title's letters are light; blocks in its place show a few light dots.
constexpr int kTitleLightPixels = 600;
// The glass from its first readable row, above and below the labels.
constexpr Box kGlassAboveLabels = {183, 48, 463, 250};
constexpr Box kGlassBelowLabels = {183, 324, 463, 580};

class PlayTest : public PlayFixture {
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

    // Waits for a whole figure of four blocks in view.
    std::vector<Cell> WaitForFigure(const std::vector<Cell>& landed) {
        std::vector<Cell> figure;
        WaitUntil(
            [&] {
                figure = Figure(landed);
                return figure.size() == 4;
            },
            10000);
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

    bool GlassHolds(const std::vector<Cell>& cells) {
        const Picture picture = Shot();
        const Glass glass(picture);
        return std::all_of(cells.begin(), cells.end(),
                           [&](const Cell& cell) { return glass.Holds(cell); });
    }
};

TEST_F(PlayTest, IntroOpensTheOctagonalGameWindow) {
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

TEST_F(PlayTest, KeysSteerAndDropFiguresAndPause) {
    StartAtMainScreen();
    std::vector<Cell> landed;
    bool turned = false;
    const int shifts[] = {-1, 2, -3, 3};
    for (const int shift : shifts) {
        std::vector<Cell> figure = WaitForFigure(landed);
        ASSERT_EQ(4u, figure.size()) << "no figure came into the glass";
        const std::string key = shift < 0 ? "Left" : "Right";
        for (int i = 0; i < std::abs(shift); ++i)
            Press(key);
        const std::vector<Cell> expected = Moved(figure, shift, 0);
        figure = WaitForFigureAt(landed, expected);
        ASSERT_TRUE(Sorted(figure) == Sorted(expected) ||
                    Sorted(figure) == Sorted(Moved(expected, 0, 1)))
            << key << " did not move the figure by " << shift;
        const bool square = Normalised(figure) == Normalised({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        if (!turned && !square) {
            Press("Up");
            ASSERT_TRUE(WaitUntil(
                [&] {
                    const std::vector<Cell> now = Figure(landed);
                    return now.size() == 4 && Normalised(now) != Normalised(figure);
                },
                2000, 20))
                << "Up did not turn the figure";
            figure = Figure(landed);
            turned = true;
        }
        const std::vector<Cell> rest = Landing(figure, landed);
        Press("space");
        ASSERT_TRUE(WaitUntil([&] { return GlassHolds(rest); }, 3000, 20))
            << "the dropped figure did not land at the bottom under where it stood";
        landed.insert(landed.end(), rest.begin(), rest.end());
    }
    EXPECT_TRUE(turned);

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

}  // namespace
}  // namespace e2e
