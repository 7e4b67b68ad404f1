/*
 * Tests the OWindow base class on the fake platform through a subclass that writes each handler
 * call into a list of strings and each tick's elapsed time into another. The fixture creates the
 * window undecorated at 800 by 600 with a 10 ms tick, then clears both the record and the fake's
 * log, so each test sees only what it causes. Tests script timed events into the fake, run the
 * loop, and compare the recorded calls, the ticks and the fake's log of window operations. They
 * cover creation, tick timing, the ways a window closes, system keys and commands, restore after
 * minimising, full screen, the clipboard, input decoding, painting and presenting images, and
 * ShowMessage with and without a platform.
 */
#include "app/OWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gfx/OBitmap.h"
#include "tests/support/FakePlatformTest.h"

namespace {

using platform::Event;
using platform::EventType;
using platform::SysCommand;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace vk = platform::vk;

// Records every handler call as a line of text.
class RecordingWindow : public OWindow {
  public:
    // Returns create_result, so a test can make creation fail after the platform window exists.
    bool OnCreate() override {
        calls.push_back("Create");
        return create_result;
    }
    void OnExit() override { calls.push_back("Exit"); }
    // Calls the base handler only while close_on_request is set; cleared, the request is recorded
    // and the window stays open.
    void OnCloseRequest() override {
        calls.push_back("CloseRequest");
        if (close_on_request) OWindow::OnCloseRequest();
    }
    void OnActivate() override { calls.push_back("Activate"); }
    // The time is recorded before on_tick runs, so ticks.size() inside on_tick already counts the
    // current tick.
    void OnTick(uint32_t elapsed_ms) override {
        ticks.push_back(elapsed_ms);
        if (on_tick) on_tick(elapsed_ms);
    }
    // outside_paint tells a paint made outside a paint message from one made inside it.
    void OnPaint() override { calls.push_back(outside_paint ? "Paint outside" : "Paint"); }
    void OnMouseMove(int x, int y) override { Mouse("Move", x, y); }
    void OnLButtonDown(int x, int y) override { Mouse("LDown", x, y); }
    void OnRButtonDown(int x, int y) override { Mouse("RDown", x, y); }
    void OnLButtonUp(int x, int y) override { Mouse("LUp", x, y); }
    void OnRButtonUp(int x, int y) override { Mouse("RUp", x, y); }
    void OnLButtonDblClk(int x, int y) override { Mouse("LDbl", x, y); }
    // on_key runs after the call is recorded, letting a test spend fake time on each key.
    void OnKeyDown(int key, uint32_t modifiers) override {
        Key("KeyDown", key, modifiers);
        if (on_key) on_key(key);
    }
    void OnKeyUp(int key, uint32_t modifiers) override { Key("KeyUp", key, modifiers); }
    void OnChar(int ch, uint32_t modifiers) override { Key("Char", ch, modifiers); }
    void OnSize() override { calls.push_back("Size"); }
    void OnCommand(int item) override { calls.push_back("Command " + std::to_string(item)); }

