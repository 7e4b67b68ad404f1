// The SDL platform under SDL's dummy video driver: no display needed.

#include "platform/SdlPlatform.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/KeyMap.h"
#include "platform/Letterbox.h"
#include "tests/support/SdlPlatformTest.h"

namespace {

using platform::Event;
using platform::EventType;
namespace vk = platform::vk;

// One 3 by 2 image, bottom-up: top row 0x112233 0x445566 0x778899, bottom
// row 0xAABBCC 0xDDEEFF 0x010203.
struct SmallImage {
    // Pitch 12: three pixels of three bytes take 9 bytes, padded to 12. The first 12 bytes are the
    // bottom row.
    const uint8_t bits[24] = {0xCC, 0xBB, 0xAA, 0xFF, 0xEE, 0xDD, 0x03, 0x02, 0x01, 0, 0, 0,
                              0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0x99, 0x88, 0x77, 0, 0, 0};
    // The fields are bits, pitch in bytes, width and height.
    platform::ImageView View() const { return {bits, 12, 3, 2}; }
};

TEST_F(SdlPlatformTest, WindowOpensWithItsClientSizeAndTitle) {
    // Before any move, the client is 800 by 600.
    int width = 0;
    int height = 0;
    sdl.GetClientSize(&width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_EQ(sdl.WindowTitle(), "Gravonia 2");
    // MoveWindow takes a position and a client size; the new 643 width is read straight back.
    sdl.MoveWindow(10, 20, 643, 600);
    sdl.GetClientSize(&width, &height);
    EXPECT_EQ(width, 643);
    int screen_width = 0;
    int screen_height = 0;
    sdl.GetScreenSize(&screen_width, &screen_height);
    EXPECT_GT(screen_width, 0);
    EXPECT_GT(screen_height, 0);
}

TEST_F(SdlPlatformTest, PresentedRectangleReachesTheWindowPixels) {
    // 2 by 2, bottom-up, blue-green-red, rows padded to 8 bytes.
    const uint8_t bits[16] = {
        0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0, 0,  // bottom row: 0x010203, 0x040506
        0x30, 0x20, 0x10, 0x60, 0x50, 0x40, 0, 0,  // top row: 0x102030, 0x405060
    };
    const platform::ImageView image{bits, 8, 2, 2};
    // The source rectangle counts rows from the top even though the bits are stored bottom-up, so
    // row 0 here is the second row in memory.
    sdl.PresentImage(image, {0, 0, 2, 2}, 100, 50);
    sdl.PresentImage(image, {1, 1, 2, 2}, 300, 300);  // just the bottom-right pixel
    EXPECT_EQ(WindowPixel(100, 50), 0x102030u);
    EXPECT_EQ(WindowPixel(101, 51), 0x040506u);
    // Rectangle (1, 1) counted from the top is the second pixel of memory row 0, 0x040506, placed
    // at the destination point.
    EXPECT_EQ(WindowPixel(300, 300), 0x040506u);
    EXPECT_EQ(WindowPixel(301, 301), 0xFFFFFFu) << "untouched: the background";
}

TEST_F(SdlPlatformTest, KeysBecomeVirtualKeysCharactersAndSystemKeys) {
    // Keys are pushed as SDL events and read back through Drain as platform events in the same
    // order.
    PushKey(SDL_KEYDOWN, SDLK_a, KMOD_NONE);
    PushKey(SDL_KEYDOWN, SDLK_a, KMOD_NONE, true);  // auto-repeat
    PushKey(SDL_KEYUP, SDLK_a, KMOD_NONE);
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE, KMOD_NONE);
    PushKey(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT);
    PushKey(SDL_KEYDOWN, SDLK_F4, KMOD_LALT);
    PushKey(SDL_KEYUP, SDLK_F4, KMOD_LALT);
    PushKey(SDL_KEYUP, SDLK_LALT, KMOD_NONE);
    PushKey(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL | KMOD_RALT);  // AltGr
    PushKey(SDL_KEYDOWN, SDLK_LGUI, KMOD_NONE);
    PushKey(SDL_KEYDOWN, SDLK_COMMA, KMOD_NONE);
    PushKey(SDL_KEYDOWN, SDLK_MINUS, KMOD_NONE);
    PushKeyAt(SDL_KEYDOWN, SDLK_UNKNOWN, SDL_SCANCODE_LANG1, KMOD_NONE);
    const std::vector<Event> events = Drain();
    std::vector<std::pair<EventType, int>> got;
    for (const Event& e : events)
        got.emplace_back(e.type, e.type == EventType::kChar ? e.ch : e.key);
    // Auto-repeat gives a second plain key down, and 'a' alone yields no char event, while
    // Backspace adds char 8. With Alt held, Alt and F4 press and release as system keys, and so
    // does Alt's own release. Ctrl with right Alt counts as AltGr and gives a plain Q. A key with
    // no key code maps to kUnmappedKeyBase plus its scancode.
    EXPECT_THAT(
        got,
        ::testing::ElementsAre(
            std::pair{EventType::kKeyDown, int{'A'}}, std::pair{EventType::kKeyDown, int{'A'}},
            std::pair{EventType::kKeyUp, int{'A'}}, std::pair{EventType::kKeyDown, int{vk::kBack}},
            std::pair{EventType::kChar, 8}, std::pair{EventType::kSysKeyDown, int{vk::kAlt}},
            std::pair{EventType::kSysKeyDown, int{vk::kF4}},
            std::pair{EventType::kSysKeyUp, int{vk::kF4}},
            std::pair{EventType::kSysKeyUp, int{vk::kAlt}},
            std::pair{EventType::kKeyDown, int{'Q'}}, std::pair{EventType::kKeyDown, 0x5B},
            std::pair{EventType::kKeyDown, 0xBC}, std::pair{EventType::kKeyDown, 0xBD},
            std::pair{EventType::kKeyDown, platform::kUnmappedKeyBase + SDL_SCANCODE_LANG1}));
}

TEST_F(SdlPlatformTest, TextInputArrivesAsLatin1Characters) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, "a\xC3\xA9\xE2\x82\xAC", sizeof event.text.text);
    SDL_PushEvent(&event);
    // One text event can yield several char events, one per character the conversion keeps.
    const std::vector<Event> events = Drain();
    ASSERT_EQ(events.size(), 2u) << "the euro sign has no Latin-1 form";
    EXPECT_EQ(events[0].ch, 'a');
    EXPECT_EQ(events[1].ch, 0xE9);
}

