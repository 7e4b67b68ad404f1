#include "platform/KeyMap.h"

#include <SDL_keycode.h>

#include "platform/Platform.h"

namespace platform {

namespace {

int KeypadKey(SDL_Keycode key, bool num_lock) {
    // Without Num Lock the keypad is a second set of movement keys.
    static constexpr int kMovement[10] = {vk::kInsert, vk::kEnd,   vk::kDown,  vk::kNext,
                                          vk::kLeft,   vk::kClear, vk::kRight, vk::kHome,
                                          vk::kUp,     vk::kPrior};
    const int digit = key == SDLK_KP_0 ? 0 : static_cast<int>(key - SDLK_KP_1) + 1;
    return num_lock ? vk::kNumpad0 + digit : kMovement[digit];
}

}  // namespace

int VirtualKeyFor(int32_t sdl_keycode, bool num_lock) {
    const SDL_Keycode key = sdl_keycode;
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return vk::kF1 + (key - SDLK_F1);
    if (key == SDLK_KP_0 || (key >= SDLK_KP_1 && key <= SDLK_KP_9)) return KeypadKey(key, num_lock);
    switch (key) {
        case SDLK_BACKSPACE:
            return vk::kBack;
        case SDLK_TAB:
            return vk::kTab;
        case SDLK_RETURN:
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
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return vk::kShift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return vk::kControl;
        case SDLK_LALT:
        case SDLK_RALT:
            return vk::kAlt;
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
        default:
            return 0;
    }
}

bool IsSystemKey(int virtual_key, uint32_t modifiers) {
    if (modifiers & kModCtrl) return false;
    return (modifiers & kModAlt) != 0 || virtual_key == vk::kAlt;
}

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
