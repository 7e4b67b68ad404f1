#pragma once

// The application started and past its intro, on the main game screen, with
// what the dialog tests need on top of the shared fixture: waiting for a
// dialog's doors, dragging, and keys as the real platform reports them.

#include "platform/KeyMap.h"
#include "screens/ADialogWnd.h"
#include "tests/support/AppFixture.h"

class RunningAppTest : public app_test::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(PassIntro());
    }

    void UntilOpen(const ADialogWnd* dialog) {
        ASSERT_TRUE(RunUntil([dialog] { return dialog->IsOpen(); }, 3000));
    }
    // The doors have closed and the covered screen has taken over.
    void UntilClosed(const ADialogWnd* dialog) {
        ASSERT_TRUE(RunUntil([dialog] { return !dialog->IsActive(); }, 3000));
        RunFor(20);
    }

    // Opens a dialog over the screen on top and waits for its doors.
    void Open(ADialogWnd* dialog) {
        dialog->Activate(&app->current_screen);
        UntilOpen(dialog);
    }

    // Backspace, Tab, Enter and Esc also type their control character, as
    // the real platform reports them.
    void Press(int key) {
        Send(platform::KeyDown(key));
        if (const int ch = platform::ControlCharFor(key)) Send(platform::CharTyped(ch));
        Send(platform::KeyUp(key));
    }
    void Drag(int from_x, int from_y, int to_x, int to_y) {
        Send(platform::MouseEvent(platform::EventType::kLButtonDown, from_x, from_y));
        Send(platform::MouseMove((from_x + to_x) / 2, (from_y + to_y) / 2));
        Send(platform::MouseMove(to_x, to_y));
        Send(platform::MouseEvent(platform::EventType::kLButtonUp, to_x, to_y));
    }

    // The window position of a place in a screen.
    static int At(const OEngine* screen, int x) { return screen->x + x; }
    static int AtY(const OEngine* screen, int y) { return screen->y + y; }
};