TEST_F(SdlPlatformTest, TextTypedWithAltHeldIsNoText) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, "x", sizeof event.text.text);
    // Modifier state is global to SDL; it is set before the push so it is in force when Drain
    // handles the event.
    SDL_SetModState(KMOD_LALT);
    SDL_PushEvent(&event);
    EXPECT_TRUE(Drain().empty());
    SDL_SetModState(static_cast<SDL_Keymod>(KMOD_LALT | KMOD_LCTRL));  // AltGr
    SDL_PushEvent(&event);
    // With Ctrl also held, the text passes through as one char.
    EXPECT_EQ(Drain().size(), 1u);
    // Reset so that later tests do not start with a modifier held.
    SDL_SetModState(KMOD_NONE);
}

TEST_F(SdlPlatformTest, MessageBoxTextAlsoGoesToStandardError) {
    ::testing::internal::CaptureStderr();
    // The title and text are joined with a colon and a space, and each message ends its line.
    sdl.ShowMessageBox("Error", "Can't create window");
    // An empty title leaves only the text.
    sdl.ShowMessageBox("", "caf\xE9");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Error: Can't create window\ncaf\xC3\xA9\n");
}

TEST_F(SdlPlatformTest, EveryPressOfAQuickSeriesIsAPlainPress) {
    // SDL counts the presses of a quick series; the game must see each one.
    for (const Uint8 clicks : {1, 2, 3, 4}) {
        // clicks is SDL's press count; counts 1 to 4 must all give the same down and up pair.
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, clicks, 5, 6);
        PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, clicks, 5, 6);
    }
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, 7, 8);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 2, 7, 8);
    // A middle press produces no event; the expected list ends with the right release.
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 7, 8);
    const std::vector<Event> events = Drain();
    std::vector<EventType> types;
    for (const Event& e : events)
        types.push_back(e.type);
    using T = EventType;
    EXPECT_THAT(types, ::testing::ElementsAre(T::kLButtonDown, T::kLButtonUp, T::kLButtonDown,
                                              T::kLButtonUp, T::kLButtonDown, T::kLButtonUp,
                                              T::kLButtonDown, T::kLButtonUp, T::kRButtonDown,
                                              T::kRButtonUp));
    // events[2] is the second left press, and it carries the pushed position unchanged.
    EXPECT_EQ(events[2].x, 5);
    EXPECT_EQ(events[2].y, 6);
}

