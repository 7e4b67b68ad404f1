// Takes a PNG picture of every screen a player can reach, from the real
// application on the fake platform, so the screens can be reviewed without
// playing: the intro, the main screen in play on every game, pause and
// demonstration play, every dialog, and the full-screen layout.
//
// Usage: screen_pictures GAME_FOLDER PICTURE_FOLDER
// The player's file goes to a temporary folder that is removed at the end.

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/RFigure.h"
#include "board/RGlass.h"
#include "config/Selection.h"
#include "game/RQuadroEngine.h"
#include "game/TScoresTable.h"
#include "gfx/OClipButton.h"
#include "gfx/OClipEdit.h"
#include "platform/PngFile.h"
#include "platform/PolygonMask.h"
#include "screens/AClearTop10Wnd.h"
#include "screens/AExitWnd.h"
#include "screens/AGameOverWnd.h"
#include "screens/AHelpWnd.h"
#include "screens/AIntroWnd.h"
#include "screens/AMyGame.h"
#include "screens/AOptionsWnd.h"
#include "screens/ARestartWnd.h"
#include "screens/ATop10Wnd.h"
#include "tests/support/AppSession.h"
#include "tests/support/ScopedDataHome.h"

namespace {

namespace fs = std::filesystem;
namespace vk = platform::vk;

constexpr uint32_t kTickMs = 10;
constexpr uint32_t kWaitMs = 10000;
constexpr uint32_t kDemoScoreMs = 120000;
// Figures played on each game before its picture: enough to fill the
// glass's foot as a game under way does.
constexpr int kFiguresPerGame = 14;
// Figures played before the game that ends: enough for a score that earns
// a place among the earlier results.
constexpr int kFiguresBeforeTheEnd = 60;
constexpr unsigned kSeed = 2;

bool Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool Fail(const char* format, ...) {
    std::fputs("screen_pictures: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    return false;
}

// The window's client area as PNG; outside the window's shape the picture
// is transparent.
bool SavePicture(const platform::FakePlatform& fake, const std::string& path, std::string* error) {
    int width = 0;
    int height = 0;
    fake.GetClientSize(&width, &height);
    const std::vector<uint8_t> inside = platform::PolygonMask(fake.Shape(), width, height);
    platform::RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.reserve(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t rgb = fake.Pixel(x, y);
            image.pixels.push_back(static_cast<uint8_t>(rgb >> 16));
            image.pixels.push_back(static_cast<uint8_t>(rgb >> 8));
            image.pixels.push_back(static_cast<uint8_t>(rgb));
            image.pixels.push_back(inside[static_cast<size_t>(y) * width + x] ? 255 : 0);
        }
    }
    return platform::WritePng(path, image, error);
}

class PictureTour {
  public:
    PictureTour(AppSession* session, fs::path folder)
        : session_(*session), app_(*session->app), folder_(std::move(folder)) {}

    bool Run() {
        return Intro() && EveryGame() && Paused() && DemoAndExitQuestion() && RestartQuestion() &&
               Options() && Help() && GameOverAndHighScores() && FullScreen();
    }

    int Taken() const { return taken_; }

  private:
    AMyGame& Game() const { return *app_.game; }
    RQuadroEngine* Controller() const { return Game().controller.get(); }

    bool Take(const std::string& name) {
        const std::string path = (folder_ / (name + ".png")).string();
        std::string problem;
        if (!SavePicture(session_.fake, path, &problem))
            return Fail("cannot write %s: %s", path.c_str(), problem.c_str());
        std::printf("%s\n", path.c_str());
        ++taken_;
        return true;
    }

    bool Wait(const std::function<bool()>& done, const char* what) {
        if (session_.RunUntil(done, kWaitMs)) return true;
        return Fail("%s did not happen", what);
    }

    bool OnTop(const OEngine* screen) const { return app_.current_screen == screen; }

    // Opens a dialog with a click on a control of the screen on top and waits
    // until its content is on view.
    bool OpenWith(const OClip* control, const ADialogWnd* dialog, const char* what) {
        session_.ClickOn(app_.current_screen, control);
        return Wait([dialog] { return dialog->IsOpen(); }, what);
    }

    // Closes the dialog on top with Esc and waits for `back` to take over.
    bool CloseTo(const OEngine* back) {
        session_.PressKey(vk::kEscape);
        return Wait([this, back] { return OnTop(back); }, "closing a dialog");
    }

