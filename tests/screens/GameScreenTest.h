#pragma once

// The real application on the fake platform with the generated game data:
// the player's file goes to a fresh folder, the working directory is the
// game folder, and time is virtual. Start() runs the start-up and closes the
// intro, so a test begins on the main game screen with a game running.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/OMainWindow.h"
#include "board/RFigure.h"
#include "board/RGlass.h"
#include "game/RQuadroEngine.h"
#include "gfx/OClipButton.h"
#include "platform/FakeAudioDevice.h"
#include "platform/FakePlatform.h"
#include "screens/AIntroWnd.h"
#include "screens/AMyGame.h"
#include "tests/support/ScopedDataHome.h"

namespace screens_test {

class GameScreenTest : public ::testing::Test {
  protected:
    static constexpr int kTickMs = 10;

    GameScreenTest() {
        char* here = getcwd(nullptr, 0);
        previous_dir_ = here ? here : ".";
        std::free(here);
        const char* folder = std::getenv("GV_GAME_DIR");
        game_folder_ok_ = folder != nullptr && chdir(folder) == 0;
        auto device = std::make_unique<platform::FakeAudioDevice>();
        audio = device.get();
        fake.SetAudioDevice(std::move(device));
        fake.SetForeground(true);
        platform::Install(&fake);
    }

    ~GameScreenTest() override {
        app.reset();
        platform::Install(nullptr);
        if (chdir(previous_dir_.c_str()) != 0)
            ADD_FAILURE() << "cannot go back to " << previous_dir_;
    }

    void SetUp() override { ASSERT_TRUE(game_folder_ok_) << "GV_GAME_DIR is not the game folder"; }

    // Creates the application as the entry function does, runs the intro to
    // its end and lands on the main game screen.
    bool Start() {
        app = std::make_unique<OMainWindow>();
        app->background_colour = 0;
        app->no_caption = true;
        app->no_frame = true;
        if (!app->Create("Gravonia 2", "OMainWindow", 800, 600, kShowNormal)) return false;
        app->SetTickPeriod(kTickMs);
        app->Show();
        if (!RunUntil([&] { return app->intro->DoorsStopped(); }, 10000)) return false;
        Key(platform::vk::kSpace);
        return RunUntil([&] { return app->current_screen == game(); }, 1000);
    }

    // Ends the program as Alt+F4 does; the player's file is written.
    void Quit() {
        app->OnCloseRequest();
        int exit_code = 0;
        for (int i = 0; i < 100 && app->Pump(&exit_code); ++i) {
        }
        app.reset();
    }

    // Runs the real loop for `ms` of virtual time.
    void Run(uint32_t ms) {
        const uint32_t end = fake.Milliseconds() + ms;
        int exit_code = 0;
        while (fake.Milliseconds() < end && app->Pump(&exit_code)) {
        }
        fake.ClearPresented();
    }

    // Runs until `done` holds, at most `limit_ms`; whether it came to hold.
    bool RunUntil(const std::function<bool()>& done, uint32_t limit_ms) {
        const uint32_t end = fake.Milliseconds() + limit_ms;
        int exit_code = 0;
        while (!done()) {
            if (fake.Milliseconds() >= end || !app->Pump(&exit_code)) return done();
        }
        fake.ClearPresented();
        return true;
    }

    void Key(int key) { app->HandleEvent(platform::KeyDown(key)); }

    void MoveMouse(int x, int y) {
        fake.SetCursor(x, y);
        app->HandleEvent(platform::MouseMove(x, y));
    }

    void Press(int x, int y) {
        MoveMouse(x, y);
        app->HandleEvent(platform::MouseEvent(platform::EventType::kLButtonDown, x, y));
    }

    void Release(int x, int y) {
        MoveMouse(x, y);
        app->HandleEvent(platform::MouseEvent(platform::EventType::kLButtonUp, x, y));
    }

    void Click(int x, int y) {
        Press(x, y);
        Release(x, y);
    }

    // A click in the middle of a clip of the game screen.
    void ClickOn(const OClip* clip) {
        Click(game()->x + static_cast<int>(clip->x) + clip->width / 2,
              game()->y + static_cast<int>(clip->y) + clip->height / 2);
    }

    AMyGame* game() const { return app->game; }
    RQuadroEngine* controller() const { return app->game->controller.get(); }

    // Runs until the figure in play can be steered.
    bool RunUntilFalling(uint32_t limit_ms = 5000) {
        return RunUntil([&] { return controller() != nullptr && controller()->state == StateFall; },
                        limit_ms);
    }

    // How often the effect `id` was started.
    int Starts(int id) const {
        const platform::FakeAudioDevice::Effect* effect = audio->Find(id);
        return effect ? effect->starts : 0;
    }

    ScopedDataHome home;
    platform::FakePlatform fake;
    platform::FakeAudioDevice* audio = nullptr;
    std::unique_ptr<OMainWindow> app;

  private:
    std::string previous_dir_;
    bool game_folder_ok_ = false;
};

}  // namespace screens_test
