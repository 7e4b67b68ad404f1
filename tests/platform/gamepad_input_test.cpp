// Game controllers through SDL's virtual joystick on the dummy video driver.

#include "platform/GamepadInput.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "platform/FakePlatform.h"
#include "platform/SdlPlatform.h"
#include "tests/support/SdlPlatformTest.h"

namespace {

using platform::Event;
using platform::EventType;
using platform::GamepadInput;
namespace vk = platform::vk;

// A controller with every standard button and axis, plugged in and out.
class VirtualPad {
  public:
    // Declares every controller axis and button so that SDL treats the device as a game
    // controller. Returns false if either the attach or the open fails; when only the open fails,
    // index_ stays set, so Detach still removes the device.
    bool Attach() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ < 0) return false;
        joystick_ = SDL_JoystickOpen(index_);
        return joystick_ != nullptr;
    }
    // Resets both handles to their empty values, so a second call, or a call made before Attach,
    // finds nothing to close.
    void Detach() {
        if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        joystick_ = nullptr;
        index_ = -1;
    }
    // The controller button enum value is passed straight through as the virtual joystick's button
    // index.
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void Axis(SDL_GameControllerAxis axis, int value) {
        // Values from -32768 to 32767 pass through unchanged.
        SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value));
    }

  private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// Turns an event into a short string so that tests can compare whole sequences with ElementsAre.
// Key events carry their code and pointer events their coordinates; every other type becomes
// "other".
std::string Describe(const Event& event) {
    switch (event.type) {
        case EventType::kKeyDown:
            return "down " + std::to_string(event.key);
        case EventType::kKeyUp:
            return "up " + std::to_string(event.key);
        case EventType::kLButtonDown:
            return "press " + std::to_string(event.x) + "," + std::to_string(event.y);
        case EventType::kLButtonUp:
            return "release " + std::to_string(event.x) + "," + std::to_string(event.y);
        case EventType::kMouseMove:
            return "move " + std::to_string(event.x) + "," + std::to_string(event.y);
        default:
            return "other";
    }
}

// Down and Up build the same strings that Describe gives for key events.
std::string Down(int key) {
    return "down " + std::to_string(key);
}
std::string Up(int key) {
    return "up " + std::to_string(key);
}

// GamepadInput alone, fed SDL's controller events at times the test chooses.
class GamepadInputTest : public ::testing::Test {
  protected:
    // The third argument 0 keeps any SDL_VIDEODRIVER that is already set. Feed(0) hands over the
    // device-added event so that the input opens the pad, which makes Count equal 1 before any
    // test runs.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        ASSERT_TRUE(pad.Attach()) << SDL_GetError();
        Feed(0);
        ASSERT_EQ(input.Count(), 1u);
    }
    // The input closes its controllers before the virtual device is removed and before SDL shuts
    // down.
    void TearDown() override {
        input.CloseAll();
        pad.Detach();
        SDL_Quit();
    }

    // Hands SDL's pending events to the input at time now_ms; what came out.
    std::vector<std::string> Feed(uint32_t now_ms) {
        // Empties SDL's queue, passing every event along with the current pointer position;
        // several SDL events can produce zero or more game events.
        std::deque<Event> out;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            input.Handle(event, now_ms, pointer, &out);
        return Take(&out);
    }
    std::vector<std::string> Update(uint32_t now_ms) {
        std::deque<Event> out;
        // The pointer step that Update returns is kept so the pointer-mode tests can add up the
        // distance moved.
        step = input.Update(now_ms, &out);
        return Take(&out);
    }
    // Press and release are each fed at time 0, and their outputs are joined into one list.
    std::vector<std::string> Tap(SDL_GameControllerButton button) {
        pad.Button(button, true);
        std::vector<std::string> got = Feed(0);
        pad.Button(button, false);
        for (const std::string& more : Feed(0))
            got.push_back(more);
        return got;
    }
    // Describes the events and then clears the queue, so the same deque can be reused across
    // SetPointerMode calls.
    static std::vector<std::string> Take(std::deque<Event>* out) {
        std::vector<std::string> described;
        for (const Event& event : *out)
            described.push_back(Describe(event));
        out->clear();
        return described;
    }

    VirtualPad pad;
    GamepadInput input;
    // The position where pointer-mode clicks are reported, since the tests never move it
    // themselves.
    platform::Point pointer{120, 240};
    platform::Point step;
};

