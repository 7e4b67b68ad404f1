// The application object on the fake platform with the generated data:
// start-up, the global keys, music and focus, window layouts, shutdown.

#include <algorithm>
#include <string>
#include <vector>

#include "screens/ArtCatalog.h"
#include "tests/support/AppFixture.h"

namespace app_test {
namespace {

using platform::EventType;
namespace vk = platform::vk;

// The fake's screen is 1024 by 768.
constexpr platform::Rect kCentredIntro = {312, 184, 712, 584};
constexpr platform::Rect kCentredGame = {190, 84, 833, 684};

bool SameRect(const platform::Rect& a, const platform::Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Index of the first log line equal to `line`, or -1.
int LogIndex(const platform::FakePlatform& fake, const std::string& line) {
    const auto& log = fake.Log();
    const auto found = std::find(log.begin(), log.end(), line);
    return found == log.end() ? -1 : static_cast<int>(found - log.begin());
}

class MainWindowTest : public AppFixture {
  protected:
    struct Layout {
        bool full_screen;
        int game_x;
        int dialog_x;
        size_t shape_corners;
    };

    void ExpectLayout(const Layout& want) const {
        EXPECT_EQ(fake.Shape().size(), want.shape_corners);
        EXPECT_EQ(fake.FullScreen(), want.full_screen);
        EXPECT_EQ(app->game->full_screen, want.full_screen);
        EXPECT_EQ(app->game->x, want.game_x);
        const OEngine* dialogs[] = {app->help, app->exit_dialog, app->restart_dialog,
                                    app->clear_dialog};
        for (const OEngine* dialog : dialogs)
            EXPECT_EQ(dialog->x, want.dialog_x);
        EXPECT_EQ(app->help->y, 19);
        EXPECT_EQ(app->exit_dialog->y, 420);
    }

    void ExpectCentredOctagon() const {
        ExpectLayout({false, 0, 179, 8});
        EXPECT_TRUE(SameRect(fake.WindowRect(), kCentredGame));
    }
};

TEST_F(MainWindowTest, IntroIsTheFirstScreenInACentredWindow) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->current_screen, app->intro);
    EXPECT_TRUE(app->intro->IsActive());
    EXPECT_FALSE(app->game->IsActive());
    EXPECT_TRUE(SameRect(fake.WindowRect(), kCentredIntro));
    EXPECT_EQ(fake.BackgroundColour(), 0u);
    // Everything else was made and built before the loop runs.
    EXPECT_NE(app->Background(art::kBackgroundCount - 1), nullptr);
    EXPECT_NE(app->Button(art::kButtonCount - 1), nullptr);
    EXPECT_NE(app->help, nullptr);
    EXPECT_NE(app->clear_dialog, nullptr);
    EXPECT_NE(app->game->score_display, nullptr);
    for (int id = 100; id <= 109; ++id)
        EXPECT_NE(audio->Find(id), nullptr) << id;
    // The intro's strips frame the 400 by 400 picture; nothing shows beyond.
    RunFor(20);
    EXPECT_NE(fake.Pixel(200, 2), 0u);
    EXPECT_EQ(fake.Pixel(450, 200), 0u);
}

// A file missing at each stage stops start-up right there: what comes later
// is never made.
TEST_F(MainWindowTest, StartUpStopsAtTheFirstMissingFile) {
    struct Case {
        const char* missing;
        const char* message;
        bool intro_shown;
    };
    const Case cases[] = {
        {"clp/i1.clp", "File i1.clp not found!!!", false},
        {"clp/bg0.clp", "Error: file clp/bg0.clp not found!", true},
        {"clp/but24.clp", "Error: file clp/but24.clp not found!", true},
        {"clp/num5.clp", "Error: file clp/num5.clp not found!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        const auto folder = PlayerFolder() / "game";
        ASSERT_TRUE(LinkGameFolderWithout(folder, c.missing));
        UseDataFolder(folder);
        fake.ClearLog();
        EXPECT_FALSE(Start());
        EXPECT_TRUE(fake.HasLogged("MessageBox : " + std::string(c.message)));
        EXPECT_TRUE(fake.HasLogged("End 255"));
        EXPECT_EQ(fake.HasLogged("Move 312 184 400 400"), c.intro_shown);
        // The shutdown after the failed start-up left nothing behind.
        EXPECT_EQ(app->game, nullptr);
        EXPECT_EQ(app->sound, nullptr);
        app.reset();
        ended = false;
    }
}

TEST_F(MainWindowTest, StartUpFailureEndsWithItsExitCode) {
    const auto folder = PlayerFolder() / "game";
    ASSERT_TRUE(LinkGameFolderWithout(folder, "clp/bg17.clp"));
    UseDataFolder(folder);
    EXPECT_FALSE(Start());
    EXPECT_EQ(fake.EndedWith(), kExitMissingImage);
    ASSERT_EQ(fake.Messages().size(), 1u);
    EXPECT_EQ(fake.Messages()[0].text, "Error: file clp/bg17.clp not found!");
}

TEST_F(MainWindowTest, F3MinimisesStopsTheMusicAndReachesTheScreen) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(RunUntil([this] { return IntroDoorsStopped(); }));
    // The intro closes on any key once its doors stand still: F3 got there.
    PressKey(vk::kF3);
    EXPECT_TRUE(fake.Minimized());
    EXPECT_EQ(app->current_screen, app->game);
    // Closing the intro started the playlist; away from the focus it stops.
    RunFor(20);
    EXPECT_FALSE(app->music->IsPlaying());
}

TEST_F(MainWindowTest, F1TurnsTheMusicOffAndNeverOn) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(PassIntro());
    RunFor(20);
    ASSERT_TRUE(app->music->IsPlaying());
    PressKey(vk::kF1);
    EXPECT_FALSE(app->music_on);
    EXPECT_FALSE(app->music->IsPlaying());
    PressKey(vk::kF1);
    RunFor(100);
    EXPECT_FALSE(app->music_on);
    EXPECT_FALSE(app->music->IsPlaying());
    // F1 is not handed on: the screen on top stays as it was.
    EXPECT_EQ(app->current_screen, app->game);
}

