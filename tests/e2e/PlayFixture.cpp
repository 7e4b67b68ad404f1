/*
 * Runs the game under test on the fixture's own X session and plays it like a player. SetUp gives
 * each test a fresh output folder holding a data folder that becomes the game's XDG_DATA_HOME,
 * then starts the X session. LaunchGame starts the game there and waits for its intro window.
 * Window() refreshes window_, which ToScreen only reads, so clicks look the window up again first.
 * Waits poll a predicate through WaitUntil, and TearDown saves a picture and the game's log when
 * the test failed.
 */
#include "tests/e2e/PlayFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

namespace {

constexpr char kPlayerFileKey[] = "MiNoTaUrS";
constexpr int kWindowTimeoutMs = 15000;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void PlayFixture::SetUp() {
    game_dir_ = Environment("GV_GAME_DIR");
    const std::string build_dir = Environment("GV_BUILD_DIR");
    ASSERT_FALSE(game_dir_.empty() || build_dir.empty()) << "GV_GAME_DIR or GV_BUILD_DIR unset";
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    output_ = std::filesystem::path(build_dir) / "e2e" / test->name();
    // Removing the previous run's folder keeps an old player file or log out of this test.
    std::filesystem::remove_all(output_);
    std::filesystem::create_directories(output_ / "data");
    data_home_ = output_ / "data";
    std::string problem;
    // A fatal assertion in SetUp keeps the test body from running.
    ASSERT_TRUE(x_.Start(output_.string(), &problem)) << problem;
}

void PlayFixture::TearDown() {
    // launches_ names the log of the latest launch, the one printed here.
    if (HasFailure()) {
        SavePicture("failed");
        std::printf("The game's standard error: %s\n",
                    ReadText(output_ / ("game" + std::to_string(launches_) + ".log")).c_str());
    }
    game_.Kill();
}

bool PlayFixture::LaunchGame() {
    // Each launch writes its own game<N>.log, so a relaunch keeps the earlier log.
    ++launches_;
    Launch launch;
    launch.argv = {(game_dir_ / "gravonia").string()};
    launch.environment = {{"DISPLAY", x_.DisplayName()},
                          {"XDG_DATA_HOME", data_home_.string()},
                          {"SDL_VIDEODRIVER", "x11"},
                          {"SDL_AUDIODRIVER", "dummy"}};
    launch.output_file = (output_ / ("game" + std::to_string(launches_) + ".log")).string();
    if (!game_.Start(launch)) return false;
    return WaitForWindow(kIntroSide, kIntroSide, kWindowTimeoutMs);
}

bool PlayFixture::WaitForWindow(int width, int height, int timeout_ms) {
    // The size comes first, the place a moment later: the window counts as
    // there when it has stood still at its size for two looks.
    WindowPlace last;
    // The first look never passes, since last starts with id 0; at least two looks 100 ms apart
    // must agree on id, place and size.
    return WaitUntil(
        [&] {
            const WindowPlace before = last;
            last = Window();
            return last.width == width && last.height == height && last.id == before.id &&
                   last.x == before.x && last.y == before.y;
        },
        timeout_ms, 100);
}

bool PlayFixture::WaitForMainScreen(int timeout_ms) {
    return WaitForWindow(kGameWidth, kGameHeight, timeout_ms);
}

bool PlayFixture::ClickIntroAway() {
    // The doors have closed when the picture stands still.
    const Box whole{0, 0, kIntroSide, kIntroSide};
    // 300 ms with no pixel changed in the whole intro counts as closed doors.
    if (!WaitUntilStill(whole, 300, kWindowTimeoutMs)) return false;
    ClickGame({kIntroSide / 2, kIntroSide / 2});
    if (!WaitForMainScreen(5000)) return false;
    Focus();
    return true;
}

int PlayFixture::WaitForGameExit(int timeout_ms) {
    int code = -1;
    // A timeout and a real exit code of -1 both read as -1.
    return game_.WaitExit(timeout_ms, &code) ? code : -1;
}

WindowPlace PlayFixture::Window() {
    window_ = x_.WindowOf(game_.Pid());
    return window_;
}

Picture PlayFixture::Shot() {
    // No window gives an empty picture, which WaitUntilStill treats as a change.
    if (!Window().Found()) return {};
    return x_.Capture(window_.x, window_.y, window_.width, window_.height);
}

Spot PlayFixture::ToScreen(Spot game) const {
    const bool full_screen =
        window_.width == XSession::kScreenWidth && window_.height == XSession::kScreenHeight;
    // Windowed, game pixels map one to one from the window's corner.
    if (!full_screen) return {window_.x + game.x, window_.y + game.y};
    // Full screen: the 800 by 600 picture enlarged to fit, centred.
    const double scale = std::min(static_cast<double>(window_.width) / kFullWidth,
                                  static_cast<double>(window_.height) / kFullHeight);
    const double left = (window_.width - kFullWidth * scale) / 2;
    const double top = (window_.height - kFullHeight * scale) / 2;
    return {window_.x + static_cast<int>(left + (game.x + 0.5) * scale),
            window_.y + static_cast<int>(top + (game.y + 0.5) * scale)};
}

void PlayFixture::ClickGame(Spot game) {
    // Refreshes window_, which ToScreen reads but never updates.
    Window();
    const Spot at = ToScreen(game);
    x_.Click(at.x, at.y);
}

void PlayFixture::Press(const std::string& key) {
    EXPECT_TRUE(x_.PressKey(key)) << "no key " << key << " on the virtual keyboard";
}

// A player's game has the focus; without it the game pauses itself.
void PlayFixture::Focus() {
    if (!Window().Found()) return;
    // The pointer goes 20 pixels above the window's bottom middle before focus is set.
    x_.MovePointer(window_.x + window_.width / 2, window_.y + window_.height - 20);
    x_.Focus(window_.id);
}

bool PlayFixture::WaitUntil(const std::function<bool()>& done, int timeout_ms, int poll_ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        // done is checked before the deadline, so it runs at least once even with a timeout of 0.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        Sleep(poll_ms);
    }
}

