/*
 * Checks how VirtualKeyFor turns an SDL key code, a scancode and a num-lock flag into the game's
 * key codes. Letters, digits and named keys follow the key code, and punctuation follows the
 * physical place. A key with no code is given kUnmappedKeyBase plus its scancode, and bad
 * scancodes are given the base alone. One test walks every SDL scancode under the dummy video
 * driver: each must get a nonzero code, and only the listed groups may share one. IsSystemKey and
 * ControlCharFor are covered at the end.
 */
#include "platform/KeyMap.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "platform/Platform.h"

namespace {

namespace vk = platform::vk;
using platform::kUnmappedKeyBase;
using platform::VirtualKeyFor;

// The SDL key code, the physical scancode, and the code expected for that pair.
struct Case {
    SDL_Keycode key;
    SDL_Scancode place;
    int expected;
};

// Num lock is on for every case; KeypadFollowsNumLock tests it turned off.
void ExpectKeys(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFor(c.key, c.place, true), c.expected)
            << "key " << c.key << " at " << SDL_GetScancodeName(c.place);
}

// SDLK_a at the Q place still gives 'A', which shows that letters go by the key code, whatever the
// position.
TEST(KeyMapTest, NamedKeysLettersAndDigitsFollowTheKeyCode) {
    ExpectKeys({
        {SDLK_a, SDL_SCANCODE_A, 'A'},
        {SDLK_z, SDL_SCANCODE_Z, 'Z'},
        {SDLK_a, SDL_SCANCODE_Q, 'A'},  // a French keyboard
        {SDLK_0, SDL_SCANCODE_0, '0'},
        {SDLK_9, SDL_SCANCODE_9, '9'},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, vk::kLeft},
        {SDLK_UP, SDL_SCANCODE_UP, vk::kUp},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, vk::kRight},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, vk::kDown},
        {SDLK_F1, SDL_SCANCODE_F1, vk::kF1},
        {SDLK_F4, SDL_SCANCODE_F4, vk::kF4},
        {SDLK_F12, SDL_SCANCODE_F12, vk::kF12},
        {SDLK_F13, SDL_SCANCODE_F13, 0x7C},
        {SDLK_F24, SDL_SCANCODE_F24, 0x87},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, vk::kReturn},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, vk::kReturn},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, vk::kEscape},
        {SDLK_TAB, SDL_SCANCODE_TAB, vk::kTab},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, vk::kSpace},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, vk::kBack},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, vk::kDelete},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, vk::kInsert},
        {SDLK_HOME, SDL_SCANCODE_HOME, vk::kHome},
        {SDLK_END, SDL_SCANCODE_END, vk::kEnd},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, vk::kPrior},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, vk::kNext},
        {SDLK_PAUSE, SDL_SCANCODE_PAUSE, vk::kPause},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, vk::kShift},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, vk::kShift},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, vk::kControl},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, vk::kControl},
        {SDLK_LALT, SDL_SCANCODE_LALT, vk::kAlt},
        {SDLK_RALT, SDL_SCANCODE_RALT, vk::kAlt},
        // The lock, Windows, Menu and Print Screen keys.
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 0x14},
        {SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 0x90},
        {SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, 0x91},
        {SDLK_LGUI, SDL_SCANCODE_LGUI, 0x5B},
        {SDLK_RGUI, SDL_SCANCODE_RGUI, 0x5C},
        {SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 0x5D},
        {SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 0x2C},
        {SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, 0xB3},
    });
}

// Punctuation is decided by place. A layout that puts another character at one of these places, as
// in the non-ASCII key codes below, gets the same code. A letter key whose code is not a Latin
// letter maps to the letter of its place.
TEST(KeyMapTest, PunctuationFollowsTheUsKeyboardPlace) {
    ExpectKeys({
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0xBA},
        {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 0xBB},
        {SDLK_COMMA, SDL_SCANCODE_COMMA, 0xBC},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD},
        {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 0xBE},
        {SDLK_SLASH, SDL_SCANCODE_SLASH, 0xBF},
        {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 0xC0},
        {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 0xDB},
        {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 0xDC},
        {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 0xDD},
        {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 0xDE},
        {SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
        // Other layouts: the same places give the same codes.
        {0xDF, SDL_SCANCODE_MINUS, 0xBD},      // German sharp s
        {0xF6, SDL_SCANCODE_SEMICOLON, 0xBA},  // German o umlaut
        {0x439, SDL_SCANCODE_Q, 'Q'},          // Russian short i
        {0x3B1, SDL_SCANCODE_A, 'A'},          // Greek alpha
    });
}

// A key that has a key code but no mapped value gets kUnmappedKeyBase plus its scancode. An
// unknown scancode, or one outside 0 to SDL_NUM_SCANCODES - 1, gets kUnmappedKeyBase itself.
TEST(KeyMapTest, KeysWithoutACodeGetOneOfTheirOwn) {
    const SDL_Keycode international = SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_INTERNATIONAL1);
    EXPECT_EQ(VirtualKeyFor(international, SDL_SCANCODE_INTERNATIONAL1, true),
              kUnmappedKeyBase + SDL_SCANCODE_INTERNATIONAL1);
    EXPECT_EQ(VirtualKeyFor(SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, true), kUnmappedKeyBase);
    EXPECT_EQ(VirtualKeyFor(SDLK_UNKNOWN, -5, true), kUnmappedKeyBase) << "a bad place";
    EXPECT_EQ(VirtualKeyFor(SDLK_UNKNOWN, SDL_NUM_SCANCODES, true), kUnmappedKeyBase);
}

