/*
 * Turns pointer events into a push button's look: a press on it sets pressed and, with two or more
 * children, shows child 1. Moves over it show the hover or the pressed look, and a move off it
 * returns to the normal look through SetFocus(false). A release counts as a move with the button
 * up.
 */
#include "gfx/OClipButton.h"

namespace {

constexpr int kLookNormal = 0;
constexpr int kLookPressed = 1;
constexpr int kLookHover = 2;

}  // namespace

bool OClipButton::OnMouseMove(int px, int py, bool button_down) {
    if (!Hit(px, py)) {
        SetFocus(false);
        return false;
    }
    ShowChild(pressed && button_down ? kLookPressed : kLookHover);
    return true;
}

bool OClipButton::OnButtonDown(int px, int py) {
    if (!Hit(px, py)) {
        SetFrame(0, -1);
        return false;
    }
    SetFrame(0, children.size() >= 2 ? kLookPressed : -1);
    pressed = true;
    return true;
}

bool OClipButton::OnButtonUp(int px, int py) {
    return OnMouseMove(px, py, false);
}

int OClipButton::OnKeyDown(int /*key*/, uint32_t /*modifiers*/) {
    return 0;
}

void OClipButton::SetFocus(bool on) {
    if (on) {
        if (focused) return;
        ShowChild(kLookHover);
        highlighted = true;
    } else {
        ShowChild(kLookNormal);
        highlighted = false;
    }
}
