#pragma once

// Turns the player's keys and pointer into figure moves. The base class maps
// keys to actions; the falling and placement controllers apply them.

#include <cstdint>

class RGameCore;

// Action bits; the key pressed last decides the one action in force.
enum ControlAction : uint32_t {
    kMoveTurn = 1,     // Up: turn (placement kinds: move up)
    kMoveDown = 2,     // Down: one row down
    kMoveLeft = 4,     // Left
    kMoveRight = 8,    // Right
    kMoveDrop = 16,    // Space: drop (placement kinds: put the figure down)
    kMoveEnter = 32,   // Enter: unused by the controllers
    kMoveEscape = 64,  // Escape: unused by the controllers
};

// The action bit of a virtual-key code, 0 for keys without one.
uint32_t ActionOfKey(int key);

class RController {
  public:
    RController() = default;
    RController(const RController&) = delete;
    RController& operator=(const RController&) = delete;

    // Slots, in order.
    virtual ~RController() = default;
    virtual void KeyDown(int key);
    virtual void KeyUp(int key);
    virtual void PointerMoved(int /*x*/, int /*y*/) {}
    virtual void PointerClicked() {}
    virtual void Hook5() {}
    virtual void Hook6() {}
    virtual void Hook7() {}
    virtual void Tick(int /*elapsed_ms*/) {}
    virtual void Apply() {}
    virtual void Hook10() {}

    RGameCore* engine = nullptr;
    uint32_t actions = 0;
};