bool PlayFixture::WaitUntilStill(const Box& box, int still_ms, int timeout_ms) {
    Picture last = Shot();
    auto since = std::chrono::steady_clock::now();
    return WaitUntil(
        [&] {
            const Picture now = Shot();
            const auto time = std::chrono::steady_clock::now();
            // An empty shot or a change of size restarts the still period, like a changed pixel
            // does.
            if (now.Empty() || last.Empty() || now.Width() != last.Width() ||
                now.Height() != last.Height() || now.DifferingPixels(last, box) != 0) {
                last = now;
                since = time;
                return false;
            }
            // With still_ms 300 and polls every 50 ms, about six matching looks after the last
            // change are needed.
            return time - since >= std::chrono::milliseconds(still_ms);
        },
        timeout_ms);
}

void PlayFixture::Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void PlayFixture::SavePicture(const std::string& name) {
    // A game that has ended has no window to shoot.
    Picture picture = game_.Running() ? Shot() : Picture();
    // Without a window on the screen, the whole screen.
    if (picture.Empty()) picture = x_.CaptureScreen();
    const std::filesystem::path path = output_ / (name + ".png");
    if (!picture.Empty() && picture.WritePng(path.string()))
        std::printf("What the player saw: %s\n", path.c_str());
}

std::string PlayFixture::RunGvtool(const std::string& arguments, int* status) {
    const std::filesystem::path out = output_ / "gvtool.out";
    // Only the tool's path and the output file are quoted for the shell; callers quote their own
    // arguments.
    const std::string command =
        "'" + (game_dir_ / "gvtool").string() + "' " + arguments + " >'" + out.string() + "' 2>&1";
    const int raw = std::system(command.c_str());
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // The output is read whatever the status, so callers can print it.
    return ReadText(out);
}

std::string PlayFixture::DecodedPlayerFile() {
    int status = -1;
    const std::string text =
        RunGvtool("dat-decode '" + PlayerFile().string() + "' " + kPlayerFileKey, &status);
    // Any nonzero status gives an empty string.
    return status == 0 ? text : "";
}

}  // namespace e2e