TEST_F(MainWindowTest, MusicFollowsTheFocusWhenTheOptionIsOn) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(PassIntro());
    RunFor(20);
    ASSERT_TRUE(app->music->IsPlaying());
    fake.SetForeground(false);
    RunFor(20);
    EXPECT_FALSE(app->music->IsPlaying());
    fake.SetForeground(true);
    RunFor(20);
    EXPECT_TRUE(app->music->IsPlaying());

    app->music_on = false;
    fake.SetForeground(false);
    RunFor(20);
    fake.SetForeground(true);
    RunFor(20);
    EXPECT_FALSE(app->music->IsPlaying());
}

// Right buttons, double clicks and key releases stay with the application:
// the intro, which any press closes once its doors stand, stays open.
TEST_F(MainWindowTest, RightButtonDoubleClickAndKeyUpAreNotHandedOn) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(RunUntil([this] { return IntroDoorsStopped(); }));
    Send(platform::MouseEvent(EventType::kRButtonDown, 200, 200));
    Send(platform::MouseEvent(EventType::kRButtonUp, 200, 200));
    Send(platform::MouseEvent(EventType::kLButtonDblClk, 200, 200));
    Send(platform::KeyUp(vk::kSpace));
    EXPECT_EQ(app->current_screen, app->intro);
    Send(platform::MouseEvent(EventType::kLButtonDown, 200, 200));
    EXPECT_EQ(app->current_screen, app->game);
}

TEST_F(MainWindowTest, AltF4OnAnyScreenMinimisesThenClosesAndShutsDown) {
    enum Where { kIntro, kGame, kHelp, kExitQuestion };
    for (const Where where : {kIntro, kGame, kHelp, kExitQuestion}) {
        SCOPED_TRACE(where);
        ASSERT_TRUE(Start());
        if (where != kIntro) {
            ASSERT_TRUE(PassIntro());
        }
        if (where == kHelp) app->help->Activate(&app->current_screen);
        if (where == kExitQuestion) app->exit_dialog->Activate(&app->current_screen);
        RunFor(50);
        fake.ClearLog();
        Send(platform::SysKeyDown(vk::kF4));
        RunFor(20);
        EXPECT_TRUE(ended);
        EXPECT_EQ(exit_code, 0);
        const int minimised = LogIndex(fake, "Minimize");
        ASSERT_GE(minimised, 0);
        EXPECT_LT(minimised, LogIndex(fake, "Destroy"));
        // OnExit ran: the screens and players are gone.
        EXPECT_EQ(app->game, nullptr);
        EXPECT_EQ(app->music, nullptr);
        app.reset();
        ended = false;
        exit_code = -1;
    }
}

