#pragma once

// The real application on the fake platform, run from the generated game
// folder with the player's file in a fresh folder: start-up, the intro
// played out, then the main game screen on top. Tests drive it through the
// real loop with scripted clicks, keys and characters.
//
// Set GV_SHOTS_DIR to a folder to have Shot() write frames there as PNG.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/OMainWindow.h"
#include "platform/FakeAudioDevice.h"
#include "platform/FakePlatform.h"
#include "platform/KeyMap.h"
#include "platform/SdlTextRasterizer.h"
#include "screens/ADialogWnd.h"
#include "screens/AIntroWnd.h"
#include "screens/AMyGame.h"
#include "tests/support/ScopedDataHome.h"

class RunningAppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* folder = std::getenv("GV_GAME_DIR");
        ASSERT_NE(folder, nullptr) << "GV_GAME_DIR is not set";
        char* here = getcwd(nullptr, 0);
        previous_folder_ = here ? here : ".";
        std::free(here);
        ASSERT_EQ(chdir(folder), 0) << folder;
        fake.SetTextRasterizer(platform::CreateSdlTextRasterizer());
        auto audio = std::make_unique<platform::FakeAudioDevice>();
        audio_device = audio.get();
        fake.SetAudioDevice(std::move(audio));
        fake.SetForeground(true);
        platform::Install(&fake);
        Start();
    }

    void TearDown() override {
        app.reset();
        platform::Install(nullptr);
        ASSERT_EQ(chdir(previous_folder_.c_str()), 0);
    }

    // A new run of the program, as after a restart: the player's file stays.
    void Start() {
        app = std::make_unique<OMainWindow>();
        app->background_colour = 0;
        app->no_caption = true;
        app->no_frame = true;
        ASSERT_TRUE(app->Create("Gravonia 2", "OMainWindow", 800, 600, kShowNormal));
        app->SetTickPeriod(10);
        app->Show();
        RunFor(AIntroWnd::kCloseAfterMs + 1000);
        ASSERT_EQ(app->current_screen, app->game);
    }

    // Ends the run the way Alt+F4 does; true when the program ended.
    bool Quit() {
        fake.Script(fake.Milliseconds(), platform::SysKeyDown(platform::vk::kF4),
                    platform::kModAlt);
        int code = 0;
        for (int pass = 0; pass < 100000; ++pass) {
            if (!app->Pump(&code)) return true;
        }
        return false;
    }

    void RunFor(uint32_t ms) {
        const uint32_t end = fake.Milliseconds() + ms;
        int code = 0;
        while (fake.Milliseconds() < end && app->Pump(&code)) {
        }
    }

    // Runs until `dialog`'s doors have opened (or closed and it is gone).
    void UntilOpen(const ADialogWnd* dialog) {
        for (int i = 0; i < 200 && !dialog->IsOpen(); ++i)
            RunFor(10);
        ASSERT_TRUE(dialog->IsOpen());
    }
    void UntilClosed(const ADialogWnd* dialog) {
        for (int i = 0; i < 200 && dialog->IsActive(); ++i)
            RunFor(10);
        ASSERT_FALSE(dialog->IsActive());
        RunFor(20);
    }

    // Opens a dialog over the screen on top and waits for its doors.
    void Open(ADialogWnd* dialog) {
        dialog->Activate(&app->current_screen);
        UntilOpen(dialog);
    }

    // Input in window coordinates; each is handled before the call returns.
    void Click(int x, int y) {
        fake.SetCursor(x, y);
        Send(platform::MouseEvent(platform::EventType::kLButtonDown, x, y));
        Send(platform::MouseEvent(platform::EventType::kLButtonUp, x, y));
    }
    void Drag(int from_x, int from_y, int to_x, int to_y) {
        Send(platform::MouseEvent(platform::EventType::kLButtonDown, from_x, from_y));
        Send(platform::MouseMove((from_x + to_x) / 2, (from_y + to_y) / 2));
        Send(platform::MouseMove(to_x, to_y));
        Send(platform::MouseEvent(platform::EventType::kLButtonUp, to_x, to_y));
    }
    // As the real platform reports it: Backspace, Tab, Enter and Esc also
    // type their control character.
    void Press(int key) {
        Send(platform::KeyDown(key));
        if (const int ch = platform::ControlCharFor(key)) Send(platform::CharTyped(ch));
        Send(platform::KeyUp(key));
    }
    void Type(const std::string& text) {
        for (const char ch : text)
            Send(platform::CharTyped(static_cast<unsigned char>(ch)));
    }
    void Send(const platform::Event& event) {
        fake.Script(fake.Milliseconds(), event);
        RunFor(10);
    }

    // The window position of a place in a dialog.
    static int At(const OEngine* screen, int x) { return screen->x + x; }
    static int AtY(const OEngine* screen, int y) { return screen->y + y; }

    void Shot(const std::string& name) const {
        const char* folder = std::getenv("GV_SHOTS_DIR");
        if (folder) fake.SaveFramePng(std::string(folder) + "/" + name + ".png");
    }

    platform::FakePlatform fake;
    platform::FakeAudioDevice* audio_device = nullptr;
    std::unique_ptr<OMainWindow> app;

  private:
    ScopedDataHome data_home_;
    std::string previous_folder_;
};
