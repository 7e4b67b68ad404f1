/*
 * Turns SDL controller events into the game's key and mouse events. Handle sends each device,
 * button or axis event to the matching Pad; Press and Release keep one bit per input in the pad's
 * held mask, so each press and each release is reported once. One repeat slot, the pointer mode
 * and the pending sub-pixel travel are shared by all pads. Handle runs per SDL event, Update on
 * the timer, and WaitLimit tells the window how long it may sleep before Update has work.
 */
#include "platform/GamepadInput.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// The longest stretch of time one pointer step makes up for.
constexpr uint32_t kLongestPointerStepMs = 50;

Event KeyEvent(EventType type, int key) {
    Event event;
    event.type = type;
    event.key = key;
    return event;
}

Event ButtonEvent(EventType type, Point pointer) {
    Event event;
    event.type = type;
    event.x = pointer.x;
    event.y = pointer.y;
    return event;
}

// The d-pad and the stick give the same arrow keys but through separate held bits, so each reports
// its own presses; input must be 0–11.
int KeyFor(int input) {
    // In the order of GamepadInput::Input.
    static constexpr int kKeys[] = {vk::kLeft, vk::kRight, vk::kUp,    vk::kDown,
                                    vk::kLeft, vk::kRight, vk::kUp,    vk::kDown,
                                    vk::kUp,   vk::kSpace, vk::kPause, vk::kEscape};
    return kKeys[input];
}

// Client pixels a second for a stick axis standing at `value`; slow near the
// rest position so small moves stay precise.
double PointerSpeed(int value) {
    // The speed rises with the square of the travel past the dead zone: a value of about 19384,
    // halfway through the live range, gives part 0.5 and 125 pixels a second; −32768 is clamped to
    // part 1.
    const int travel = std::abs(value) - GamepadInput::kStickDeadZone;
    if (travel <= 0) return 0.0;
    const double part = std::min(
        1.0, travel / static_cast<double>(SDL_JOYSTICK_AXIS_MAX - GamepadInput::kStickDeadZone));
    const double speed = GamepadInput::kPointerSpeed * part * part;
    return value < 0 ? -speed : speed;
}

// Truncates toward zero and keeps the rest for later.
int TakeWholePixels(double* pending) {
    // 2.7 gives 2 and keeps 0.7; −1.4 gives −1 and keeps −0.4.
    const int whole = static_cast<int>(*pending);
    *pending -= whole;
    return whole;
}

}  // namespace

GamepadInput::~GamepadInput() {
    CloseAll();
}

// No release events are sent here; the pads and the repeat are simply dropped.
void GamepadInput::CloseAll() {
    for (const Pad& pad : pads_)
        SDL_GameControllerClose(pad.controller);
    pads_.clear();
    repeat_.active = false;
}

// True for any controller event, even one from a pad not in pads_, so the caller does not handle
// it again.
bool GamepadInput::Handle(const SDL_Event& event, uint32_t now_ms, Point pointer,
                          std::deque<Event>* out) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which, pointer, out);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (Pad* pad = Find(event.cbutton.which))
                Button(pad, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN, now_ms,
                       pointer, out);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (Pad* pad = Find(event.caxis.which))
                Axis(pad, event.caxis.axis, event.caxis.value, now_ms, pointer, out);
            return true;
        default:
            return false;
    }
}

void GamepadInput::Open(int device_index) {
    // A controller that is already open under its instance id is not added twice.
    if (!SDL_IsGameController(device_index)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(device_index);
    if (controller == nullptr) return;
    const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (Find(id) != nullptr) {
        // Already open: drop the second reference.
        SDL_GameControllerClose(controller);
        return;
    }
    Pad pad;
    pad.controller = controller;
    pad.id = id;
    pads_.push_back(pad);
}

void GamepadInput::Close(int32_t id, Point pointer, std::deque<Event>* out) {
    Pad* pad = Find(id);
    if (pad == nullptr) return;
    // Nothing stays held by a controller that is gone.
    for (int input = kPadLeft; input <= kBack; ++input)
        Release(pad, static_cast<Input>(input), pointer, out);
    SDL_GameControllerClose(pad->controller);
    // Erasing moves later pads, so pad is not used after this.
    pads_.erase(pads_.begin() + (pad - pads_.data()));
}

GamepadInput::Pad* GamepadInput::Find(int32_t id) {
    for (Pad& pad : pads_) {
        if (pad.id == id) return &pad;
    }
    return nullptr;
}

void GamepadInput::Button(Pad* pad, int button, bool down, uint32_t now_ms, Point pointer,
                          std::deque<Event>* out) {
    Input input;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            input = kPadLeft;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            input = kPadRight;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            input = kPadUp;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            input = kPadDown;
            break;
        case SDL_CONTROLLER_BUTTON_A:
            input = kSouth;
            break;
        case SDL_CONTROLLER_BUTTON_B:
            input = kEast;
            break;
        case SDL_CONTROLLER_BUTTON_START:
            input = kStart;
            break;
        case SDL_CONTROLLER_BUTTON_BACK:
            input = kBack;
            break;
        default:
            return;
    }
    if (down) {
        Press(pad, input, now_ms, pointer, out);
    } else {
        Release(pad, input, pointer, out);
    }
}

void GamepadInput::Axis(Pad* pad, int axis, int value, uint32_t now_ms, Point pointer,
                        std::deque<Event>* out) {
    // Only the left stick counts; the other axes are ignored.
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        pad->stick_x = value;
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        pad->stick_y = value;
    } else {
        return;
    }
    // In pointer mode the stick is only recorded; Update turns it into movement.
    if (!pointer_mode_) FollowStick(pad, now_ms, pointer, out);
}

