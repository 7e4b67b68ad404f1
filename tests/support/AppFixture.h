#pragma once

// The application session as a test fixture: the generated game folder
// (GV_GAME_DIR) as the working directory and the player's folder
// (XDG_DATA_HOME) in a temporary folder of the test's own. The fake records
// sounds, music commands and every window request; frames can be saved as
// PNG pictures to look at.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/OMainWindow.h"
#include "screens/AClearTop10Wnd.h"
#include "screens/AExitWnd.h"
#include "screens/AHelpWnd.h"
#include "screens/AIntroWnd.h"
#include "screens/AMyGame.h"
#include "screens/ARestartWnd.h"
#include "tests/support/AppSession.h"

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
        // The shutdown saves into the test's player folder, still in place.
        session_.Close();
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

    bool Start() { return session_.Start(); }
    void Pump() { session_.Pump(); }
    void RunFor(uint32_t ms) { session_.RunFor(ms); }
    bool RunUntil(const std::function<bool()>& done, uint32_t limit_ms = 20000) {
        return session_.RunUntil(done, limit_ms);
    }
    void Send(const platform::Event& event) { session_.Send(event); }
    void PressKey(int key) { session_.PressKey(key); }
    void Type(const std::string& text) { session_.Type(text); }
    void MoveMouse(int x, int y) { session_.MoveMouse(x, y); }
    void Click(int x, int y) { session_.Click(x, y); }
    void ClickOn(const OEngine* screen, const OClip* clip) { session_.ClickOn(screen, clip); }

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

  private:
    AppSession session_;

  protected:
    // The session's own, under the names the tests use.
    platform::FakePlatform& fake = session_.fake;
    platform::FakeAudioDevice*& audio = session_.audio;
    std::unique_ptr<OMainWindow>& app = session_.app;
    bool& ended = session_.ended;
    int& exit_code = session_.exit_code;

  private:
    std::filesystem::path previous_folder_;
    std::filesystem::path frames_folder_;
    std::filesystem::path player_folder_;
    std::string test_name_;
    std::string previous_xdg_;
    bool had_xdg_ = false;
};

}  // namespace app_test