// A and DPAD_UP both give kUp. X and the left shoulder produce no events at all.
TEST_F(GamepadInputTest, ButtonsAreTheGamesKeys) {
    using ::testing::ElementsAre;
    EXPECT_THAT(Tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT), ElementsAre(Down(vk::kLeft), Up(vk::kLeft)));
    EXPECT_THAT(Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                ElementsAre(Down(vk::kRight), Up(vk::kRight)));
    EXPECT_THAT(Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN), ElementsAre(Down(vk::kDown), Up(vk::kDown)));
    EXPECT_THAT(Tap(SDL_CONTROLLER_BUTTON_DPAD_UP), ElementsAre(Down(vk::kUp), Up(vk::kUp)));
    EXPECT_THAT(Tap(SDL_CONTROLLER_BUTTON_A), ElementsAre(Down(vk::kUp), Up(vk::kUp)));
    EXPECT_THAT(Tap(SDL_CONTROLLER_BUTTON_B), ElementsAre(Down(vk::kSpace), Up(vk::kSpace)));
    EXPECT_THAT(Tap(SDL_CONTROLLER_BUTTON_START), ElementsAre(Down(vk::kPause), Up(vk::kPause)));
    EXPECT_THAT(Tap(SDL_CONTROLLER_BUTTON_BACK), ElementsAre(Down(vk::kEscape), Up(vk::kEscape)));
    EXPECT_TRUE(Tap(SDL_CONTROLLER_BUTTON_X).empty()) << "buttons the game has no use for";
    EXPECT_TRUE(Tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER).empty());
}

// Trace: the press at 1000 puts the first repeat at 1500, so WaitLimit(1010, 1000) gives 1500 -
// 1010 = 490 rather than the full 1000. After 1500 the repeats come 33 ms apart (1533).
TEST_F(GamepadInputTest, AHeldDirectionRepeatsLikeAKey) {
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_THAT(Feed(1000), ::testing::ElementsAre(Down(vk::kLeft)));
    EXPECT_EQ(input.WaitLimit(1010, 1000), 490u) << "the wait ends when the repeat is due";
    EXPECT_TRUE(Update(1499).empty());
    EXPECT_THAT(Update(1500), ::testing::ElementsAre(Down(vk::kLeft)));
    EXPECT_TRUE(Update(1520).empty());
    EXPECT_THAT(Update(1533), ::testing::ElementsAre(Down(vk::kLeft)));
    // At 3000 the repeat is long overdue, yet only one event comes out, and the next one is timed
    // from 3000, so 3010 gives nothing.
    EXPECT_THAT(Update(3000), ::testing::ElementsAre(Down(vk::kLeft))) << "late: one, no burst";
    EXPECT_TRUE(Update(3010).empty());
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_THAT(Feed(3020), ::testing::ElementsAre(Up(vk::kLeft)));
    EXPECT_TRUE(Update(5000).empty());
    // With nothing held, WaitLimit returns the limit it was given.
    EXPECT_EQ(input.WaitLimit(5000, 10), 10u);
}

// A gives kUp but never repeats. Left is pressed at 2000 and down at 2100, and the repeat at 2600
// is for down, 500 ms after its own press. Pressing B, and later releasing left, does not reset
// the down repeat's 33 ms rhythm (2633, 2666).
TEST_F(GamepadInputTest, OnlyTheLatestDirectionRepeatsAndButtonsNever) {
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    Feed(0);
    EXPECT_TRUE(Update(2000).empty()) << "turning does not repeat";
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Feed(2000);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    Feed(2100);
    EXPECT_THAT(Update(2600), ::testing::ElementsAre(Down(vk::kDown)));
    pad.Button(SDL_CONTROLLER_BUTTON_B, true);  // dropping while moving down
    Feed(2610);
    EXPECT_THAT(Update(2633), ::testing::ElementsAre(Down(vk::kDown)));
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    Feed(2640);
    EXPECT_THAT(Update(2666), ::testing::ElementsAre(Down(vk::kDown)))
        << "releasing another direction leaves the repeat alone";
}

