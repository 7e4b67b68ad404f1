#pragma once

// SDL keys as the Windows virtual-key codes the game understands, and the
// keyboard rules of that desktop: which presses are system keys and which
// keys type a control character of their own.

#include <cstdint>

namespace platform {

// Keys that desktop has no code for arrive as this plus their SDL scancode,
// above every real virtual-key code (1..254), so no press is lost.
constexpr int kUnmappedKeyBase = 0x100;

// The virtual-key code of a key SDL reports as key code `sdl_keycode` at
// scancode `sdl_scancode`; never 0. Named keys, letters and digits follow the
// key code; punctuation (the OEM codes) and letters of non-Latin layouts
// follow the key's place on a US keyboard. Keypad digits follow Num Lock as
// they do on that desktop.
int VirtualKeyFor(int32_t sdl_keycode, int sdl_scancode, bool num_lock);

// Presses with Alt held (and not Ctrl, which makes AltGr), and Alt itself,
// are system keys.
bool IsSystemKey(int virtual_key, uint32_t modifiers);

// The character a key press types besides its key message: 8 for Backspace,
// 9 for Tab, 13 for Enter, 27 for Escape; 0 for every other key.
int ControlCharFor(int virtual_key);

}  // namespace platform
