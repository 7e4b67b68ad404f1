/*
 * Turns an SDL key event into the desktop virtual-key code the game expects, and applies two
 * keyboard rules to that code. VirtualKeyFor tries several sources in order: the letter, digit and
 * function-key ranges of the key code, then keypad digits through KeypadKey, then the fixed table
 * in NamedKey, then the key's scancode through KeyAtUsPlace. If all of those fail, it builds a
 * code above kUnmappedKeyBase from the scancode. So keys that depend on the layout are decided by
 * what they type, and the rest by where they sit. IsSystemKey and ControlCharFor work on the
 * finished virtual-key code and need no SDL state.
 */
#include "platform/KeyMap.h"

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include "platform/Platform.h"

namespace platform {

namespace {

// Virtual-key codes the game never names; the keys still reach it.
namespace oem {
constexpr int kCancel = 0x03;
constexpr int kCapital = 0x14;
constexpr int kSelect = 0x29;
constexpr int kExecute = 0x2B;
constexpr int kSnapshot = 0x2C;
constexpr int kHelp = 0x2F;
constexpr int kLeftWindows = 0x5B;
constexpr int kRightWindows = 0x5C;
constexpr int kApps = 0x5D;
constexpr int kSleep = 0x5F;
constexpr int kSeparator = 0x6C;
constexpr int kF13 = 0x7C;
constexpr int kNumLock = 0x90;
constexpr int kScrollLock = 0x91;
constexpr int kBrowserBack = 0xA6;
constexpr int kBrowserForward = 0xA7;
constexpr int kBrowserRefresh = 0xA8;
constexpr int kBrowserStop = 0xA9;
constexpr int kBrowserSearch = 0xAA;
constexpr int kBrowserFavorites = 0xAB;
constexpr int kBrowserHome = 0xAC;
constexpr int kVolumeMute = 0xAD;
constexpr int kVolumeDown = 0xAE;
constexpr int kVolumeUp = 0xAF;
constexpr int kMediaNext = 0xB0;
constexpr int kMediaPrevious = 0xB1;
constexpr int kMediaStop = 0xB2;
constexpr int kMediaPlayPause = 0xB3;
constexpr int kLaunchMail = 0xB4;
constexpr int kLaunchMedia = 0xB5;
constexpr int kLaunchApp1 = 0xB6;
constexpr int kLaunchApp2 = 0xB7;
constexpr int kSemicolon = 0xBA;
constexpr int kPlus = 0xBB;
constexpr int kComma = 0xBC;
constexpr int kMinus = 0xBD;
constexpr int kPeriod = 0xBE;
constexpr int kSlash = 0xBF;
constexpr int kGrave = 0xC0;
constexpr int kLeftBracket = 0xDB;
constexpr int kBackslash = 0xDC;
constexpr int kRightBracket = 0xDD;
constexpr int kQuote = 0xDE;
constexpr int kAngleBracket = 0xE2;  // the extra key of ISO keyboards
constexpr int kCrSel = 0xF7;
constexpr int kExSel = 0xF8;
}  // namespace oem

// VirtualKeyFor passes only SDLK_KP_0 or a key from SDLK_KP_1 to SDLK_KP_9, so the digit always
// indexes one of the ten kMovement entries.
int KeypadKey(SDL_Keycode key, bool num_lock) {
    // Without Num Lock the keypad is a second set of movement keys.
    static constexpr int kMovement[10] = {vk::kInsert, vk::kEnd,   vk::kDown,  vk::kNext,
                                          vk::kLeft,   vk::kClear, vk::kRight, vk::kHome,
                                          vk::kUp,     vk::kPrior};
    // SDLK_KP_0 is tested on its own, so the code relies only on 1 to 9 being consecutive; for
    // SDLK_KP_3 the digit is 2 + 1 = 3.
    const int digit = key == SDLK_KP_0 ? 0 : static_cast<int>(key - SDLK_KP_1) + 1;
    // With Num Lock on, digit 3 gives vk::kNumpad0 + 3; with it off it gives kMovement[3],
    // vk::kNext, the Page Down role of keypad 3.
    return num_lock ? vk::kNumpad0 + digit : kMovement[digit];
}

// Keys with a name of their own, whatever the layout; 0 for the others.
int NamedKey(SDL_Keycode key, bool num_lock) {
    // Several SDL codes can share one result, such as the three Enter keys; any key not listed
    // gives 0, which tells VirtualKeyFor to try the scancode next.
    switch (key) {
        case SDLK_BACKSPACE:
            return vk::kBack;
        case SDLK_TAB:
            return vk::kTab;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return vk::kReturn;
        case SDLK_ESCAPE:
            return vk::kEscape;
        case SDLK_SPACE:
            return vk::kSpace;
        case SDLK_LEFT:
            return vk::kLeft;
        case SDLK_UP:
            return vk::kUp;
        case SDLK_RIGHT:
            return vk::kRight;
        case SDLK_DOWN:
            return vk::kDown;
        case SDLK_PAGEUP:
        case SDLK_PRIOR:
            return vk::kPrior;
        case SDLK_PAGEDOWN:
            return vk::kNext;
        case SDLK_HOME:
            return vk::kHome;
        case SDLK_END:
            return vk::kEnd;
        case SDLK_INSERT:
            return vk::kInsert;
        case SDLK_DELETE:
            return vk::kDelete;
        case SDLK_PAUSE:
            return vk::kPause;
        case SDLK_CLEAR:
        case SDLK_KP_CLEAR:
            return vk::kClear;
        // The left and right variants of Shift, Ctrl and Alt collapse onto one code, so the side
        // is not reported; only the GUI keys keep their side.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return vk::kShift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return vk::kControl;
        case SDLK_LALT:
        case SDLK_RALT:
            return vk::kAlt;
        case SDLK_LGUI:
            return oem::kLeftWindows;
        case SDLK_RGUI:
            return oem::kRightWindows;
        case SDLK_APPLICATION:
        case SDLK_MENU:
            return oem::kApps;
        case SDLK_CAPSLOCK:
            return oem::kCapital;
        case SDLK_NUMLOCKCLEAR:
            return oem::kNumLock;
        case SDLK_SCROLLLOCK:
            return oem::kScrollLock;
        case SDLK_PRINTSCREEN:
            return oem::kSnapshot;
        case SDLK_SYSREQ:
            return oem::kSnapshot;
        case SDLK_CANCEL:
            return oem::kCancel;
        case SDLK_SELECT:
            return oem::kSelect;
        case SDLK_EXECUTE:
            return oem::kExecute;
        case SDLK_HELP:
            return oem::kHelp;
        case SDLK_SLEEP:
            return oem::kSleep;
        case SDLK_CRSEL:
            return oem::kCrSel;
        case SDLK_EXSEL:
            return oem::kExSel;
        // The keypad period follows Num Lock just as the keypad digits do: a decimal point when it
        // is on, Delete when it is off.
        case SDLK_KP_PERIOD:
            return num_lock ? vk::kDecimal : vk::kDelete;
        case SDLK_KP_PLUS:
            return vk::kAdd;
        case SDLK_KP_MINUS:
            return vk::kSubtract;
        case SDLK_KP_MULTIPLY:
            return vk::kMultiply;
        case SDLK_KP_DIVIDE:
            return vk::kDivide;
        case SDLK_KP_COMMA:
            return oem::kSeparator;
        case SDLK_AC_BACK:
            return oem::kBrowserBack;
        case SDLK_AC_FORWARD:
            return oem::kBrowserForward;
        case SDLK_AC_REFRESH:
            return oem::kBrowserRefresh;
        case SDLK_AC_STOP:
            return oem::kBrowserStop;
        case SDLK_AC_SEARCH:
            return oem::kBrowserSearch;
        case SDLK_AC_BOOKMARKS:
            return oem::kBrowserFavorites;
        case SDLK_AC_HOME:
        case SDLK_WWW:
            return oem::kBrowserHome;
        case SDLK_MUTE:
        case SDLK_AUDIOMUTE:
            return oem::kVolumeMute;
        case SDLK_VOLUMEDOWN:
            return oem::kVolumeDown;
        case SDLK_VOLUMEUP:
            return oem::kVolumeUp;
        case SDLK_AUDIONEXT:
            return oem::kMediaNext;
        case SDLK_AUDIOPREV:
            return oem::kMediaPrevious;
        case SDLK_AUDIOSTOP:
            return oem::kMediaStop;
        case SDLK_AUDIOPLAY:
            return oem::kMediaPlayPause;
        case SDLK_MAIL:
            return oem::kLaunchMail;
        case SDLK_MEDIASELECT:
            return oem::kLaunchMedia;
        case SDLK_COMPUTER:
            return oem::kLaunchApp1;
        case SDLK_CALCULATOR:
            return oem::kLaunchApp2;
        default:
            return 0;
    }
}

// Keys by their place on a US keyboard: punctuation, and the letters and
// digits of layouts whose key codes are no Latin letters; 0 elsewhere.
int KeyAtUsPlace(SDL_Scancode place) {
    // SDL numbers the letter scancodes A to Z and the digit scancodes 1 to 9 in unbroken runs, so
    // an offset gives the uppercase letter or the digit; scancode 0 lies outside that run and is
    // handled in the switch.
    if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) return 'A' + (place - SDL_SCANCODE_A);
    if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_9) return '1' + (place - SDL_SCANCODE_1);
    switch (place) {
        case SDL_SCANCODE_0:
            return '0';
        case SDL_SCANCODE_SEMICOLON:
            return oem::kSemicolon;
        case SDL_SCANCODE_EQUALS:
            return oem::kPlus;
        case SDL_SCANCODE_COMMA:
            return oem::kComma;
        case SDL_SCANCODE_MINUS:
            return oem::kMinus;
        case SDL_SCANCODE_PERIOD:
            return oem::kPeriod;
        case SDL_SCANCODE_SLASH:
            return oem::kSlash;
        case SDL_SCANCODE_GRAVE:
            return oem::kGrave;
        case SDL_SCANCODE_LEFTBRACKET:
            return oem::kLeftBracket;
        case SDL_SCANCODE_BACKSLASH:
        // The extra key beside Enter on ISO keyboards shares the US backslash code.
        case SDL_SCANCODE_NONUSHASH:
            return oem::kBackslash;
        case SDL_SCANCODE_RIGHTBRACKET:
            return oem::kRightBracket;
        case SDL_SCANCODE_APOSTROPHE:
            return oem::kQuote;
        case SDL_SCANCODE_NONUSBACKSLASH:
            return oem::kAngleBracket;
        default:
            return 0;
    }
}

}  // namespace

