#pragma once

// SDL key codes as the Windows virtual-key codes the game understands, and
// the keyboard rules of that desktop: which presses are system keys and
// which keys type a control character of their own.

#include <cstdint>

namespace platform {

// The virtual-key code of an SDL key code (SDL_Keycode), 0 for a key the game
// never sees. Keypad digits follow Num Lock as they do on that desktop.
int VirtualKeyFor(int32_t sdl_keycode, bool num_lock);

// Presses with Alt held (and not Ctrl, which makes AltGr), and Alt itself,
// are system keys.
bool IsSystemKey(int virtual_key, uint32_t modifiers);

// The character a key press types besides its key message: 8 for Backspace,
// 9 for Tab, 13 for Enter, 27 for Escape; 0 for every other key.
int ControlCharFor(int virtual_key);

}  // namespace platform
