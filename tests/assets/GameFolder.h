#pragma once

// The generated game folder the build wrote, found through GV_GAME_DIR.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace assets_test {

inline std::string GameFolder() {
    const char* folder = std::getenv("GV_GAME_DIR");
    return folder ? folder : "";
}

inline std::string InGame(const std::string& name) {
    return GameFolder() + "/" + name;
}

inline std::vector<uint8_t> ReadGameFile(const std::string& name) {
    std::vector<uint8_t> bytes;
    platform::ReadWholeFile(InGame(name), &bytes);
    return bytes;
}

// Runs the test with the game folder as the working directory, as the game
// itself runs, and goes back afterwards.
class InGameFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(GameFolder().empty()) << "GV_GAME_DIR is not set";
        char* here = getcwd(nullptr, 0);
        previous_ = here ? here : ".";
        std::free(here);
        ASSERT_EQ(chdir(GameFolder().c_str()), 0) << GameFolder();
    }
    void TearDown() override { ASSERT_EQ(chdir(previous_.c_str()), 0); }

  private:
    std::string previous_;
};

}  // namespace assets_test
