// The SDL platform under SDL's dummy video driver: no display needed.

#include "platform/SdlPlatform.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/KeyMap.h"

namespace {

using platform::Event;
using platform::EventType;
namespace vk = platform::vk;

class SdlPlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_TRUE(sdl.Initialize());
        ASSERT_TRUE(sdl.CreateWindow("Gravonia 2", 800, 600, false));
        Drain();
    }

    std::vector<Event> Drain() {
        std::vector<Event> events;
        Event event;
        while (sdl.PollEvent(&event))
            events.push_back(event);
        return events;
    }

    static void PushKey(Uint32 type, SDL_Keycode key, Uint16 mods, bool repeat = false) {
        PushKeyAt(type, key, SDL_GetScancodeFromKey(key), mods, repeat);
    }

    static void PushKeyAt(Uint32 type, SDL_Keycode key, SDL_Scancode place, Uint16 mods,
                          bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = place;
        event.key.keysym.mod = mods;
        SDL_PushEvent(&event);
    }

    static void PushButton(Uint32 type, Uint8 button, Uint8 clicks, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.clicks = clicks;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }

    platform::SdlPlatform sdl;
};

TEST_F(SdlPlatformTest, WindowOpensWithItsClientSizeAndTitle) {
    int width = 0;
    int height = 0;
    sdl.GetClientSize(&width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_EQ(sdl.WindowTitle(), "Gravonia 2");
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
    sdl.PresentImage(image, {0, 0, 2, 2}, 100, 50);
    sdl.PresentImage(image, {1, 1, 2, 2}, 300, 300);  // just the bottom-right pixel
    uint32_t rgb = 0;
    ASSERT_TRUE(sdl.ReadWindowPixel(100, 50, &rgb));
    EXPECT_EQ(rgb, 0x102030u);
    ASSERT_TRUE(sdl.ReadWindowPixel(101, 51, &rgb));
    EXPECT_EQ(rgb, 0x040506u);
    ASSERT_TRUE(sdl.ReadWindowPixel(300, 300, &rgb));
    EXPECT_EQ(rgb, 0x040506u);
    ASSERT_TRUE(sdl.ReadWindowPixel(301, 301, &rgb));
    EXPECT_EQ(rgb, 0xFFFFFFu) << "untouched: the background";
}

TEST_F(SdlPlatformTest, KeysBecomeVirtualKeysCharactersAndSystemKeys) {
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
    const std::vector<Event> events = Drain();
    ASSERT_EQ(events.size(), 2u) << "the euro sign has no Latin-1 form";
    EXPECT_EQ(events[0].ch, 'a');
    EXPECT_EQ(events[1].ch, 0xE9);
}

TEST_F(SdlPlatformTest, TextTypedWithAltHeldIsNoText) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, "x", sizeof event.text.text);
    SDL_SetModState(KMOD_LALT);
    SDL_PushEvent(&event);
    EXPECT_TRUE(Drain().empty());
    SDL_SetModState(static_cast<SDL_Keymod>(KMOD_LALT | KMOD_LCTRL));  // AltGr
    SDL_PushEvent(&event);
    EXPECT_EQ(Drain().size(), 1u);
    SDL_SetModState(KMOD_NONE);
}

TEST_F(SdlPlatformTest, MessageBoxTextAlsoGoesToStandardError) {
    ::testing::internal::CaptureStderr();
    sdl.ShowMessageBox("Error", "Can't create window");
    sdl.ShowMessageBox("", "caf\xE9");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Error: Can't create window\ncaf\xC3\xA9\n");
}

TEST_F(SdlPlatformTest, EveryPressOfAQuickSeriesIsAPlainPress) {
    // SDL counts the presses of a quick series; the game must see each one.
    for (const Uint8 clicks : {1, 2, 3, 4}) {
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, clicks, 5, 6);
        PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, clicks, 5, 6);
    }
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, 7, 8);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 2, 7, 8);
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
    EXPECT_EQ(events[2].x, 5);
    EXPECT_EQ(events[2].y, 6);
}

TEST_F(SdlPlatformTest, QuitAndWindowCloseAreCloseRequests) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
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
    for (const Case& c : cases) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = c.sdl_event;
        SDL_PushEvent(&event);
        const std::vector<Event> events = Drain();
        ASSERT_EQ(events.size(), 1u) << int{c.sdl_event};
        EXPECT_EQ(events[0].type, c.expected) << int{c.sdl_event};
        if (c.expected == EventType::kActivate) {
            EXPECT_EQ(events[0].active, c.sdl_event == SDL_WINDOWEVENT_FOCUS_GAINED);
        }
        if (c.expected == EventType::kSysCommand) {
            EXPECT_EQ(events[0].command, platform::SysCommand::kMaximize);
        }
    }
}

TEST_F(SdlPlatformTest, DestroyDropsPendingInputAndReportsTheDestroy) {
    PushKey(SDL_KEYDOWN, SDLK_a, KMOD_NONE);
    sdl.DestroyWindow();
    const std::vector<Event> events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, EventType::kDestroy);
    int width = -1;
    int height = -1;
    sdl.GetClientSize(&width, &height);
    EXPECT_EQ(width, 0);
}

TEST_F(SdlPlatformTest, FullScreenKeepsAnEightHundredBySixHundredClient) {
    sdl.MoveWindow(0, 0, 643, 600);
    if (!sdl.EnterFullScreen()) GTEST_SKIP() << "no full screen on this driver";
    int width = 0;
    int height = 0;
    sdl.GetClientSize(&width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    sdl.MoveWindow(5, 5, 400, 400);  // remembered for later, not applied
    sdl.GetClientSize(&width, &height);
    EXPECT_EQ(width, 800);
    sdl.LeaveFullScreen();
    sdl.GetClientSize(&width, &height);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 400);
}

TEST_F(SdlPlatformTest, WaitReturnsAfterTheTimeoutWithoutInput) {
    const uint32_t start = sdl.Milliseconds();
    sdl.WaitForInput(20);
    EXPECT_GE(sdl.Milliseconds() - start, 15u);
}

}  // namespace