// Hysteresis: -20000 presses left, while -14000 and -17000 keep it held, and only -11000 lets go.
// A move straight across the centre releases the old direction and presses the new one within a
// single Feed. The Y axis works the same way, and the right stick is ignored.
TEST_F(GamepadInputTest, TheStickIsTheArrowsAndDoesNotChatter) {
    using ::testing::ElementsAre;
    const struct {
        SDL_GameControllerAxis axis;
        int value;
        std::vector<std::string> expected;
    } steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -20000, {Down(vk::kLeft)}},
        {SDL_CONTROLLER_AXIS_LEFTX, -14000, {}},  // still past the release point
        {SDL_CONTROLLER_AXIS_LEFTX, -17000, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, -11000, {Up(vk::kLeft)}},
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, {Down(vk::kRight)}},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, {Up(vk::kRight), Down(vk::kLeft)}},
        {SDL_CONTROLLER_AXIS_LEFTX, 0, {Up(vk::kLeft)}},
        {SDL_CONTROLLER_AXIS_LEFTY, -30000, {Down(vk::kUp)}},  // pushed away: turn
        {SDL_CONTROLLER_AXIS_LEFTY, 30000, {Up(vk::kUp), Down(vk::kDown)}},
        {SDL_CONTROLLER_AXIS_RIGHTX, 30000, {}},  // the other stick is not the game's
    };
    // Each step feeds at time 0, so repeats can never show up in the results.
    for (const auto& s : steps) {
        pad.Axis(s.axis, s.value);
        EXPECT_EQ(Feed(0), s.expected) << s.axis << " at " << s.value;
    }
}

// Removing the device delivers SDL's removal event. The input then releases the held right arrow,
// forgets the pad, and schedules no repeat. Feeding at 2000 after re-attaching picks the pad up
// again.
TEST_F(GamepadInputTest, UnpluggingReleasesWhatWasHeldAndPluggingInAgainWorks) {
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    Feed(0);
    pad.Detach();
    EXPECT_THAT(Feed(10), ::testing::ElementsAre(Up(vk::kRight)));
    EXPECT_EQ(input.Count(), 0u);
    EXPECT_TRUE(Update(2000).empty()) << "no repeat from a controller that is gone";
    ASSERT_TRUE(pad.Attach());
    Feed(2000);
    EXPECT_EQ(input.Count(), 1u);
    EXPECT_THAT(Tap(SDL_CONTROLLER_BUTTON_B),
                ::testing::ElementsAre(Down(vk::kSpace), Up(vk::kSpace)));
}

// Turning on pointer mode releases the arrow the stick was holding. From then on the stick only
// moves the pointer: while it is deflected, WaitLimit asks to wake every kPointerStepMs. A clicks
// at the pointer, while the d-pad and B keep their keys.
TEST_F(GamepadInputTest, PointerModeMovesThePointerAndClicksWithTheSouthButton) {
    using ::testing::ElementsAre;
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    EXPECT_THAT(Feed(0), ElementsAre(Down(vk::kLeft)));
    std::deque<Event> out;
    input.SetPointerMode(true, pointer, &out);
    EXPECT_THAT(Take(&out), ElementsAre(Up(vk::kLeft))) << "the stick lets go of its key";
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // 2000 counts as resting, so the y travel below must be exactly 0.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 2000);  // resting
    EXPECT_TRUE(Feed(0).empty()) << "the stick is no key now";
    EXPECT_EQ(input.WaitLimit(0, 100), GamepadInput::kPointerStepMs);
    // One second of full deflection, updated every 10 ms.
    Update(0);
    int travelled_x = 0;
    int travelled_y = 0;
    for (uint32_t t = 10; t <= 1000; t += 10) {
        Update(t);
        travelled_x += step.x;
        travelled_y += step.y;
    }
    // Full deflection held for one second adds up to about kPointerSpeed pixels.
    EXPECT_NEAR(travelled_x, GamepadInput::kPointerSpeed, 1.0);
    EXPECT_EQ(travelled_y, 0);
    EXPECT_THAT(Tap(SDL_CONTROLLER_BUTTON_A), ElementsAre("press 120,240", "release 120,240"));
    EXPECT_THAT(Tap(SDL_CONTROLLER_BUTTON_DPAD_UP), ElementsAre(Down(vk::kUp), Up(vk::kUp)))
        << "the d-pad stays the arrows";
    EXPECT_THAT(Tap(SDL_CONTROLLER_BUTTON_B), ElementsAre(Down(vk::kSpace), Up(vk::kSpace)));
    // Switching back in the middle of a click finishes the click.
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    Feed(0);
    // Leaving pointer mode while A is held sends the release at once. The later hardware release
    // of A then produces nothing.
    input.SetPointerMode(false, pointer, &out);
    EXPECT_THAT(Take(&out), ElementsAre("release 120,240"));
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(Feed(0).empty());
}