int VirtualKeyFor(int32_t sdl_keycode, int sdl_scancode, bool num_lock) {
    const SDL_Keycode key = sdl_keycode;
    // SDL key codes for Latin letters are the lowercase characters, so they map onto uppercase
    // virtual codes: on a layout where the key at the US Q place types A, the result is 'A'.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    // F1 to F12 count up from vk::kF1, and F13 to F24 count up from oem::kF13, each run keeping
    // SDL's order; F24 gives 0x7C + 11 = 0x87.
    if (key >= SDLK_F1 && key <= SDLK_F12) return vk::kF1 + (key - SDLK_F1);
    if (key >= SDLK_F13 && key <= SDLK_F24) return oem::kF13 + (key - SDLK_F13);
    // Keypad digits must be caught before NamedKey, which has no entries for them, because their
    // meaning depends on num_lock.
    if (key == SDLK_KP_0 || (key >= SDLK_KP_1 && key <= SDLK_KP_9)) return KeypadKey(key, num_lock);
    if (const int named = NamedKey(key, num_lock); named != 0) return named;
    // A scancode outside SDL's known range is treated as SDL_SCANCODE_UNKNOWN, so KeyAtUsPlace and
    // the fallback below only see a valid enum value.
    const bool known_place =
        sdl_scancode > SDL_SCANCODE_UNKNOWN && sdl_scancode < SDL_NUM_SCANCODES;
    const SDL_Scancode place =
        known_place ? static_cast<SDL_Scancode>(sdl_scancode) : SDL_SCANCODE_UNKNOWN;
    if (const int placed = KeyAtUsPlace(place); placed != 0) return placed;
    // A key still unmapped is passed on as kUnmappedKeyBase plus its scancode, which lies above
    // every real virtual-key code; the result is never 0, and two different unmapped scancodes
    // never collide.
    return kUnmappedKeyBase + place;
}

// Worked cases: Alt+F4 is a system key, Ctrl+Alt+E is not, and a press of Alt itself counts even
// when modifiers does not include Alt.
bool IsSystemKey(int virtual_key, uint32_t modifiers) {
    if (modifiers & kModCtrl) return false;
    return (modifiers & kModAlt) != 0 || virtual_key == vk::kAlt;
}

// For the four listed keys the virtual-key code is returned unchanged, since those codes equal the
// control characters they type; every other code gives 0.
int ControlCharFor(int virtual_key) {
    switch (virtual_key) {
        case vk::kBack:
        case vk::kTab:
        case vk::kReturn:
        case vk::kEscape:
            return virtual_key;
        default:
            return 0;
    }
}

}  // namespace platform
