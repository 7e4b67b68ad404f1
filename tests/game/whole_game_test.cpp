// One whole seeded game of every kind on every grid, played by the thinker
// from its first figure to game over. The final scores are fixed: any change
// in the state machine, the figures, the glass or the thinker shows here.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/GameFixtures.h"

namespace {

using namespace game_test;

struct WholeGame {
    int kind;
    int grid;
    int rubble_rows;
    int score;
    int figures;
};

// Rubble with gaps in every row, so the games end in a few dozen figures
// (the thinker clears an empty board for a long time).
// Its colours differ from every side neighbour: no group is ready-made.
void FillRubble(RGlass* glass, int rows) {
    for (int r = glass->height - rows; r < glass->height; ++r) {
        for (int c = 0; c < glass->width; ++c) {
            if ((c * 3 + r * 7) % glass->width < 2) continue;
            GridCell sides[6];
            const int count = SideNeighbours(glass->GridIndex(), c, r, sides);
            bool taken[8] = {};
            for (int i = 0; i < count; ++i) {
                if (glass->Inside(sides[i].col, sides[i].row))
                    taken[glass->Cell(sides[i].col, sides[i].row)] = true;
            }
            int colour = 1 + (c * 5 + r * 2) % 6;
            while (taken[colour])
                colour = colour % 6 + 1;
            glass->SetCellByte(c, r, static_cast<uint8_t>(colour));
        }
    }
}

// A picture the generated data could hold, for the picture kind.
void AddPicture(OConfig* data, int grid) {
    const GridLayout& layout = LayoutOfGrid(grid);
    const char* const keys[] = {"Square", "Hexagon", "Triangle"};
    std::string picture = "{";
    for (int r = kFirstVisibleRow; r < layout.height; ++r) {
        picture += "[";
        for (int c = 0; c < layout.width; ++c)
            picture += r >= layout.height - 3 && (c + r) % 3 != 0 ? "RB"[c % 2] : '.';
        picture += "]";
    }
    data->SetInt(std::string(keys[grid]) + "LevelCount", 1);
    data->values[std::string(keys[grid]) + "Level0"] = picture + "}";
}

class WholeGameTest : public ::testing::TestWithParam<WholeGame> {};

TEST_P(WholeGameTest, SeededGameEndsWithItsScore) {
    const WholeGame& expected = GetParam();
    GameFixture game(expected.kind, expected.grid, kExpert, true);
    game.host.game_speed = 5;
    if (expected.kind == kPictris) AddPicture(&game.host.game_data, expected.grid);
    game.engine->ReloadSettings();
    std::srand(7);
    game.engine->NewGame();
    FillRubble(game.engine->glass, expected.rubble_rows);
    game.engine->glass->Refresh();

    int figures = 0;
    int last_score = 0;
    const RFigure* last_current = nullptr;
    bool over = false;
    for (int i = 0; i < 100000 && !over; ++i) {
        game.engine->Tick(kTick);
        if (game.engine->current != nullptr && game.engine->current != last_current) ++figures;
        last_current = game.engine->current;
        // Demo play starts the next game at once: no figures, a fresh check.
        over = figures > 0 && game.engine->state == StateCheck && game.engine->current == nullptr &&
               game.engine->next == nullptr;
        if (over) break;
        ASSERT_GE(game.engine->score, last_score) << "the score fell within the game";
        last_score = game.engine->score;
    }
    ASSERT_TRUE(over) << "the game never ended";
    EXPECT_EQ(last_score, expected.score);
    EXPECT_EQ(figures, expected.figures);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindAndGrid, WholeGameTest,
    ::testing::Values(
        WholeGame{kQuadro, kSquare, 12, 260, 76}, WholeGame{kQuadro, kHexagon, 10, 80, 18},
        WholeGame{kQuadro, kTriangle, 10, 130, 36}, WholeGame{kVivoro, kSquare, 15, 140, 38},
        WholeGame{kVivoro, kHexagon, 10, 100, 22}, WholeGame{kVivoro, kTriangle, 10, 150, 53},
        WholeGame{kColumns, kSquare, 20, 458, 65}, WholeGame{kColumns, kHexagon, 13, 28, 8},
        WholeGame{kColumns, kTriangle, 10, 74, 24}, WholeGame{kPictris, kSquare, 10, 420, 102},
        WholeGame{kPictris, kHexagon, 10, 520, 106}, WholeGame{kPictris, kTriangle, 10, 240, 76},
        WholeGame{kMosaic, kSquare, 10, 120, 56}, WholeGame{kMosaic, kHexagon, 10, 70, 15},
        WholeGame{kMosaic, kTriangle, 10, 100, 21}, WholeGame{kColorMosaic, kSquare, 10, 129, 38},
        WholeGame{kColorMosaic, kHexagon, 10, 18, 9},
        WholeGame{kColorMosaic, kTriangle, 10, 10, 10}),
    [](const ::testing::TestParamInfo<WholeGame>& info) {
        return std::string(kKindKeys[info.param.kind]) + "_" +
               std::string(kGridKeys[info.param.grid]);
    });

}  // namespace