void GamepadInput::FollowStick(Pad* pad, uint32_t now_ms, Point pointer, std::deque<Event>* out) {
    StickAxis(pad, pad->stick_x, kStickLeft, kStickRight, now_ms, pointer, out);
    // The stick's y axis grows downwards.
    StickAxis(pad, pad->stick_y, kStickUp, kStickDown, now_ms, pointer, out);
}

// The gap between press and release gives hysteresis: after a press at 16384, a value of 14000
// neither presses again nor releases; below 12000 it releases.
void GamepadInput::StickAxis(Pad* pad, int value, Input negative, Input positive, uint32_t now_ms,
                             Point pointer, std::deque<Event>* out) {
    // Letting go comes first, so a flick across reads as release, press.
    if (value > -kStickRelease) Release(pad, negative, pointer, out);
    if (value < kStickRelease) Release(pad, positive, pointer, out);
    if (value <= -kStickPress) Press(pad, negative, now_ms, pointer, out);
    if (value >= kStickPress) Press(pad, positive, now_ms, pointer, out);
}

void GamepadInput::Press(Pad* pad, Input input, uint32_t now_ms, Point pointer,
                         std::deque<Event>* out) {
    const uint32_t bit = 1u << input;
    // A held input is not pressed again.
    if (pad->held & bit) return;
    pad->held |= bit;
    // In pointer mode the south button is the left mouse button and does not repeat.
    if (input == kSouth && pointer_mode_) {
        pad->clicking = true;
        out->push_back(ButtonEvent(EventType::kLButtonDown, pointer));
        return;
    }
    out->push_back(KeyEvent(EventType::kKeyDown, KeyFor(input)));
    // Directions repeat; the latest one pressed is the one that does.
    if (input <= kStickDown) repeat_ = {true, pad->id, input, now_ms + kRepeatDelayMs};
}

void GamepadInput::Release(Pad* pad, Input input, Point pointer, std::deque<Event>* out) {
    const uint32_t bit = 1u << input;
    if (!(pad->held & bit)) return;
    pad->held &= ~bit;
    // clicking, not the current mode, decides: the button up matches the kind of press that was
    // sent.
    if (input == kSouth && pad->clicking) {
        pad->clicking = false;
        out->push_back(ButtonEvent(EventType::kLButtonUp, pointer));
        return;
    }
    out->push_back(KeyEvent(EventType::kKeyUp, KeyFor(input)));
    // A repeat is stopped only by releasing the same input on the same pad.
    if (repeat_.active && repeat_.pad == pad->id && repeat_.input == input) repeat_.active = false;
}

void GamepadInput::ReleaseModal(Pad* pad, Point pointer, std::deque<Event>* out) {
    for (const Input input : {kStickLeft, kStickRight, kStickUp, kStickDown, kSouth})
        Release(pad, input, pointer, out);
}

void GamepadInput::SetPointerMode(bool on, Point pointer, std::deque<Event>* out) {
    if (on == pointer_mode_) return;
    // Releasing before the flag changes sends each held input's release in the mode it was pressed
    // in; leftover travel is dropped.
    for (Pad& pad : pads_)
        ReleaseModal(&pad, pointer, out);
    pointer_mode_ = on;
    pending_x_ = 0.0;
    pending_y_ = 0.0;
}

Point GamepadInput::Update(uint32_t now_ms, std::deque<Event>* out) {
    // The signed difference keeps working when the millisecond counter wraps. With due 1000: at
    // 1010 the next is due 1033; at 1100, which is behind, it is due 1133.
    if (repeat_.active && static_cast<int32_t>(now_ms - repeat_.due_ms) >= 0) {
        out->push_back(KeyEvent(EventType::kKeyDown, KeyFor(repeat_.input)));
        // A late caller gets one repeat, not a burst.
        const bool behind = now_ms - repeat_.due_ms >= kRepeatIntervalMs;
        repeat_.due_ms = (behind ? now_ms : repeat_.due_ms) + kRepeatIntervalMs;
    }
    // The step is capped at 50 ms, so the first call or a long stall moves the pointer at most 25
    // pixels per full stick.
    const uint32_t elapsed = std::min(now_ms - last_update_ms_, kLongestPointerStepMs);
    last_update_ms_ = now_ms;
    if (!pointer_mode_) return {};
    // All sticks add, so two pads held the same way move it twice as fast.
    for (const Pad& pad : pads_) {
        pending_x_ += PointerSpeed(pad.stick_x) * elapsed / 1000.0;
        pending_y_ += PointerSpeed(pad.stick_y) * elapsed / 1000.0;
    }
    return {TakeWholePixels(&pending_x_), TakeWholePixels(&pending_y_)};
}

bool GamepadInput::StickMovesPointer() const {
    if (!pointer_mode_) return false;
    return std::any_of(pads_.begin(), pads_.end(), [](const Pad& pad) {
        return PointerSpeed(pad.stick_x) != 0.0 || PointerSpeed(pad.stick_y) != 0.0;
    });
}

uint32_t GamepadInput::WaitLimit(uint32_t now_ms, uint32_t limit_ms) const {
    if (repeat_.active) {
        // An overdue repeat gives 0, so the window does not wait.
        const int32_t until_due = static_cast<int32_t>(repeat_.due_ms - now_ms);
        limit_ms = std::min(limit_ms, static_cast<uint32_t>(std::max(0, until_due)));
    }
    if (StickMovesPointer()) limit_ms = std::min(limit_ms, kPointerStepMs);
    return limit_ms;
}

}  // namespace platform
