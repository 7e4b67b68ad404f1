/*
 * Maps virtual keys to single action bits. A key press replaces the whole action set and then
 * calls Apply, and a release clears only that key's bit.
 */
#include "board/RController.h"

#include "platform/Platform.h"

uint32_t ActionOfKey(int key) {
    switch (key) {
        case platform::vk::kUp:
            return kMoveTurn;
        case platform::vk::kDown:
            return kMoveDown;
        case platform::vk::kLeft:
            return kMoveLeft;
        case platform::vk::kRight:
            return kMoveRight;
        case platform::vk::kSpace:
            return kMoveDrop;
        case platform::vk::kReturn:
            return kMoveEnter;
        case platform::vk::kEscape:
            return kMoveEscape;
        default:
            return 0;
    }
}

void RController::KeyDown(int key) {
    // Each press, key repeat included, acts once; the newest key wins.
    actions = ActionOfKey(key);
    Apply();
}

void RController::KeyUp(int key) {
    // Releasing any key other than the newest leaves the current action untouched, since only the
    // released key's own bit is cleared.
    actions &= ~ActionOfKey(key);
}