    // A figure is falling and can be steered.
    bool Steerable() const { return Controller() != nullptr && Controller()->state == StateFall; }

    bool Intro() {
        // The doors have set off towards each other.
        session_.RunFor(150);
        if (app_.intro->DoorsStopped()) return Fail("the intro's doors stopped at once");
        if (!Take("intro_closing")) return false;
        if (!Wait([this] { return app_.intro->DoorsStopped(); }, "the intro's doors closing"))
            return false;
        session_.RunFor(100);
        if (!Take("intro_closed")) return false;
        session_.Click(200, 200);
        return Wait([this] { return OnTop(app_.game) && Steerable(); }, "the first game");
    }

    bool EveryGame() {
        for (int choice = 0; choice < kGameChoiceCount; ++choice) {
            if (!Choose(choice) || !Play(kFiguresPerGame)) return false;
            // The next figure has come into the glass.
            session_.RunFor(300);
            const std::string name = "main_" + std::string(kKindKeys[KindOfChoice(choice)]) + "_" +
                                     std::string(kGridKeys[GridOfChoice(choice)]);
            if (!Take(name)) return false;
        }
        return true;
    }

    // The game's button, and the restart question answered yes when the
    // score asks for it.
    bool Choose(int choice) {
        if (Game().game_kind != choice) {
            session_.ClickOn(&Game(), Game().KindButton(choice));
            if (OnTop(app_.restart_dialog)) {
                if (!Wait([this] { return app_.restart_dialog->IsOpen(); }, "the restart question"))
                    return false;
                session_.PressKey(vk::kReturn);
            }
        }
        return Wait(
            [this, choice] {
                return OnTop(app_.game) && Game().game_kind == choice &&
                       Game().door_state == AGameWnd::kDoorStill && Steerable();
            },
            "a new game");
    }

    // The game's own automatic player steers the player's figures, as
    // demonstration play does, but the game stays the player's.
    bool Play(int figures) {
        for (int figure = 0; figure < figures; ++figure) {
            const RFigure* const played = Controller()->current;
            Controller()->StartThinker();
            if (!Wait([this, played] { return Controller()->current != played && Steerable(); },
                      "the next figure"))
                return false;
        }
        return true;
    }

    // Pictures the labels over the glass while they are on view.
    bool TakeWithLabels(const std::string& name) {
        if (!Wait([this] { return Game().labels[0] != nullptr && Game().labels[0]->visible; },
                  "the labels over the glass"))
            return false;
        session_.RunFor(kTickMs);
        return Take(name);
    }

    bool Paused() {
        session_.PressKey(vk::kPause);
        if (!Game().paused) return Fail("the pause key did not pause");
        if (!TakeWithLabels("paused")) return false;
        session_.PressKey(vk::kSpace);
        return !Game().paused || Fail("a key did not resume");
    }

    // The exit button asks first during demonstration play.
    bool DemoAndExitQuestion() {
        session_.ClickOn(&Game(), Game().demo_button);
        if (!Game().demo) return Fail("the demo button started no demonstration");
        // Played until it scores: the restart question below needs a score.
        if (!session_.RunUntil([this] { return Game().score > 0; }, kDemoScoreMs))
            return Fail("the demonstration scored nothing in %u s", kDemoScoreMs / 1000);
        if (!TakeWithLabels("demo")) return false;
        if (!OpenWith(Game().exit_button, app_.exit_dialog, "the exit question")) return false;
        if (!Take("dialog_exit")) return false;
        return CloseTo(app_.game);
    }

    // With a score on the board a new game asks first.
    bool RestartQuestion() {
        if (!OpenWith(Game().new_game_button, app_.restart_dialog, "the restart question"))
            return false;
        if (!Take("dialog_restart")) return false;
        return CloseTo(app_.game);
    }

    bool Options() {
        if (!OpenWith(Game().options_button, app_.options, "the options dialog")) return false;
        if (!Take("dialog_options")) return false;
        return CloseTo(app_.game);
    }

    bool Help() {
        if (!OpenWith(Game().help_button, app_.help, "the help")) return false;
        if (!Take("dialog_help_page1")) return false;
        session_.PressKey(vk::kDown);
        if (app_.help->Page() != 1) return Fail("the help has no second page");
        if (!Take("dialog_help_page2")) return false;
        return CloseTo(app_.game);
    }