TEST_F(SdlPlatformTest, QuitAndWindowCloseAreCloseRequests) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Besides the window-close event, a plain SDL_QUIT also becomes a close request.
    SDL_PushEvent(&quit);
    const std::vector<Event> events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, EventType::kCloseRequest);
}

TEST_F(SdlPlatformTest, WindowEventsBecomeTheWindowMessages) {
    struct Case {
        Uint8 sdl_event;
        EventType expected;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT_CLOSE, EventType::kCloseRequest},
        {SDL_WINDOWEVENT_EXPOSED, EventType::kPaint},
        {SDL_WINDOWEVENT_SHOWN, EventType::kShowWindow},
        {SDL_WINDOWEVENT_FOCUS_GAINED, EventType::kActivate},
        {SDL_WINDOWEVENT_FOCUS_LOST, EventType::kActivate},
        {SDL_WINDOWEVENT_MINIMIZED, EventType::kSize},
        {SDL_WINDOWEVENT_RESTORED, EventType::kSize},
        {SDL_WINDOWEVENT_MAXIMIZED, EventType::kSysCommand},
    };
    // Each case is drained on its own, so each SDL window event here must map to exactly one
    // platform event.
    for (const Case& c : cases) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = c.sdl_event;
        SDL_PushEvent(&event);
        const std::vector<Event> events = Drain();
        ASSERT_EQ(events.size(), 1u) << int{c.sdl_event};
        EXPECT_EQ(events[0].type, c.expected) << int{c.sdl_event};
        if (c.expected == EventType::kActivate) {
            // Focus gained and focus lost share kActivate and are told apart by active.
            EXPECT_EQ(events[0].active, c.sdl_event == SDL_WINDOWEVENT_FOCUS_GAINED);
        }
        if (c.expected == EventType::kSysCommand) {
            EXPECT_EQ(events[0].command, platform::SysCommand::kMaximize);
        }
    }
}

TEST_F(SdlPlatformTest, DestroyDropsPendingInputAndReportsTheDestroy) {
    PushKey(SDL_KEYDOWN, SDLK_a, KMOD_NONE);
    // The key event is still queued when the window goes.
    sdl.DestroyWindow();
    const std::vector<Event> events = Drain();
    // The pending key down is gone, and only the destroy is reported.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, EventType::kDestroy);
    int width = -1;
    int height = -1;
    sdl.GetClientSize(&width, &height);
    // With no window there is no client, so width reads 0.
    EXPECT_EQ(width, 0);
}

TEST_F(SdlPlatformTest, FullScreenKeepsAnEightHundredBySixHundredClient) {
    sdl.MoveWindow(0, 0, 643, 600);
    // Drivers without full screen skip the test rather than fail it.
    if (!sdl.EnterFullScreen()) GTEST_SKIP() << "no full screen on this driver";
    int width = 0;
    int height = 0;
    sdl.GetClientSize(&width, &height);
    // The 643-wide windowed client becomes 800 by 600 in full screen.
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    sdl.MoveWindow(5, 5, 400, 400);  // remembered for later, not applied
    sdl.GetClientSize(&width, &height);
    // Still 800 wide while in full screen.
    EXPECT_EQ(width, 800);
    sdl.LeaveFullScreen();
    sdl.GetClientSize(&width, &height);
    // The size asked for during full screen takes effect on leaving it.
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 400);
}

TEST_F(SdlPlatformTest, WaitReturnsAfterTheTimeoutWithoutInput) {
    const uint32_t start = sdl.Milliseconds();
    sdl.WaitForInput(20);
    // Only a lower bound is checked, with 5 ms of slack below the 20 ms asked for. The two
    // unsigned readings are subtracted.
    EXPECT_GE(sdl.Milliseconds() - start, 15u);
}

