// The main game screen's own files missing or damaged at start-up: the
// program says what is wrong and ends with the code of that failure; a
// missing game sound only silences itself and the sounds after it.

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/screens/GameScreenTest.h"

namespace screens_test {
namespace {

namespace fs = std::filesystem;

struct MissingFile {
    const char* path;
    int exit_code;
    const char* message;
};

class GameDataFilesTest : public GameScreenTest {
  protected:
    void TearDown() override {
        GameScreenTest::TearDown();
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    // Runs from a copy of the game folder without `path`.
    void UseCopyWithout(const std::string& path) {
        folder_ = fs::temp_directory_path() / ("gv_game_data_" + std::to_string(getpid()));
        ASSERT_TRUE(app_test::LinkGameFolderWithout(folder_, path));
        UseDataFolder(folder_);
    }

    const fs::path& Folder() const { return folder_; }

  private:
    fs::path folder_;
};

TEST_F(GameDataFilesTest, AMissingFileEndsTheProgramWithItsMessageAndCode) {
    const MissingFile files[] = {
        {"clp/sb0.clp", 255, "Error: file clp/sb0.clp not found!"},
        {"clp/sb17.clp", 255, "Error: file clp/sb17.clp not found!"},
        {"clp/demo.clp", 255, "Error: file clp/demo.clp not found!"},
        {"clp/sq_color.clp", 1, "Error loading data. Please reinstall game."},
        {"clp/tr_small.clp", 1, "Error loading data. Please reinstall game."},
        {"main.dat", 1, "Error loading global settings. Please reinstall game."},
    };
    for (const MissingFile& file : files) {
        SCOPED_TRACE(file.path);
        platform::FakePlatform fresh;
        platform::Install(&fresh);
        UseCopyWithout(file.path);
        app = std::make_unique<OMainWindow>();
        EXPECT_FALSE(app->Create("Gravonia 2", "OMainWindow", 800, 600, kShowNormal));
        EXPECT_EQ(fresh.EndedWith(), file.exit_code);
        ASSERT_FALSE(fresh.Messages().empty());
        EXPECT_EQ(fresh.Messages().back().text, file.message);
        app.reset();
        platform::Install(&fake);
    }
}

TEST_F(GameDataFilesTest, ADamagedGameDataFileEndsTheProgram) {
    UseCopyWithout("main.dat");
    std::ofstream(Folder() / "main.dat") << "not the game's data";
    EXPECT_FALSE(Start());
    EXPECT_EQ(fake.EndedWith(), 1);
}

TEST_F(GameDataFilesTest, AMissingGameSoundSilencesItAndTheOnesAfterIt) {
    UseCopyWithout("wav/g2.wav");
    ASSERT_TRUE(StartOnGameScreen());
    for (int id = 0; id < 6; ++id)
        EXPECT_EQ(app->sound->Find(id) != nullptr, id < 2) << id;
    ASSERT_TRUE(RunUntilFalling()) << "the game runs without them";
}

}  // namespace
}  // namespace screens_test
