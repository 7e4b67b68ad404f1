/*
 * Maps a check box's checked flag and the pointer to one of its child looks, and flips the flag on
 * a release over the box or on any key. ShowState picks look 0 or 1. With six or more children,
 * ShowPressedState and hovering pick looks 2 to 5; otherwise they fall back to ShowState.
 */
#include "gfx/OClipCheckBox.h"

OClipCheckBox::OClipCheckBox(DibSection* atlas) : OClipControl(atlas) {
    layers.push_back(&extra_layer_);
}

void OClipCheckBox::ShowState() {
    SetFrame(0, checked ? 1 : 0);
}

void OClipCheckBox::ShowPressedState() {
    if (HasSixLooks()) {
        SetFrame(0, checked ? 3 : 2);
    } else {
        ShowState();
    }
}

bool OClipCheckBox::OnMouseMove(int px, int py, bool button_down) {
    if (!IsInside(px, py)) {
        ShowState();
        return false;
    }
    if (!HasSixLooks()) {
        ShowState();
    } else if (!button_down) {
        SetFrame(0, checked ? 5 : 4);
    }
    return true;
}

bool OClipCheckBox::OnButtonDown(int px, int py) {
    if (!IsInside(px, py)) {
        ShowState();
        return false;
    }
    ShowPressedState();
    return true;
}

bool OClipCheckBox::OnButtonUp(int px, int py) {
    if (!IsInside(px, py)) {
        ShowState();
        return false;
    }
    // Flipped on release only, so a press dragged off the box before release changes nothing.
    checked = !checked;
    ShowPressedState();
    return true;
}

int OClipCheckBox::OnKeyDown(int /*key*/, uint32_t /*modifiers*/) {
    SetChecked(!checked);
    return 0;
}

void OClipCheckBox::SetChecked(bool on) {
    checked = on;
    ShowState();
}
