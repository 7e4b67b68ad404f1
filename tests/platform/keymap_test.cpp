#include "platform/KeyMap.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "platform/Platform.h"

namespace {

namespace vk = platform::vk;

TEST(KeyMapTest, TranslatesEveryKeyTheGameReads) {
    struct Case {
        SDL_Keycode sdl;
        int expected;
    };
    const Case cases[] = {
        {SDLK_a, 'A'},
        {SDLK_z, 'Z'},
        {SDLK_q, 'Q'},
        {SDLK_0, '0'},
        {SDLK_9, '9'},
        {SDLK_LEFT, vk::kLeft},
        {SDLK_UP, vk::kUp},
        {SDLK_RIGHT, vk::kRight},
        {SDLK_DOWN, vk::kDown},
        {SDLK_F1, vk::kF1},
        {SDLK_F4, vk::kF4},
        {SDLK_F12, vk::kF12},
        {SDLK_RETURN, vk::kReturn},
        {SDLK_KP_ENTER, vk::kReturn},
        {SDLK_ESCAPE, vk::kEscape},
        {SDLK_TAB, vk::kTab},
        {SDLK_SPACE, vk::kSpace},
        {SDLK_BACKSPACE, vk::kBack},
        {SDLK_DELETE, vk::kDelete},
        {SDLK_INSERT, vk::kInsert},
        {SDLK_HOME, vk::kHome},
        {SDLK_END, vk::kEnd},
        {SDLK_PAUSE, vk::kPause},
        {SDLK_LSHIFT, vk::kShift},
        {SDLK_RSHIFT, vk::kShift},
        {SDLK_LCTRL, vk::kControl},
        {SDLK_RCTRL, vk::kControl},
        {SDLK_LALT, vk::kAlt},
        {SDLK_RALT, vk::kAlt},
        {SDLK_PAGEUP, vk::kPrior},
        {SDLK_PAGEDOWN, vk::kNext},
        // Keys the game never reads are dropped.
        {SDLK_LGUI, 0},
        {SDLK_MENU, 0},
        {SDLK_F13, 0},
        {SDLK_CAPSLOCK, 0},
        {SDLK_MINUS, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::VirtualKeyFor(c.sdl, true), c.expected) << c.sdl;
}

TEST(KeyMapTest, KeypadFollowsNumLock) {
    EXPECT_EQ(platform::VirtualKeyFor(SDLK_KP_0, true), vk::kNumpad0);
    EXPECT_EQ(platform::VirtualKeyFor(SDLK_KP_7, true), vk::kNumpad0 + 7);
    EXPECT_EQ(platform::VirtualKeyFor(SDLK_KP_PERIOD, true), vk::kDecimal);
    EXPECT_EQ(platform::VirtualKeyFor(SDLK_KP_0, false), vk::kInsert);
    EXPECT_EQ(platform::VirtualKeyFor(SDLK_KP_4, false), vk::kLeft);
    EXPECT_EQ(platform::VirtualKeyFor(SDLK_KP_8, false), vk::kUp);
    EXPECT_EQ(platform::VirtualKeyFor(SDLK_KP_5, false), vk::kClear);
    EXPECT_EQ(platform::VirtualKeyFor(SDLK_KP_PERIOD, false), vk::kDelete);
}

TEST(KeyMapTest, AltWithoutCtrlMakesSystemKeys) {
    using platform::kModAlt;
    using platform::kModCtrl;
    using platform::kModShift;
    EXPECT_TRUE(platform::IsSystemKey(vk::kF4, kModAlt));
    EXPECT_TRUE(platform::IsSystemKey('X', kModAlt | kModShift));
    EXPECT_TRUE(platform::IsSystemKey(vk::kAlt, 0)) << "Alt released reports no Alt held";
    EXPECT_FALSE(platform::IsSystemKey(vk::kF4, 0));
    EXPECT_FALSE(platform::IsSystemKey('Q', kModAlt | kModCtrl)) << "AltGr types text";
    EXPECT_FALSE(platform::IsSystemKey(vk::kAlt, kModCtrl | kModAlt));
}

TEST(KeyMapTest, OnlyFourKeysTypeControlCharacters) {
    EXPECT_EQ(platform::ControlCharFor(vk::kBack), 8);
    EXPECT_EQ(platform::ControlCharFor(vk::kTab), 9);
    EXPECT_EQ(platform::ControlCharFor(vk::kReturn), 13);
    EXPECT_EQ(platform::ControlCharFor(vk::kEscape), 27);
    for (const int key : {int{vk::kDelete}, int{vk::kSpace}, int{'A'}, int{vk::kF1}})
        EXPECT_EQ(platform::ControlCharFor(key), 0) << key;
}

}  // namespace