    // Writes one line such as "LDown 1 2".
    void Mouse(const char* what, int x, int y) {
        calls.push_back(std::string(what) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    // Writes one line such as "KeyDown 88 0": the key or character, then the modifier bits.
    void Key(const char* what, int key, uint32_t modifiers) {
        calls.push_back(std::string(what) + " " + std::to_string(key) + " " +
                        std::to_string(modifiers));
    }

    // Read by OnCreate.
    bool create_result = true;
    // When false, OnCloseRequest does not pass the request to OWindow.
    bool close_on_request = true;
    std::vector<std::string> calls;
    std::vector<uint32_t> ticks;
    // Optional hook run on every tick, after the time is recorded.
    std::function<void(uint32_t)> on_tick;
    std::function<void(int)> on_key;
};

class WindowTest : public FakePlatformTest {
  protected:
    // Creates the window as the entry function does, without showing it.
    void CreateWindow() {
        window.background_colour = 0;
        window.no_caption = true;
        window.no_frame = true;
        ASSERT_TRUE(window.Create("Gravonia 2", "OMainWindow", 800, 600, kShowNormal));
        window.SetTickPeriod(10);
        // Creation itself records OnCreate; clearing here leaves only what the test causes.
        window.calls.clear();
        fake.ClearLog();
    }

    // Ends the run after `count` ticks.
    void CloseAfterTicks(size_t count) {
        // Replaces any earlier on_tick; Close is called from the tick whose count equals count.
        window.on_tick = [this, count](uint32_t) {
            if (window.ticks.size() == count) window.Close();
        };
    }

    RecordingWindow window;
};

// The window opens centred on the fake's 1024 by 768 screen, at left 112 and top 84, already
// filled with the background colour though not yet shown.
TEST_F(WindowTest, CreateStoresSizeTitleAndStyleAndCallsOnCreate) {
    window.no_caption = true;
    window.no_frame = true;
    window.background_colour = 0x123456;
    ASSERT_TRUE(window.Create("Gravonia 2", "OMainWindow", 800, 600, kShowNormal));
    EXPECT_EQ(window.width, 800);
    EXPECT_EQ(window.height, 600);
    EXPECT_EQ(window.title, "Gravonia 2");
    EXPECT_EQ(window.left, (1024 - 800) / 2) << "the stored place is where the window opened";
    EXPECT_EQ(window.top, (768 - 600) / 2);
    EXPECT_EQ(window.show_command, kShowNormal);
    EXPECT_EQ(fake.Title(), "Gravonia 2");
    EXPECT_FALSE(fake.Decorated());
    EXPECT_EQ(fake.BackgroundColour(), 0x123456u);
    EXPECT_EQ(fake.Pixel(799, 599), 0x123456u);
    EXPECT_FALSE(fake.Visible()) << "shown only by Show";
    EXPECT_THAT(window.calls, ElementsAre("Create"));
}

// One zero side is enough for both to fall back, so the 300 width is dropped too.
TEST_F(WindowTest, CreateWithAZeroSideUsesTheDefaultSize) {
    ASSERT_TRUE(window.Create("t", "c", 300, 0, kShowNormal));
    EXPECT_EQ(window.width, OWindow::kDefaultWidth);
    EXPECT_EQ(window.height, OWindow::kDefaultHeight);
    EXPECT_TRUE(fake.Decorated()) << "caption and frame are kept by default";
}

// OnExit follows a failing OnCreate, so clean-up runs even when set-up fails.
TEST_F(WindowTest, FailedOnCreateCallsOnExitAndFails) {
    window.create_result = false;
    EXPECT_FALSE(window.Create("t", "c", 800, 600, kShowNormal));
    EXPECT_THAT(window.calls, ElementsAre("Create", "Exit"));
}

// When the platform cannot make the window, OnCreate never runs and the error goes out as a
// message captioned Error.
TEST_F(WindowTest, FailedWindowCreationShowsAnErrorAndSkipsOnCreate) {
    fake.SetCreateFails(true);
    EXPECT_FALSE(window.Create("t", "c", 800, 600, kShowNormal));
    EXPECT_THAT(window.calls, IsEmpty());
    ASSERT_EQ(fake.Messages().size(), 1u);
    EXPECT_EQ(fake.Messages()[0].caption, "Error");
    EXPECT_EQ(fake.Messages()[0].text, "Can't create window");
}

// Show paints once by itself; the run adds the show message's paint, the activation, a paint
// message and, after the single tick closes the window, OnExit.
TEST_F(WindowTest, ShowPaintsAtOnceAndHandlesTheShowMessages) {
    CreateWindow();
    window.Show();
    EXPECT_TRUE(fake.Visible());
    EXPECT_THAT(window.calls, ElementsAre("Paint"));
    CloseAfterTicks(1);
    EXPECT_EQ(window.Run(), 0);
    // Showing the window paints through the show message, outside a paint.
    EXPECT_THAT(window.calls, ElementsAre("Paint", "Paint outside", "Activate", "Paint", "Exit"));
}

TEST_F(WindowTest, ShowWithAMinimiseCommandLeavesTheWindowMinimised) {
    ASSERT_TRUE(window.Create("t", "c", 800, 600, kShowMinNoActive));
    window.Show();
    EXPECT_TRUE(fake.Minimized());
}

TEST_F(WindowTest, TicksCarryTheTrueElapsedTime) {
    CreateWindow();
    CloseAfterTicks(3);
    // A slow tick: the next one still comes one wait later, with all the time.
    window.on_tick = [this](uint32_t) {
        if (window.ticks.size() == 1) fake.Advance(25);
        if (window.ticks.size() == 3) window.Close();
    };
    EXPECT_EQ(window.Run(), 0);
    EXPECT_THAT(window.ticks, ElementsAre(10, 35, 10));
}

TEST_F(WindowTest, ABurstOfInputDelaysTheTickWhichThenGetsTheWholeElapsedTime) {
    CreateWindow();
    for (int i = 0; i < 5; ++i)
        fake.Script(25, platform::KeyDown('A' + i));
    window.on_key = [this](int) { fake.Advance(4); };  // each key takes 4 ms
    CloseAfterTicks(4);
    EXPECT_EQ(window.Run(), 0);
    // Ticks at 10 and 20; the keys arrive at 25 and keep the queue busy until
    // 45; the wait that follows ends at 55, 35 ms after the last tick.
    EXPECT_THAT(window.ticks, ElementsAre(10, 10, 35, 10));
    EXPECT_EQ(window.calls.size(), 6u);  // five keys and the exit
}

TEST_F(WindowTest, CloseEndsTheLoopWithCodeZeroAndOnExitLast) {
    CreateWindow();
    fake.Script(5, platform::KeyDown('X'));
    window.on_tick = [this](uint32_t) { window.Close(); };
    // The earlier Close in the 10 ms tick ends the loop first.
    fake.Script(10, platform::KeyDown('Y'));  // dropped: the window is gone by then
    EXPECT_EQ(window.Run(), 0);
    EXPECT_TRUE(window.closing);
    EXPECT_FALSE(fake.WindowExists());
    EXPECT_THAT(window.ticks, ElementsAre(10));
    // Only the key scripted before the tick arrives, then OnExit; the fake logs only the
    // destruction.
    EXPECT_THAT(window.calls, ElementsAre("KeyDown 88 0", "Exit"));
    EXPECT_THAT(fake.Log(), ElementsAre("Destroy"));
}

// With the base handler skipped, Alt+F4 reaches only OnCloseRequest and the run goes on to its
// third tick.
TEST_F(WindowTest, AltF4BeforeCloseOnlyAsksTheApplication) {
    CreateWindow();
    window.close_on_request = false;
    fake.Script(5, platform::SysKeyDown(vk::kF4), platform::kModAlt);
    CloseAfterTicks(3);
    EXPECT_EQ(window.Run(), 0);
    EXPECT_EQ(window.calls.front(), "CloseRequest");
    EXPECT_EQ(window.ticks.size(), 3u) << "the window stayed open until Close";
}

// Once closing is set, Alt+F4 skips OnCloseRequest and goes straight to destroying the window and
// OnExit.
TEST_F(WindowTest, AltF4AfterClosingWasDecidedDestroysTheWindow) {
    CreateWindow();
    window.closing = true;  // as the application sets it before closing
    fake.Script(5, platform::SysKeyDown(vk::kF4), platform::kModAlt);
    EXPECT_EQ(window.Run(), 0);
    EXPECT_THAT(window.calls, ElementsAre("Exit"));
    EXPECT_THAT(fake.Log(), ElementsAre("Destroy"));
}

// The base OnCloseRequest sets closing and ends the run with code 0.
TEST_F(WindowTest, AltF4WithTheBaseCloseRequestEndsTheProgram) {
    CreateWindow();
    fake.Script(5, platform::SysKeyDown(vk::kF4), platform::kModAlt);
    EXPECT_EQ(window.Run(), 0);
    EXPECT_THAT(window.calls, ElementsAre("CloseRequest", "Exit"));
    EXPECT_TRUE(window.closing);
}

// Requests from the platform at 5 and 7 ms each reach OnCloseRequest; nothing closes until the
// second tick.
TEST_F(WindowTest, CloseButtonAndSignalsTakeTheCloseRequestRoad) {
    CreateWindow();
    window.close_on_request = false;
    fake.Script(5, platform::OfType(EventType::kCloseRequest));
    fake.Script(7, platform::OfType(EventType::kCloseRequest));
    CloseAfterTicks(2);
    EXPECT_EQ(window.Run(), 0);
    EXPECT_THAT(window.calls, ElementsAre("CloseRequest", "CloseRequest", "Exit"));
}

// Of the system keys only Alt reaches OnKeyDown and OnKeyUp, each carrying the Alt modifier the
// fake reports; the X press and release are dropped.
TEST_F(WindowTest, SystemKeysForwardOnlyAlt) {
    CreateWindow();
    fake.SetModifiers(platform::kModAlt);
    window.HandleEvent(platform::SysKeyDown(vk::kAlt));
    window.HandleEvent(platform::SysKeyDown('X'));
    window.HandleEvent(platform::SysKeyUp('X'));
    window.HandleEvent(platform::SysKeyUp(vk::kAlt));
    EXPECT_THAT(window.calls, ElementsAre("KeyDown 18 4", "KeyUp 18 4"));
}

// Maximise, key-menu and move commands change nothing, so the window keeps its 800 width.
TEST_F(WindowTest, MaximiseKeyMenuAndMoveCommandsAreSwallowed) {
    CreateWindow();
    window.Show();
    fake.ClearLog();
    window.HandleEvent(platform::SysCommandEvent(SysCommand::kMaximize));
    window.HandleEvent(platform::SysCommandEvent(SysCommand::kKeyMenu));
    window.HandleEvent(platform::SysCommandEvent(SysCommand::kMove));
    EXPECT_THAT(fake.Log(), IsEmpty());
    EXPECT_EQ(fake.WindowRect().Width(), 800);
    // Others take their ordinary course.
    window.HandleEvent(platform::SysCommandEvent(SysCommand::kMinimize));
    EXPECT_THAT(fake.Log(), ElementsAre("Minimize"));
}

// Restoring must put the window back where MoveTo placed it, even after the desktop moved it while
// minimised.
TEST_F(WindowTest, RestoreAfterMinimiseMovesBackOnTheFirstNonZeroSize) {
    CreateWindow();
    window.MoveTo(100, 50, 643, 600);
    window.Show();
    window.ShowMinimized(false);
    fake.ClearLog();
    window.calls.clear();
    Event event;
    // Drains the events minimising produced.
    while (fake.PollEvent(&event))
        window.HandleEvent(event);
    EXPECT_THAT(fake.Log(), IsEmpty()) << "no move while the client size is zero";

    fake.MoveWindow(0, 0, 643, 600);  // the desktop moved it meanwhile
    fake.ClearLog();
    // Restoring activates the window; the first non-zero size message after that moves it back to
    // the stored 100, 50.
    window.ShowMinimized(true);
    while (fake.PollEvent(&event))
        window.HandleEvent(event);
    EXPECT_THAT(fake.Log(), ElementsAre("Restore", "Move 100 50 643 600"));
    EXPECT_EQ(fake.WindowRect().left, 100);
    // The pending flag is cleared once the move is made, so later size messages leave the window
    // alone.
    EXPECT_FALSE(window.reposition_pending);

    fake.ClearLog();
    window.HandleEvent(platform::OfType(EventType::kSize));
    EXPECT_THAT(fake.Log(), IsEmpty()) << "only the first size message after activation";
}

// Zero sides keep the stored 800 by 600; in full screen MoveTo neither moves the window nor
// updates the stored place.
TEST_F(WindowTest, MoveToKeepsZeroSidesAndIsIgnoredInFullScreen) {
    CreateWindow();
    window.MoveTo(10, 20, 0, 0);
    EXPECT_THAT(fake.Log(), ElementsAre("Move 10 20 800 600"));
    ASSERT_TRUE(window.EnterFullScreen());
    fake.ClearLog();
    window.MoveTo(0, 0, 643, 600);
    EXPECT_THAT(fake.Log(), IsEmpty());
    EXPECT_EQ(window.left, 10);
    EXPECT_EQ(window.width, 800);
}

// Entering sets a four-corner shape; a second enter returns true and logs nothing; leaving moves
// back to the place stored before entering.
TEST_F(WindowTest, FullScreenEnterAndLeave) {
    CreateWindow();
    window.MoveTo(30, 40, 643, 600);
    fake.ClearLog();
    ASSERT_TRUE(window.EnterFullScreen());
    EXPECT_TRUE(window.full_screen);
    EXPECT_TRUE(fake.FullScreen());
    EXPECT_THAT(fake.Log(), ElementsAre("FullScreen on", "Shape 4"));
    EXPECT_TRUE(window.EnterFullScreen()) << "a second enter succeeds at once";
    EXPECT_EQ(fake.Log().size(), 2u);

    window.LeaveFullScreen();
    EXPECT_FALSE(window.full_screen);
    EXPECT_FALSE(fake.FullScreen());
    EXPECT_EQ(fake.Log().back(), "Move 30 40 643 600");
}

// A refused full screen keeps the earlier region and leaves full_screen false.
TEST_F(WindowTest, FailedFullScreenLeavesTheWindowAsItWas) {
    CreateWindow();
    window.SetRegion({{1, 109}, {108, 1}, {533, 0}, {640, 118}});
    fake.SetFullScreenAvailable(false);
    fake.ClearLog();
    EXPECT_FALSE(window.EnterFullScreen());
    EXPECT_FALSE(window.full_screen);
    EXPECT_EQ(fake.Shape().size(), 4u);
    EXPECT_EQ(fake.Shape()[0].y, 109);
    EXPECT_THAT(fake.Log(), ElementsAre("FullScreen failed"));
}

// capacity counts characters, the terminator excluded: 3 gives hel. The copy stops at an embedded
// NUL, and with no text on the clipboard the buffer is left as it was.
TEST_F(WindowTest, PasteTextCases) {
    CreateWindow();
    struct Case {
        bool has_text;
        std::string clipboard;
        int capacity;
        std::string expected;
    };
    const Case cases[] = {
        {true, "hello", 0, ""},
        {true, "hello", 3, "hel"},
        {true, "hello", 100, "hello"},
        {true, std::string("ab\0cd", 5), 100, "ab"},
        {true, "", 10, ""},
        {false, "", 10, "untouched"},
    };
    for (const Case& c : cases) {
        if (c.has_text) {
            fake.SetClipboard(c.clipboard);
        } else {
            fake.ClearClipboard();
        }
        // The marker shows whether a call wrote anything.
        char buffer[128] = "untouched";
        window.PasteText(buffer, c.capacity);
        EXPECT_EQ(std::string(buffer), c.expected) << c.clipboard << " / " << c.capacity;
    }
}

// Capacity zero writes only the terminator at index 0, so the buffer must hold capacity plus one
// bytes.
TEST_F(WindowTest, PasteTextWithCapacityZeroWritesOnlyTheTerminator) {
    CreateWindow();
    fake.SetClipboard("xyz");
    char buffer[4] = {'a', 'b', 'c', 'd'};
    window.PasteText(buffer, 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], 'b');
}

// Each handler receives the modifiers scripted with its event, so the key up, scripted without
// any, reports 0.
TEST_F(WindowTest, InputReachesTheHandlersWithLiveModifiers) {
    CreateWindow();
    fake.Script(1, platform::KeyDown(vk::kLeft), platform::kModShift | platform::kModCtrl);
    fake.Script(1, platform::CharTyped('a'), 0);
    fake.Script(1, platform::CharTyped(0xE9));  // Latin-1 arrives as a signed byte
    fake.Script(1, platform::KeyUp(vk::kLeft));
    fake.Script(2, platform::MouseMove(640, 480));
    fake.Script(2, platform::MouseEvent(EventType::kLButtonDown, 1, 2));
    fake.Script(2, platform::MouseEvent(EventType::kLButtonUp, 1, 2));
    fake.Script(2, platform::MouseEvent(EventType::kLButtonDblClk, 1, 2));
    fake.Script(2, platform::MouseEvent(EventType::kRButtonDown, 3, 4));
    fake.Script(2, platform::MouseEvent(EventType::kRButtonUp, 3, 4));
    fake.Script(2, platform::MouseMove(-1, -2));  // read as unsigned 16-bit
    CloseAfterTicks(1);
    window.Run();
    // 0xE9 arrives as 0xE9 - 256 = -23, and the move to -1, -2 as 65536 - 1 and 65536 - 2.
    EXPECT_THAT(window.calls, ElementsAre("KeyDown 37 3", "Char 97 0", "Char -23 0", "KeyUp 37 0",
                                          "Move 640 480", "LDown 1 2", "LUp 1 2", "LDbl 1 2",
                                          "RDown 3 4", "RUp 3 4", "Move 65535 65534", "Exit"));
}

// A paint message paints with outside_paint cleared and sets it again afterwards, so the show
// message's paint is tagged outside.
TEST_F(WindowTest, PaintClearsOutsidePaintOnlyDuringThePaint) {
    CreateWindow();
    window.HandleEvent(platform::OfType(EventType::kPaint));
    window.HandleEvent(platform::OfType(EventType::kShowWindow));
    EXPECT_THAT(window.calls, ElementsAre("Paint", "Paint outside"));
    EXPECT_TRUE(window.outside_paint);
}

// Commands reach OnCommand only for identifiers given to RegisterCommand.
TEST_F(WindowTest, CommandsReachOnlyRegisteredItems) {
    CreateWindow();
    Event command = platform::OfType(EventType::kCommand);
    command.key = 0x10007;  // only the low word is the identifier
    window.HandleEvent(command);
    EXPECT_THAT(window.calls, IsEmpty());
    window.RegisterCommand(7);
    window.HandleEvent(command);
    EXPECT_THAT(window.calls, ElementsAre("Command 7"));
}

TEST_F(WindowTest, PresentImageCopiesTheRectangleShiftedByTheImageOrigin) {
    CreateWindow();
    OBitmap image(4, 3);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            image.SetPixel(col, row, 0x010000 * (row + 1) + col);
    image.x_offset = 100;
    image.y_offset = 200;

    window.PresentImage(&image, 10, 20);
    // The image's own origin moves both its source and its destination; the
    // source is clipped to the image, which leaves nothing here.
    EXPECT_THAT(fake.Presented(), IsEmpty());

    image.x_offset = 0;
    image.y_offset = 0;
    window.PresentImage(&image, 10, 20);
    // Pixel (col, row) holds 0x010000 * (row + 1) + col: the top-left gives 0x010000 at 10, 20,
    // and (3, 2) gives 0x030003 at 13, 22; 14, 22 lies past the image.
    EXPECT_EQ(fake.Pixel(10, 20), 0x010000u);
    EXPECT_EQ(fake.Pixel(13, 22), 0x030003u);
    EXPECT_EQ(fake.Pixel(14, 22), 0u);

    const platform::Rect part{1, 1, 3, 3};
    // The part keeps its offset at the destination: image pixel (1, 1), 0x020001, lands at 51, 61,
    // while 50, 60 stays untouched.
    window.PresentImage(&image, 50, 60, &part);
    ASSERT_EQ(fake.Presented().size(), 2u);
    EXPECT_EQ(fake.Presented()[1].left, 51);
    EXPECT_EQ(fake.Presented()[1].top, 61);
    EXPECT_EQ(fake.Pixel(51, 61), 0x020001u);
    EXPECT_EQ(fake.Pixel(52, 62), 0x030002u);
    EXPECT_EQ(fake.Pixel(50, 60), 0u);

    // A null or empty image presents nothing, leaving two presents.
    window.PresentImage(nullptr, 0, 0);
    OBitmap empty;
    window.PresentImage(&empty, 0, 0);
    EXPECT_EQ(fake.Presented().size(), 2u);
}

// Messages take printf formatting and an empty caption, and long text is cut to 1023 characters.
TEST_F(WindowTest, ShowMessageFormatsWithAnEmptyCaption) {
    ShowMessage("Error: file %s not found!", "clp/bg3.clp");
    ShowMessage("%s", std::string(2000, 'x').c_str());
    ASSERT_EQ(fake.Messages().size(), 2u);
    EXPECT_EQ(fake.Messages()[0].caption, "");
    EXPECT_EQ(fake.Messages()[0].text, "Error: file clp/bg3.clp not found!");
    EXPECT_EQ(fake.Messages()[1].text.size(), 1023u);
}

}  // namespace

namespace {

// With no platform the text goes to standard error, followed by a newline.
TEST(ShowMessageTest, WithoutAPlatformGoesToStandardError) {
    ::testing::internal::CaptureStderr();
    ShowMessage("Error: file %s not found!", "clp/but7.clp");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: file clp/but7.clp not found!\n");
}

}  // namespace
