#pragma once

// The real application on the fake platform, made and run the way the entry
// function does it, with the generated game folder (GV_GAME_DIR) as the
// working directory and the player's folder (XDG_DATA_HOME) in a temporary
// folder of the test's own. Time is virtual: RunFor moves it through the real
// window loop, tick by tick. The fake records sounds, music commands and
// every window request; frames can be saved as PNG pictures to look at.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/OMainWindow.h"
#include "platform/FakeAudioDevice.h"
#include "platform/FakePlatform.h"
#include "platform/SdlTextRasterizer.h"
#include "screens/AClearTop10Wnd.h"
#include "screens/AExitWnd.h"
#include "screens/AHelpWnd.h"
#include "screens/AIntroWnd.h"
#include "screens/AMyGame.h"
#include "screens/ARestartWnd.h"
#include "ui/OEngine.h"

namespace app_test {

inline std::string GameFolder() {
    const char* folder = std::getenv("GV_GAME_DIR");
    return folder ? folder : "";
}

// Fills `folder` with links to everything in the game folder but `missing`
// (a path inside it, "clp/bg3.clp"), as a copy of the game with that one
// file gone. False when the folder cannot be made.
inline bool LinkGameFolderWithout(const std::filesystem::path& folder, const std::string& missing) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::remove_all(folder, error);
    if (!fs::create_directories(folder, error)) return false;
    const fs::path game = GameFolder();
    const fs::path gone = game / missing;
    for (const auto& entry : fs::directory_iterator(game, error)) {
        const fs::path target = folder / entry.path().filename();
        if (entry.path() == gone) continue;
        if (entry.is_directory() && gone.parent_path() == entry.path()) {
            fs::create_directory(target, error);
            for (const auto& file : fs::directory_iterator(entry.path(), error)) {
                if (file.path() != gone)
                    fs::create_symlink(file.path(), target / file.path().filename(), error);
            }
        } else {
            fs::create_symlink(entry.path(), target, error);
        }
        if (error) return false;
    }
    return true;
}

class AppFixture : public ::testing::Test {
  protected:
    AppFixture() {
        platform::Install(&fake);
        fake.SetTextRasterizer(platform::CreateSdlTextRasterizer());
        auto device = std::make_unique<platform::FakeAudioDevice>();
        audio = device.get();
        fake.SetAudioDevice(std::move(device));
    }

    ~AppFixture() override {
        app.reset();
        platform::Install(nullptr);
    }

    void SetUp() override {
        ASSERT_FALSE(GameFolder().empty()) << "GV_GAME_DIR is not set";
        std::error_code error;
        previous_folder_ = std::filesystem::current_path(error);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        test_name_ = std::string(info->test_suite_name()) + "_" + info->name();
        frames_folder_ = previous_folder_ / "frames";
        player_folder_ = std::filesystem::temp_directory_path() /
                         ("gv_app_" + std::to_string(getpid()) + "_" + test_name_);
        std::filesystem::create_directories(player_folder_);
        const char* xdg = std::getenv("XDG_DATA_HOME");
        if (xdg) previous_xdg_ = xdg;
        had_xdg_ = xdg != nullptr;
        setenv("XDG_DATA_HOME", player_folder_.c_str(), 1);
        UseDataFolder(GameFolder());
    }

    void TearDown() override {
        if (app && !ended) app->OnExit();
        app.reset();
        std::error_code error;
        std::filesystem::current_path(previous_folder_, error);
        if (had_xdg_) {
            setenv("XDG_DATA_HOME", previous_xdg_.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        std::filesystem::remove_all(player_folder_, error);
    }

    // Runs the program from another data folder (a copy with a file missing).
    void UseDataFolder(const std::filesystem::path& folder) {
        std::filesystem::current_path(folder);
    }

    // Makes, shows and starts the application as the entry function does;
    // false when start-up failed (fake.EndedWith() then tells the code).
    bool Start() {
        app = std::make_unique<OMainWindow>();
        app->background_colour = 0;
        app->no_caption = true;
        app->no_frame = true;
        if (!app->Create("Gravonia 2", "OMainWindow", 800, 600, kShowNormal)) {
            ended = true;
            return false;
        }
        app->SetTickPeriod(10);
        app->Show();
        app->last_tick_ms = fake.Milliseconds();
        return true;
    }

    // One pass of the real loop; at the quit message the shutdown runs, as
    // after Run.
    void Pump() {
        if (ended) return;
        if (!app->Pump(&exit_code)) {
            ended = true;
            app->OnExit();
        }
    }

    void RunFor(uint32_t ms) {
        const uint32_t until = fake.Milliseconds() + ms;
        while (!ended && fake.Milliseconds() < until)
            Pump();
    }

    // Runs until `done` holds; false when it did not within `limit_ms`.
    bool RunUntil(const std::function<bool()>& done, uint32_t limit_ms = 20000) {
        const uint32_t until = fake.Milliseconds() + limit_ms;
        while (!ended && !done()) {
            if (fake.Milliseconds() >= until) return false;
            Pump();
        }
        return done();
    }

    // Queues the event now and handles it (and whatever it queues) at once.
    void Send(const platform::Event& event) {
        fake.Script(fake.Milliseconds(), event);
        while (!ended && !fake.ScriptDone())
            Pump();
    }

    void PressKey(int key) {
        Send(platform::KeyDown(key));
        Send(platform::KeyUp(key));
    }

    void Click(int x, int y) {
        fake.SetCursor(x, y);
        Send(platform::MouseMove(x, y));
        Send(platform::MouseEvent(platform::EventType::kLButtonDown, x, y));
        Send(platform::MouseEvent(platform::EventType::kLButtonUp, x, y));
    }

    // Clicks the middle of a clip of `screen` (window coordinates).
    void ClickOn(const OEngine* screen, const OClip* clip) {
        Click(screen->x + static_cast<int>(clip->x) + clip->width / 2,
              screen->y + static_cast<int>(clip->y) + clip->height / 2);
    }

    // From the start to the main game screen: the intro's doors close, then
    // a click takes it away.
    bool PassIntro() {
        if (!RunUntil([this] { return IntroDoorsStopped(); })) return false;
        Click(200, 200);
        return app->current_screen == app->game;
    }

    bool IntroDoorsStopped() const { return app->intro && app->intro->DoorsStopped(); }

    // Times sound `id` started from its beginning; playing sounds are let
    // finish first with FinishSounds.
    int SoundStarts(int id) const {
        const platform::FakeAudioDevice::Effect* effect = audio->Find(id);
        return effect ? effect->starts : 0;
    }
    void FinishSounds() { audio->FinishAll(); }

    // Saves the fake's frame as "frames/<suite>_<test>_<name>.png" in the
    // folder the tests run from, to look at.
    void SaveFrame(const std::string& name) const {
        std::error_code error;
        std::filesystem::create_directories(frames_folder_, error);
        const std::string path = (frames_folder_ / (test_name_ + "_" + name + ".png")).string();
        std::string problem;
        EXPECT_TRUE(fake.SaveFramePng(path, &problem)) << path << ": " << problem;
    }

    const std::filesystem::path& PlayerFolder() const { return player_folder_; }

    platform::FakePlatform fake;
    platform::FakeAudioDevice* audio = nullptr;
    std::unique_ptr<OMainWindow> app;
    bool ended = false;
    int exit_code = -1;

  private:
    std::filesystem::path previous_folder_;
    std::filesystem::path frames_folder_;
    std::filesystem::path player_folder_;
    std::string test_name_;
    std::string previous_xdg_;
    bool had_xdg_ = false;
};

}  // namespace app_test