TEST_F(SdlPlatformTest, CursorFollowsTheWindowsOwnMotionEvents) {
    // Pushed events never reach SDL's global mouse state, as under some X
    // servers: the position must come from the events themselves.
    sdl.MoveWindow(100, 50, 643, 600);
    // Drains whatever the move queued, so each loop turn sees only its own motion.
    Drain();
    // (642, 599) is the last pixel of the 643 by 600 client.
    for (const auto& [x, y] : {std::pair{10, 20}, std::pair{300, 400}, std::pair{642, 599}}) {
        PushMotion(x, y);
        const std::vector<Event> events = Drain();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, EventType::kMouseMove);
        EXPECT_EQ(events[0].x, x);
        EXPECT_EQ(events[0].y, y);
        // Cursor() agrees with the event, so it is taken from the events and not from SDL's global
        // state.
        EXPECT_EQ(Cursor().x, x);
        EXPECT_EQ(Cursor().y, y);
    }
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 7, 9);
    Drain();
    EXPECT_EQ(Cursor().x, 7) << "presses tell where the pointer is too";
    EXPECT_EQ(Cursor().y, 9);
}

TEST_F(SdlPlatformTest, CursorStaysOnTheScreenWhenTheWindowMovesUnderIt) {
    // Dragging: the game moves the window and reads the cursor again before
    // any new motion event; the pointer has not moved on the screen.
    sdl.MoveWindow(100, 50, 643, 600);
    // Client point (200, 5) in a window at (100, 50) is screen point (300, 55).
    PushMotion(200, 5);
    Drain();
    sdl.MoveWindow(130, 40, 643, 600);
    // With the window at (130, 40), that same screen point is client (300 - 130, 55 - 40) = (170,
    // 15).
    EXPECT_EQ(Cursor().x, 170);
    EXPECT_EQ(Cursor().y, 15);
    sdl.MoveWindow(130, 40, 643, 600);
    EXPECT_EQ(Cursor().x, 170) << "no motion, no drift";
}

TEST_F(SdlPlatformTest, RepeatedPositionsAreReportedOnce) {
    PushMotion(10, 10);
    PushMotion(10, 10);
    PushMotion(11, 10);
    // Three motions cover only two distinct positions; the repeat of (10, 10) is dropped.
    EXPECT_EQ(Drain().size(), 2u);
}

