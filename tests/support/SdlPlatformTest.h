/*
 * A test fixture that starts the SDL platform on the dummy video driver and opens an 800 by 600
 * window at the scale WindowScale gives. It then drains the start-up events, so each test sees
 * only the events it causes. The static Push helpers place synthetic key, button and motion events
 * on SDL's queue. Drain collects what the platform translated from them through PollEvent, in
 * order.
 */
#pragma once

// A fixture with the SDL platform on SDL's dummy video driver (no display
// needed) and an 800 by 600 window, with makers of SDL input events.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/SdlPlatform.h"

class SdlPlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment; only an unset
        // variable becomes dummy.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_TRUE(sdl.Initialize());
        // Subclasses override WindowScale to run the same setup at another scale; the scale is
        // applied before the window is made.
        sdl.SetWindowScale(WindowScale());
        ASSERT_TRUE(sdl.CreateWindow("Gravonia 2", 800, 600, false));
        Drain();
    }

    virtual int WindowScale() const { return 1; }

    std::vector<platform::Event> Drain() {
        std::vector<platform::Event> events;
        platform::Event event;
        while (sdl.PollEvent(&event))
            events.push_back(event);
        return events;
    }

    static void PushKey(Uint32 type, SDL_Keycode key, Uint16 mods, bool repeat = false) {
        // Derives the physical key from the keycode under the current layout; tests that care
        // about the key's position call PushKeyAt directly.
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

    static void PushMotion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }

    platform::Point Cursor() const {
        platform::Point cursor;
        sdl.GetCursorPos(&cursor.x, &cursor.y);
        return cursor;
    }

    // The colour the window shows at window pixel (x, y).
    uint32_t WindowPixel(int x, int y) {
        // A sentinel that stays in place when the read fails; EXPECT_TRUE has already recorded
        // that failure.
        uint32_t rgb = 0xDEADBEEF;
        EXPECT_TRUE(sdl.ReadWindowPixel(x, y, &rgb)) << x << "," << y;
        return rgb;
    }

    platform::SdlPlatform sdl;
};
