#pragma once

// Game controllers on a plain host without a screen, figures built from the
// catalogue, and glasses filled by rows, for the game tests.

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "board/FigureFactory.h"
#include "board/GameWide.h"
#include "board/GridGeometry.h"
#include "board/RFigure.h"
#include "board/RGlass.h"
#include "board/RHexagonColorGlass.h"
#include "board/RSquareColorGlass.h"
#include "board/RSquareFigure.h"
#include "board/RSquareMosaicFigure.h"
#include "board/RTriangleColorGlass.h"
#include "config/OConfig.h"
#include "config/Selection.h"
#include "game/PlainGameHost.h"
#include "game/RMosaicEngine.h"

namespace game_test {

constexpr int kTick = 10;

// Resets the game-wide values around every test that touches them.
class GameWideScope {
  public:
    GameWideScope() { g_game_wide.Reset(); }
    ~GameWideScope() { g_game_wide.Reset(); }
};

inline std::unique_ptr<RQuadroEngine> NewEngine(GameHost* host, int kind, int grid) {
    if (IsPlacementKind(kind)) return std::make_unique<RMosaicEngine>(host, kind, grid);
    return std::make_unique<RQuadroEngine>(host, kind, grid);
}

// A game of one kind and grid on a plain host, not started yet.
struct GameFixture {
    GameFixture(int kind, int grid, int difficulty = kNovice, bool demo = false) {
        std::srand(1);
        host.difficulty = difficulty;
        host.demo = demo;
        engine = NewEngine(&host, kind, grid);
    }

    int Selection() const {
        return SelectionIndex(g_game_wide.difficulty, g_game_wide.kind, g_game_wide.grid);
    }

    // Ticks until `done` holds; false when it never did within `limit` ticks.
    bool TickUntil(const std::function<bool()>& done, int limit = 10000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine->Tick(kTick);
        }
        return done();
    }

    // A new game whose first figure has entered and waits for the player.
    bool StartAndWaitForFall() {
        engine->NewGame();
        return TickUntil([&] { return engine->state == StateFall; });
    }

    GameWideScope scope;
    PlainGameHost host;
    std::unique_ptr<RQuadroEngine> engine;
};

// Every cell of rows `first`..`last` gets `colour`, except column `gap`.
inline void FillRows(RGlass* glass, int first, int last, uint8_t colour = 1, int gap = -1) {
    for (int r = first; r <= last; ++r) {
        for (int c = 0; c < glass->width; ++c) {
            if (c != gap) glass->SetCellByte(c, r, colour);
        }
    }
}

inline int FilledCells(const RGlass& glass) {
    int count = 0;
    for (const uint8_t cell : glass.area)
        count += cell != 0 ? 1 : 0;
    return count;
}

// A square figure of catalogue entry `index` with `count` elements.
template <class Figure = RSquareFigure>
std::unique_ptr<RFigure> SquareShape(RGlass* glass, int count, int index, int colour = 1) {
    auto figure = std::make_unique<Figure>();
    BuildSquareEntry(figure.get(), count, index);
    figure->SetColor(colour);
    figure->AttachToGlass(glass);
    return figure;
}

// The game as the controller holds it, saved into a tree of its own (a tree
// saved into again and again keeps keys of earlier figures).
inline std::map<std::string, std::string> SavedGameNow(const RQuadroEngine& engine) {
    OConfig tree;
    engine.Save(tree);
    return tree.values;
}

constexpr int kSquareO = 1;  // the 2 by 2 tetromino

}  // namespace game_test