TEST_F(MainWindowTest, QuitRequestEndsTheProgramAtTheNextTick) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(PassIntro());
    app->quit_request = true;
    fake.ClearLog();
    RunFor(30);
    EXPECT_TRUE(ended);
    EXPECT_EQ(exit_code, 0);
    EXPECT_LT(LogIndex(fake, "Minimize"), LogIndex(fake, "Destroy"));
}

TEST_F(MainWindowTest, TheGameScreenOpensInTheCentredOctagon) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(PassIntro());
    ExpectCentredOctagon();
    const std::vector<platform::Point>& shape = fake.Shape();
    for (size_t i = 0; i < shape.size(); ++i) {
        EXPECT_EQ(shape[i].x, art::kOctagon[i][0]);
        EXPECT_EQ(shape[i].y, art::kOctagon[i][1]);
    }
}

TEST_F(MainWindowTest, ApplyWindowModeTogglesBetweenOctagonAndFullScreen) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(PassIntro());
    app->ApplyWindowMode();
    ExpectLayout({true, 79, 258, 4});
    app->ApplyWindowMode();
    ExpectCentredOctagon();
}

TEST_F(MainWindowTest, FailedFullScreenLeavesAnEightHundredWideWindowAtTheOrigin) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(PassIntro());
    fake.SetFullScreenAvailable(false);
    app->ApplyWindowMode();
    ExpectLayout({false, 79, 258, 4});
    EXPECT_TRUE(SameRect(fake.WindowRect(), {0, 0, 800, 600}));
}

// In full screen the game sits 79 pixels to the right: the sides are drawn
// by no screen and must not keep what the windowed game left there.
TEST_F(MainWindowTest, FullScreenSidesShowTheBackground) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(PassIntro());
    RunFor(100);
    const uint32_t game_pixel = fake.Pixel(10, 300);
    ASSERT_NE(game_pixel, 0u) << "the windowed game draws there";
    app->ApplyWindowMode();
    ASSERT_TRUE(fake.FullScreen());
    RunFor(100);
    EXPECT_EQ(fake.Pixel(10, 300), 0u) << "left side";
    EXPECT_EQ(fake.Pixel(760, 300), 0u) << "right side";
    EXPECT_EQ(fake.Pixel(10 + 79, 300), game_pixel) << "the game, moved over";
    PressKey(vk::kF2);
    RunFor(100);
    EXPECT_EQ(fake.Pixel(10, 300), game_pixel) << "the windowed game again";
}

// F2 from full screen: as written, the window came back as wide as the game
// with the game still 79 pixels to the right; it gets the windowed layout.
TEST_F(MainWindowTest, F2LeavesFullScreenForTheWindowedLayout) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(PassIntro());
    app->ApplyWindowMode();
    ASSERT_TRUE(fake.FullScreen());
    app->help->Activate(&app->current_screen);
    RunFor(50);
    PressKey(vk::kF2);
    ExpectCentredOctagon();
    // Not handed on: the help is still open.
    EXPECT_EQ(app->current_screen, app->help);

    // Windowed, F2 leaves the window where the player put it.
    app->MoveTo(5, 6, 643, 600);
    PressKey(vk::kF2);
    EXPECT_EQ(fake.WindowRect().left, 5);
    EXPECT_EQ(fake.WindowRect().top, 6);
}

TEST_F(MainWindowTest, PaintRepaintsTheWholeStack) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(PassIntro());
    app->exit_dialog->Activate(&app->current_screen);
    RunFor(300);
    const uint32_t game_pixel = fake.Pixel(60, 300);
    const uint32_t dialog_pixel = fake.Pixel(300, 500);
    fake.FillFrame(0x123456);
    Send(platform::OfType(EventType::kPaint));
    EXPECT_EQ(fake.Pixel(60, 300), game_pixel);
    EXPECT_EQ(fake.Pixel(300, 500), dialog_pixel);
}

}  // namespace
}  // namespace app_test