TEST_F(GamepadInputTest, ASmallPushMovesThePointerSlowly) {
    std::deque<Event> out;
    input.SetPointerMode(true, pointer, &out);
    // A push 2000 beyond the dead zone, upward, must move the pointer less than 10 pixels in one
    // second, and never by zero.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -(GamepadInput::kStickDeadZone + 2000));
    Feed(0);
    Update(0);
    int travelled = 0;
    for (uint32_t t = 10; t <= 1000; t += 10) {
        Update(t);
        travelled += step.y;
    }
    EXPECT_LT(travelled, 0) << "upwards";
    EXPECT_GT(travelled, -10) << "a few pixels a second";
    // Inside the dead zone the stick counts as resting, so WaitLimit returns the limit of 100
    // unchanged.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, GamepadInput::kStickDeadZone - 1);
    Feed(1000);
    EXPECT_EQ(input.WaitLimit(1000, 100), 100u) << "a resting stick asks for no wake-ups";
}

// The whole road: SDL's events through the platform's queue.
class SdlGamepadTest : public SdlPlatformTest {
  protected:
    // SDL_SetHint is called before the base SetUp, so it is in place when SDL starts.
    void SetUp() override {
        // The dummy window never has the focus that controllers wait for.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SdlPlatformTest::SetUp();
    }
    void TearDown() override { pad.Detach(); }

    // Attached by each test, and removed in TearDown.
    VirtualPad pad;
};

// GamepadCount changes only after Drain has processed SDL's device-added and device-removed
// events.
TEST_F(SdlGamepadTest, AControllerPluggedInPlaysAsKeys) {
    EXPECT_EQ(sdl.GamepadCount(), 0u);
    ASSERT_TRUE(pad.Attach()) << SDL_GetError();
    Drain();
    EXPECT_EQ(sdl.GamepadCount(), 1u);
    pad.Button(SDL_CONTROLLER_BUTTON_START, true);
    const std::vector<Event> events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, EventType::kKeyDown);
    EXPECT_EQ(events[0].key, vk::kPause);
    pad.Detach();
    Drain();
    EXPECT_EQ(sdl.GamepadCount(), 0u);
}

// Waits in steps of up to 1000 ms for at most 2 s. The single repeat must arrive near
// kRepeatDelayMs, allowing up to 20 ms early, and well within 900 ms, which shows WaitForInput
// returns for the repeat instead of sleeping out its second.
TEST_F(SdlGamepadTest, WaitingEndsWhenAHeldDirectionRepeats) {
    ASSERT_TRUE(pad.Attach());
    Drain();
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    ASSERT_EQ(Drain().size(), 1u);
    const uint32_t start = sdl.Milliseconds();
    std::vector<Event> repeats;
    while (repeats.empty() && sdl.Milliseconds() - start < 2000) {
        sdl.WaitForInput(1000);
        repeats = Drain();
    }
    const uint32_t waited = sdl.Milliseconds() - start;
    ASSERT_EQ(repeats.size(), 1u);
    EXPECT_EQ(repeats[0].key, vk::kDown);
    EXPECT_GE(waited, GamepadInput::kRepeatDelayMs - 20);
    EXPECT_LT(waited, 900u) << "not the whole second";
}

// Holds the stick fully down and right for 200 ms, waiting in 10 ms steps. Both coordinates must
// grow across the moves, the cursor must end at the last reported move, and A must then press at
// that spot.
TEST_F(SdlGamepadTest, InPointerModeTheStickMovesTheCursor) {
    sdl.MoveWindow(0, 0, 643, 600);
    ASSERT_TRUE(pad.Attach());
    Drain();
    sdl.SetGamepadPointerMode(true);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    std::vector<Event> moves;
    const uint32_t start = sdl.Milliseconds();
    while (sdl.Milliseconds() - start < 200) {
        sdl.WaitForInput(10);
        for (const Event& event : Drain()) {
            if (event.type == EventType::kMouseMove) moves.push_back(event);
        }
    }
    ASSERT_GE(moves.size(), 2u);
    EXPECT_GT(moves.back().x, moves.front().x);
    EXPECT_GT(moves.back().y, moves.front().y);
    int x = 0;
    int y = 0;
    sdl.GetCursorPos(&x, &y);
    EXPECT_EQ(x, moves.back().x);
    EXPECT_EQ(y, moves.back().y);
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    const std::vector<Event> click = Drain();
    ASSERT_FALSE(click.empty());
    EXPECT_EQ(click.back().type, EventType::kLButtonDown);
    EXPECT_EQ(click.back().x, x);
}

// Setting the mode records it and adds nothing to the fake's log.
TEST(FakePlatformGamepadTest, PointerModeIsOnlyRemembered) {
    platform::FakePlatform fake;
    EXPECT_FALSE(fake.GamepadPointerMode());
    fake.SetGamepadPointerMode(true);
    EXPECT_TRUE(fake.GamepadPointerMode());
    EXPECT_TRUE(fake.Log().empty());
}

}  // namespace