// Keypad keys map by the num-lock flag. With it on they give numpad digits and kDecimal. With it
// off they give navigation keys, and 5 gives kClear.
TEST(KeyMapTest, KeypadFollowsNumLock) {
    EXPECT_EQ(VirtualKeyFor(SDLK_KP_0, SDL_SCANCODE_KP_0, true), vk::kNumpad0);
    EXPECT_EQ(VirtualKeyFor(SDLK_KP_7, SDL_SCANCODE_KP_7, true), vk::kNumpad0 + 7);
    EXPECT_EQ(VirtualKeyFor(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, true), vk::kDecimal);
    EXPECT_EQ(VirtualKeyFor(SDLK_KP_0, SDL_SCANCODE_KP_0, false), vk::kInsert);
    EXPECT_EQ(VirtualKeyFor(SDLK_KP_4, SDL_SCANCODE_KP_4, false), vk::kLeft);
    EXPECT_EQ(VirtualKeyFor(SDLK_KP_8, SDL_SCANCODE_KP_8, false), vk::kUp);
    EXPECT_EQ(VirtualKeyFor(SDLK_KP_5, SDL_SCANCODE_KP_5, false), vk::kClear);
    EXPECT_EQ(VirtualKeyFor(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, false), vk::kDelete);
}

// Every key SDL knows, with the key codes of its default US layout: each
// reaches the game, and only keys that are one key on that desktop share a code.
TEST(KeyMapTest, EveryKeyHasACodeAndOnlyTwinKeysShareOne) {
    // Video is started so that SDL_GetKeyFromScancode can report a default layout, using the dummy
    // driver unless another is already set.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    std::map<int, std::set<SDL_Scancode>> keys_by_code;
    // Starts at SDL_SCANCODE_A, so lower scancode values are never visited.
    for (int place = SDL_SCANCODE_A; place < SDL_NUM_SCANCODES; ++place) {
        const auto scancode = static_cast<SDL_Scancode>(place);
        const SDL_Keycode key = SDL_GetKeyFromScancode(scancode);
        if (key == SDLK_UNKNOWN) continue;  // no key at this place
        const int code = VirtualKeyFor(key, place, true);
        EXPECT_NE(code, 0) << SDL_GetScancodeName(scancode);
        // Scancodes are grouped by code so that every shared code can be found afterwards.
        keys_by_code[code].insert(scancode);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Over 200 distinct codes shows that the walk reached most of the keyboard.
    EXPECT_GT(keys_by_code.size(), 200u) << "the whole keyboard was seen";
    const std::set<std::set<SDL_Scancode>> twins = {
        {SDL_SCANCODE_RETURN, SDL_SCANCODE_RETURN2, SDL_SCANCODE_KP_ENTER},
        {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_PRIOR},
        {SDL_SCANCODE_CLEAR, SDL_SCANCODE_KP_CLEAR},
        {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT},
        {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL},
        {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT},
        {SDL_SCANCODE_APPLICATION, SDL_SCANCODE_MENU},
        {SDL_SCANCODE_PRINTSCREEN, SDL_SCANCODE_SYSREQ},
        {SDL_SCANCODE_MUTE, SDL_SCANCODE_AUDIOMUTE},
        {SDL_SCANCODE_AC_HOME, SDL_SCANCODE_WWW},
        {SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSHASH},
    };
    for (const auto& [code, places] : keys_by_code) {
        if (places.size() < 2) continue;
        // A group must equal a listed set exactly; for example, RETURN and KP_ENTER sharing a code
        // without RETURN2 would fail.
        EXPECT_TRUE(twins.count(places) == 1)
            << places.size() << " keys share code " << code << ", one is "
            << SDL_GetScancodeName(*places.begin());
    }
}

// A key is a system key when Alt is held without Ctrl. The Alt key itself counts even with no
// modifiers, because its own release clears Alt. Ctrl with Alt is never a system key.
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

// Back, Tab, Return and Escape give 8, 9, 13 and 27; the sampled other keys give 0.
TEST(KeyMapTest, OnlyFourKeysTypeControlCharacters) {
    EXPECT_EQ(platform::ControlCharFor(vk::kBack), 8);
    EXPECT_EQ(platform::ControlCharFor(vk::kTab), 9);
    EXPECT_EQ(platform::ControlCharFor(vk::kReturn), 13);
    EXPECT_EQ(platform::ControlCharFor(vk::kEscape), 27);
    for (const int key : {int{vk::kDelete}, int{vk::kSpace}, int{'A'}, int{vk::kF1}})
        EXPECT_EQ(platform::ControlCharFor(key), 0) << key;
}

}  // namespace
