#pragma once

// Game controllers as the keys and mouse the game knows. The d-pad and the
// left stick are the arrow keys, the south button is Up (turn), the east
// button Space (drop or put down), Start is Pause and Back is Esc; held
// directions repeat as keys do. In pointer mode the left stick moves the
// pointer instead and the south button is the left mouse button. Controllers
// may come and go at any time.

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/Platform.h"

union SDL_Event;
struct _SDL_GameController;

namespace platform {

class GamepadInput {
  public:
    // The repeat of a desktop keyboard's usual settings.
    static constexpr uint32_t kRepeatDelayMs = 500;
    static constexpr uint32_t kRepeatIntervalMs = 33;
    // A direction is pressed past half the stick's travel and released below
    // a little less, so a stick held near the edge does not chatter.
    static constexpr int kStickPress = 16384;
    static constexpr int kStickRelease = 12000;
    // Pointer mode: below this the stick rests; fully over, the pointer
    // moves this many client pixels a second.
    static constexpr int kStickDeadZone = 6000;
    static constexpr double kPointerSpeed = 500.0;
    // While the pointer moves, it is moved at least this often.
    static constexpr uint32_t kPointerStepMs = 10;

    GamepadInput() = default;
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;
    ~GamepadInput();

    // Takes a controller event (false for any other): opens and closes
    // controllers and turns buttons and sticks into key events, or button
    // events at `pointer` (client coordinates), appended to `out`.
    bool Handle(const SDL_Event& event, uint32_t now_ms, Point pointer, std::deque<Event>* out);
    // Appends the key repeat that is due, and returns how far the stick has
    // moved the pointer since the last call, in whole client pixels.
    Point Update(uint32_t now_ms, std::deque<Event>* out);
    // How long the window may wait before Update has work: at most limit_ms.
    uint32_t WaitLimit(uint32_t now_ms, uint32_t limit_ms) const;
    // Switches what the stick and the south button do; whatever they held
    // is released first.
    void SetPointerMode(bool on, Point pointer, std::deque<Event>* out);
    bool PointerMode() const { return pointer_mode_; }
    size_t Count() const { return pads_.size(); }
    void CloseAll();

  private:
    enum Input {
        kPadLeft,
        kPadRight,
        kPadUp,
        kPadDown,
        kStickLeft,
        kStickRight,
        kStickUp,
        kStickDown,
        kSouth,
        kEast,
        kStart,
        kBack,
    };

    struct Pad {
        _SDL_GameController* controller = nullptr;
        int32_t id = -1;
        uint32_t held = 0;      // bit per Input
        bool clicking = false;  // the south button holds the mouse button
        int stick_x = 0;
        int stick_y = 0;
    };

    struct Repeat {
        bool active = false;
        int32_t pad = -1;
        Input input = kPadLeft;
        uint32_t due_ms = 0;
    };

    void Open(int device_index);
    void Close(int32_t id, Point pointer, std::deque<Event>* out);
    Pad* Find(int32_t id);
    void Button(Pad* pad, int button, bool down, uint32_t now_ms, Point pointer,
                std::deque<Event>* out);
    void Axis(Pad* pad, int axis, int value, uint32_t now_ms, Point pointer,
              std::deque<Event>* out);
    // Presses and releases the stick's directions for where it stands.
    void FollowStick(Pad* pad, uint32_t now_ms, Point pointer, std::deque<Event>* out);
    void StickAxis(Pad* pad, int value, Input negative, Input positive, uint32_t now_ms,
                   Point pointer, std::deque<Event>* out);
    void Press(Pad* pad, Input input, uint32_t now_ms, Point pointer, std::deque<Event>* out);
    void Release(Pad* pad, Input input, Point pointer, std::deque<Event>* out);
    // Releases the stick's directions and the south button.
    void ReleaseModal(Pad* pad, Point pointer, std::deque<Event>* out);
    bool StickMovesPointer() const;

    std::vector<Pad> pads_;
    bool pointer_mode_ = false;
    Repeat repeat_;
    uint32_t last_update_ms_ = 0;
    double pending_x_ = 0.0;  // pointer travel not yet a whole pixel
    double pending_y_ = 0.0;
};

}  // namespace platform