TEST_F(SdlPlatformTest, FullScreenMapsThePointerAndPixelsThroughTheBars) {
    sdl.MoveWindow(0, 0, 643, 600);
    if (!sdl.EnterFullScreen()) GTEST_SKIP() << "no full screen on this driver";
    int window_width = 0;
    int window_height = 0;
    // This is the real window size, from which the letterbox area is computed, not the 800 by 600
    // client.
    SDL_GetWindowSize(sdl.Window(), &window_width, &window_height);
    const platform::Rect area = platform::LetterboxArea(window_width, window_height, 800, 600);
    // The middle of the display is the middle of the 800 by 600 client.
    PushMotion((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    const std::vector<Event> events = Drain();
    ASSERT_FALSE(events.empty());
    // The middle of the area maps back to the middle of the client.
    EXPECT_EQ(events.back().x, 400);
    EXPECT_EQ(events.back().y, 300);
    EXPECT_EQ(Cursor().x, 400);
    const SmallImage image;
    sdl.PresentImage(image.View(), {0, 0, 3, 2}, 0, 0);
    // Client pixel (0, 0) lands at the area's top-left corner.
    EXPECT_EQ(WindowPixel(area.left, area.top), 0x112233u);
    EXPECT_EQ(WindowPixel(area.right - 1, area.bottom - 1), 0xFFFFFFu) << "the background";
    // A display of another shape than 4:3 shows black bars.
    if (area.left > 0 || area.top > 0) {
        // The probe is one step left of the area when it has side bars and one step up when it has
        // top bars; either way it lies outside the area.
        EXPECT_EQ(WindowPixel(area.left > 0 ? area.left - 1 : area.left,
                              area.top > 0 ? area.top - 1 : area.top),
                  0u)
            << "a black bar";
    }
}

// A width by height image of one colour, bottom-up like the game's.
struct FlatImage {
    FlatImage(int width, int height, uint32_t rgb)
        : width(width), height(height), pitch((width * 3 + 3) & ~3), bits(pitch * height) {
        for (int row = 0; row < height; ++row) {
            for (int col = 0; col < width; ++col) {
                // Row 0 in memory is the bottom row; with a single colour the row order does not
                // change the picture.
                uint8_t* pixel = &bits[row * pitch + col * 3];
                // Bytes are blue, green, red, with the low byte of rgb first.
                pixel[0] = static_cast<uint8_t>(rgb);
                pixel[1] = static_cast<uint8_t>(rgb >> 8);
                pixel[2] = static_cast<uint8_t>(rgb >> 16);
            }
        }
    }
    platform::ImageView View() const { return {bits.data(), pitch, width, height}; }

    int width;
    int height;
    int pitch;
    std::vector<uint8_t> bits;
};

bool HasPaint(const std::vector<Event>& events) {
    return std::any_of(events.begin(), events.end(),
                       [](const Event& event) { return event.type == EventType::kPaint; });
}

// Full screen centres the 643 pixel wide game in an 800 pixel wide client:
// the sides are drawn by no screen and must not keep the windowed frame.
TEST_F(SdlPlatformTest, ANewClientSizeStartsFromTheBackground) {
    // A black background, so pixels reset to it read 0.
    sdl.SetBackgroundColour(0x000000);
    sdl.MoveWindow(0, 0, 643, 600);
    const FlatImage game(643, 600, 0x336699);
    sdl.PresentImage(game.View(), {0, 0, 643, 600}, 0, 0);
    Drain();
    // The windowed game now fills column 10.
    ASSERT_EQ(WindowPixel(10, 300), 0x336699u);
    if (!sdl.EnterFullScreen()) GTEST_SKIP() << "no full screen on this driver";
    EXPECT_TRUE(HasPaint(Drain())) << "the game is asked to paint the new client";
    // x 79 centres 643 columns in 800: (800 - 643) / 2 = 78.5, rounded up. Columns 79 to 721 hold
    // the game.
    sdl.PresentImage(game.View(), {0, 0, 643, 600}, 79, 0);
    int window_width = 0;
    int window_height = 0;
    SDL_GetWindowSize(sdl.Window(), &window_width, &window_height);
    const platform::Rect area = platform::LetterboxArea(window_width, window_height, 800, 600);
    const auto shown = [&](int x, int y) {
        // Maps one client pixel through the letterbox to the window pixel that shows it.
        const platform::Rect pixel = platform::ClientToWindow(area, 800, 600, {x, y, x + 1, y + 1});
        return WindowPixel(pixel.left, pixel.top);
    };
    // Client x 10 and x 760 lie outside 79 to 721, so they must show the background and not the
    // earlier windowed picture.
    EXPECT_EQ(shown(10, 300), 0u) << "left side";
    EXPECT_EQ(shown(760, 300), 0u) << "right side";
    EXPECT_EQ(shown(100, 300), 0x336699u) << "the game";

    // Back in the window, the full-screen frame is gone as well.
    const FlatImage full_frame(800, 600, 0x993366);
    // A full 800-wide frame, so any leftover after leaving full screen would show at x 10.
    sdl.PresentImage(full_frame.View(), {0, 0, 800, 600}, 0, 0);
    sdl.LeaveFullScreen();
    EXPECT_TRUE(HasPaint(Drain()));
    // The client went from 800 to 643 wide, so it restarts from the background even though the
    // last frame covered x 10.
    EXPECT_EQ(WindowPixel(10, 300), 0u);
    // The same size again is no new client: what is there stays.
    sdl.PresentImage(game.View(), {0, 0, 643, 600}, 0, 0);
    // Only the position changes; with no new client size there is no paint request and the picture
    // stays.
    sdl.MoveWindow(30, 40, 643, 600);
    EXPECT_FALSE(HasPaint(Drain()));
    EXPECT_EQ(WindowPixel(10, 300), 0x336699u);
}

TEST_F(SdlPlatformTest, OnlyTheChangedRectangleIsCopiedToTheWindow) {
    const SmallImage image;
    // The top-left image pixel, 0x112233, lands at (10, 10).
    sdl.PresentImage(image.View(), {0, 0, 3, 2}, 10, 10);
    EXPECT_EQ(WindowPixel(10, 10), 0x112233u);
    // Paint over the window behind the platform's back: a later present of
    // another place must leave that paint alone.
    SDL_Surface* surface = SDL_GetWindowSurface(sdl.Window());
    ASSERT_NE(surface, nullptr);
    // Fills the window surface directly, without going through the platform.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x12, 0x34, 0x56));
    // Source (2, 1) to (3, 2) is the bottom-right image pixel, 0x010203.
    sdl.PresentImage(image.View(), {2, 1, 3, 2}, 500, 400);
    EXPECT_EQ(WindowPixel(500, 400), 0x010203u);
    // The direct fill survives both at (10, 10) and next to the new pixel, so only the presented
    // rectangle was copied.
    EXPECT_EQ(WindowPixel(10, 10), 0x123456u);
    EXPECT_EQ(WindowPixel(501, 400), 0x123456u);
}

// Presents wait for the loop's next wait, but the first picture of a shown
// window does not: start-up goes on loading after it.
TEST_F(SdlPlatformTest, TheFirstPictureOfAShownWindowIsShownAtOnce) {
    // Reads what the SDL window surface holds right now. It copies BytesPerPixel bytes and decodes
    // them through the surface format into a 0xRRGGBB value.
    const auto shown_pixel = [this](int x, int y) {
        const SDL_Surface* surface = SDL_GetWindowSurface(sdl.Window());
        uint32_t pixel = 0;
        SDL_memcpy(&pixel,
                   static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch +
                       x * surface->format->BytesPerPixel,
                   surface->format->BytesPerPixel);
        uint8_t red = 0;
        uint8_t green = 0;
        uint8_t blue = 0;
        SDL_GetRGB(pixel, surface->format, &red, &green, &blue);
        return (uint32_t{red} << 16) | (uint32_t{green} << 8) | blue;
    };
    const SmallImage image;
    sdl.PresentImage(image.View(), {0, 0, 3, 2}, 10, 10);
    EXPECT_NE(shown_pixel(10, 10), 0x112233u) << "hidden: nothing to show yet";
    sdl.ShowWindow();
    // The first present after ShowWindow reaches the window surface immediately.
    sdl.PresentImage(image.View(), {0, 0, 3, 2}, 20, 20);
    EXPECT_EQ(shown_pixel(20, 20), 0x112233u);
    sdl.PresentImage(image.View(), {0, 0, 3, 2}, 30, 30);
    EXPECT_NE(shown_pixel(30, 30), 0x112233u) << "later ones wait";
    // A zero-length wait is enough to deliver the deferred present.
    sdl.WaitForInput(0);
    EXPECT_EQ(shown_pixel(30, 30), 0x112233u);
}

class ScaledSdlPlatformTest : public SdlPlatformTest {
  protected:
    // The scale is 2 for every test of this fixture.
    int WindowScale() const override { return 2; }
};

TEST_F(ScaledSdlPlatformTest, TheWindowIsEnlargedAndTheGameSeesItsOwnSizes) {
    SDL_Window* window = sdl.Window();
    ASSERT_NE(window, nullptr);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // The 800 by 600 client opens as a 1600 by 1200 window.
    EXPECT_EQ(width, 1600);
    EXPECT_EQ(height, 1200);
    sdl.MoveWindow(10, 20, 643, 600);
    SDL_GetWindowSize(window, &width, &height);
    // Client size and position are doubled in the window: 643 * 2 = 1286 wide, at (20, 40).
    EXPECT_EQ(width, 1286);
    EXPECT_EQ(height, 1200);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 40);
    sdl.GetClientSize(&width, &height);
    // The game still reads its own 643 by 600 size and (10, 20) position.
    EXPECT_EQ(width, 643);
    EXPECT_EQ(height, 600);
    sdl.GetWindowPos(&x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    int screen_width = 0;
    int screen_height = 0;
    sdl.GetScreenSize(&screen_width, &screen_height);
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    EXPECT_EQ(screen_width, mode.w / 2) << "centring uses the same units as positions";
    EXPECT_EQ(screen_height, mode.h / 2);
}

TEST_F(ScaledSdlPlatformTest, PointerPositionsAreDividedBack) {
    sdl.MoveWindow(10, 20, 643, 600);
    Drain();
    // Window pixels halve with truncation: (101, 51) gives (50, 25), and (1285, 1199) gives (642,
    // 599).
    PushMotion(101, 51);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1285, 1199);
    const std::vector<Event> events = Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].x, 50);
    EXPECT_EQ(events[0].y, 25);
    EXPECT_EQ(events[1].x, 642);
    EXPECT_EQ(events[1].y, 599);
    // Dragging by one client pixel moves the window by one client pixel.
    int left = 0;
    int top = 0;
    sdl.GetWindowPos(&left, &top);
    // grab is (642, 599), the pointer's client position at the press.
    const platform::Point grab = Cursor();
    // 6 window pixels to the right: 1291 / 2 = 645, three client pixels past grab.
    PushMotion(1285 + 6, 1199);
    Drain();
    // Moves the window by the pointer's client offset, as a drag step would.
    sdl.MoveWindow(left + Cursor().x - grab.x, top + Cursor().y - grab.y, 643, 600);
    sdl.GetWindowPos(&left, &top);
    // 10 + (645 - 642) = 13.
    EXPECT_EQ(left, 13);
    // The window moved 6 window pixels along with the pointer, so the pointer is back at client x
    // 642.
    EXPECT_EQ(Cursor().x, grab.x) << "the grab point stays under the pointer";
}

