#pragma once

// The real game on a virtual X server of its own, with a fresh player folder,
// and the means to play it: find its window, click and type at the game's
// own coordinates, look at what it shows. A failing test leaves the picture
// the player would have seen in <build>/e2e/<test>/.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/Picture.h"
#include "tests/e2e/XSession.h"

namespace e2e {

// Sizes and places the game is built around.
constexpr int kIntroSide = 400;
constexpr int kGameWidth = 643;
constexpr int kGameHeight = 600;
constexpr int kFullWidth = 800;
constexpr int kFullHeight = 600;
constexpr int kFullScreenShift = 79;

struct Spot {
    int x;
    int y;
};

class PlayFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game; false if it showed no window in time.
    bool LaunchGame();
    // Waits until the intro's doors have closed, then clicks it away.
    bool ClickIntroAway();
    // Waits for the game's window of this size.
    bool WaitForWindow(int width, int height, int timeout_ms);
    bool WaitForMainScreen(int timeout_ms);
    // Exit code of the game, or -1 if it still ran after `timeout_ms`.
    int WaitForGameExit(int timeout_ms);

    // The game's window as it stands now.
    WindowPlace Window();
    // The window's picture, at the size the game draws (its client pixels).
    Picture Shot();
    // Where a game pixel is on the screen, windowed or full screen.
    Spot ToScreen(Spot game) const;
    void ClickGame(Spot game);
    void Press(const std::string& key);
    void Focus();

    // Polls `done` until it holds or `timeout_ms` passes.
    bool WaitUntil(const std::function<bool()>& done, int timeout_ms, int poll_ms = 50);
    // Waits until the window shows the same picture in `box` for `still_ms`.
    bool WaitUntilStill(const Box& box, int still_ms, int timeout_ms);
    static void Sleep(int ms);

    void SavePicture(const std::string& name);
    // The player's file as gvtool deciphers it; empty if that fails.
    std::string DecodedPlayerFile();
    std::string RunGvtool(const std::string& arguments, int* status);

    std::filesystem::path PlayerFile() const { return data_home_ / "gravonia2" / "gravonia.dat"; }

    XSession x_;
    ChildProcess game_;
    std::filesystem::path output_;
    std::filesystem::path data_home_;
    std::filesystem::path game_dir_;
    WindowPlace window_;
    int launches_ = 0;
};

}  // namespace e2e