    // Earlier results in the player's file, so the table is filled; the
    // lowest is one a short game beats.
    void EnterEarlierResults() const {
        static const struct {
            const char* date;
            const char* name;
            int score;
        } results[] = {
            {"3-11-126", "Marta", 9820},
            {"21-10-126", "Jonas", 7710},
            {"2-12-126", "Katharina Berg", 5950},
            {"9-9-126", "Pavel", 4240},
            {"17-11-126", "Ines", 2630},
            {"30-10-126", "Tomasz", 480},
            {"5-12-126", "Lea", 90},
        };
        const std::string key = ATop10Wnd::KeyOf(Game());
        for (const auto& result : results) {
            Game().scores.AddLine(std::string(result.date) + "\t" + result.name + "\t" + key +
                                  "\t" + std::to_string(result.score));
        }
    }

    // Drops every figure straight down until the game ends.
    bool DropToTheEnd() {
        while (!OnTop(app_.game_over)) {
            const RFigure* const played = Controller()->current;
            session_.PressKey(vk::kSpace);
            if (!Wait(
                    [this, played] {
                        return OnTop(app_.game_over) ||
                               (Controller()->current != played && Steerable());
                    },
                    "the game's end"))
                return false;
        }
        return Wait([this] { return app_.game_over->IsOpen(); }, "the game-over dialog");
    }

    // A quadro game on the square grid played a while and then dropped to
    // its end: the name entry, the table with the new place marked, and the
    // question before clearing it.
    bool GameOverAndHighScores() {
        if (!Choose(GameChoice(kQuadro, kSquare))) return false;
        EnterEarlierResults();
        if (!Play(kFiguresBeforeTheEnd) || !DropToTheEnd()) return false;
        if (!app_.game_over->AsksForName())
            return Fail("a score of %d earned no place", Game().score);
        // The player's name replaces the one offered; the score's digits
        // have settled.
        session_.Type(std::string(app_.game_over->name_edit->text.size(), vk::kBack) + "Ana");
        session_.RunFor(2000);
        if (!Take("dialog_game_over")) return false;
        session_.PressKey(vk::kReturn);
        if (!Wait([this] { return app_.top10->IsOpen(); }, "the high-score table")) return false;
        if (!Take("dialog_high_scores")) return false;
        if (!OpenWith(app_.top10->clear_button, app_.clear_dialog, "the clear-table question"))
            return false;
        if (!Take("dialog_clear_table")) return false;
        if (!CloseTo(app_.top10)) return false;
        session_.PressKey(vk::kEscape);
        return Wait([this] { return OnTop(app_.game) && Steerable(); }, "the game after its end");
    }

    // The window mode button, with a game under way.
    bool FullScreen() {
        if (!Play(kFiguresPerGame)) return false;
        session_.ClickOn(&Game(), Game().window_mode_button);
        if (!session_.fake.FullScreen()) return Fail("the window mode button stayed windowed");
        session_.RunFor(300);
        return Take("fullscreen");
    }

    AppSession& session_;
    OMainWindow& app_;
    const fs::path folder_;
    int taken_ = 0;
};

int Usage() {
    std::fprintf(stderr, "usage: screen_pictures GAME_FOLDER PICTURE_FOLDER\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    std::error_code error;
    const fs::path game = fs::absolute(argv[1], error);
    const fs::path pictures = fs::absolute(argv[2], error);
    if (!fs::exists(game / "main.dat")) {
        Fail("no game data (main.dat) in %s", game.c_str());
        return 1;
    }
    fs::create_directories(pictures, error);
    if (error) {
        Fail("cannot make %s: %s", pictures.c_str(), error.message().c_str());
        return 1;
    }
    const ScopedDataHome data_home;
    if (data_home.path().empty()) {
        Fail("cannot make a temporary folder for the player's file");
        return 1;
    }
    fs::current_path(game, error);
    std::srand(kSeed);

    AppSession session;
    if (!session.Start()) {
        Fail("the game did not start");
        return 1;
    }
    PictureTour tour(&session, pictures);
    if (!tour.Run()) return 1;
    std::fprintf(stderr, "screen_pictures: %d pictures in %s\n", tour.Taken(), pictures.c_str());
    return 0;
}