TEST_F(ScaledSdlPlatformTest, EveryClientPixelBecomesABlock) {
    sdl.MoveWindow(0, 0, 643, 600);
    const SmallImage image;
    // Client (100, 50) is window (200, 100), and each image pixel covers a 2 by 2 block.
    sdl.PresentImage(image.View(), {0, 0, 3, 2}, 100, 50);
    // Window x 202 is client 101, image column 1; window y 102 is client 51, the bottom row. x 206
    // and x 199 fall just outside the three presented columns and stay white.
    const struct {
        int x, y;
        uint32_t rgb;
    } cases[] = {{200, 100, 0x112233}, {201, 101, 0x112233}, {202, 100, 0x445566},
                 {205, 101, 0x778899}, {203, 102, 0xDDEEFF}, {205, 103, 0x010203},
                 {206, 100, 0xFFFFFF}, {199, 100, 0xFFFFFF}};
    for (const auto& c : cases) {
        EXPECT_EQ(WindowPixel(c.x, c.y), c.rgb) << c.x << "," << c.y;
    }
}

TEST_F(ScaledSdlPlatformTest, FullScreenIsNotScaledTwice) {
    if (!sdl.EnterFullScreen()) GTEST_SKIP() << "no full screen on this driver";
    int width = 0;
    int height = 0;
    sdl.GetClientSize(&width, &height);
    // Full screen uses the 800 by 600 client whatever the scale.
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    SDL_GetWindowSize(sdl.Window(), &width, &height);
    const platform::Rect area = platform::LetterboxArea(width, height, 800, 600);
    PushMotion(area.right - 1, area.bottom - 1);
    const std::vector<Event> events = Drain();
    ASSERT_FALSE(events.empty());
    // The area's last pixel maps to client (799, 599) through the letterbox mapping alone, with no
    // further halving.
    EXPECT_EQ(events.back().x, 799);
    EXPECT_EQ(events.back().y, 599);
    sdl.LeaveFullScreen();
    SDL_GetWindowSize(sdl.Window(), &width, &height);
    EXPECT_EQ(width, 1600) << "back to the enlarged window";
}

TEST(SdlPlatformScaleTest, ZeroPicksWhatFitsTheDisplay) {
    // With the overwrite flag at 0, a driver already chosen in the environment is kept.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    platform::SdlPlatform sdl;
    ASSERT_TRUE(sdl.Initialize());
    // Scale 0 is set before the window exists, so the choice is made when the window is created.
    sdl.SetWindowScale(0);
    ASSERT_TRUE(sdl.CreateWindow("Gravonia 2", 800, 600, false));
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    // The scale must fit a 643 by 600 client, not the 800 by 600 asked for, into the display's
    // usable bounds, with 4 as the last argument.
    EXPECT_EQ(sdl.WindowScale(), platform::FittingScale(usable.w, usable.h, 643, 600, 4));
}

}  // namespace
