#pragma once

// The shared application fixture with what the main game screen's tests
// need: a start that lands on the main game screen with a game running,
// the controller and its figures, the pointer pressed and released apart,
// and a line made ready to clear under the falling figure.

#include <algorithm>
#include <memory>

#include "board/RFigure.h"
#include "board/RGlass.h"
#include "game/RQuadroEngine.h"
#include "gfx/OClipButton.h"
#include "tests/board/BoardFixtures.h"
#include "tests/support/AppFixture.h"

namespace screens_test {

class GameScreenTest : public app_test::AppFixture {
  protected:
    static constexpr int kTickMs = 10;

    // Starts the program (again, after an earlier one ended) and runs it
    // past the intro to the main game screen.
    bool StartOnGameScreen() {
        ended = false;
        return Start() && PassIntro();
    }

    // Ends the program as Alt+F4 does; the player's file is written.
    void Quit() {
        app->OnCloseRequest();
        RunToTheEnd();
    }

    // Runs the loop until the program has ended; its exit code.
    int RunToTheEnd() {
        for (int i = 0; i < 1000 && !ended; ++i)
            Pump();
        return exit_code;
    }

    void Key(int key) { PressKey(key); }

    void Press(int x, int y) {
        MoveMouse(x, y);
        Send(platform::MouseEvent(platform::EventType::kLButtonDown, x, y));
    }

    void Release(int x, int y) {
        MoveMouse(x, y);
        Send(platform::MouseEvent(platform::EventType::kLButtonUp, x, y));
    }

    using AppFixture::ClickOn;
    // A click in the middle of a clip of the game screen.
    void ClickOn(const OClip* clip) { ClickOn(game(), clip); }

    AMyGame* game() const { return app->game; }
    RQuadroEngine* controller() const { return app->game->controller.get(); }

    // Runs until the figure in play can be steered.
    bool RunUntilFalling(uint32_t limit_ms = 5000) {
        return RunUntil([&] { return controller() != nullptr && controller()->state == StateFall; },
                        limit_ms);
    }

    // The cells the figure in play would take if it fell straight down.
    board_test::CellList LandingCells() const {
        std::unique_ptr<RFigure> copy(controller()->current->Clone());
        copy->Layout();
        while (copy->CanMoveDown()) {
            copy->MoveDown();
            copy->Layout();
        }
        return board_test::BlockCells(copy.get());
    }

    // Fills the lowest row the figure in play lands in, all but the figure's
    // own cells, so that dropping it clears that line.
    void FillRowUnderFigure() {
        const board_test::CellList landing = LandingCells();
        int bottom = 0;
        for (const board_test::Cell& cell : landing)
            bottom = std::max(bottom, cell.second);
        RGlass& glass = *controller()->glass;
        board_test::FillRow(&glass, bottom);
        for (const board_test::Cell& cell : landing)
            glass.SetCellByte(cell.first, cell.second, 0);
        glass.Refresh();
    }

    std::filesystem::path PlayerFilePath() const {
        return PlayerFolder() / "gravonia2" / "gravonia.dat";
    }
};

}  // namespace screens_test
