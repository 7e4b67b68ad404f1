/*
 * Turns presses and drags into a position. A press on a visible slider starts a drag and sets
 * pressed. Each move while dragging, and the release, snap the value to the nearest stop through
 * Follow and SetValue. A move seen with the button up ends the drag.
 */
#include "gfx/OClipSlider.h"

#include <algorithm>
#include <cstdlib>

bool OClipSlider::OnMouseMove(int px, int py, bool button_down) {
    if (dragging && !button_down) dragging = false;  // released where we never heard of it
    if (dragging) {
        Follow(px);
        return true;
    }
    return Hit(px, py);
}

bool OClipSlider::OnButtonDown(int px, int py) {
    // A press off the slider leaves dragging false, so later moves only hit-test.
    dragging = Hit(px, py);
    if (!dragging) return false;
    pressed = true;
    Follow(px);
    return true;
}

bool OClipSlider::OnButtonUp(int px, int py) {
    if (!dragging) return Hit(px, py);
    dragging = false;
    Follow(px);
    return true;
}

void OClipSlider::SetStops(std::span<const int, kPositions> knob_x) {
    std::copy(knob_x.begin(), knob_x.end(), stops_.begin());
}

void OClipSlider::SetValue(int position) {
    value = std::clamp(position, 0, kPositions - 1);
    SetFrame(value, -1);
    // The positions are still pictures, never an animation.
    stopped = true;
}

int OClipSlider::NearestPosition(int px) const {
    // Works in slider-local x: with x 100, stops 0, 20, 40 and px 131, local is 31, and 40 wins (9
    // px off, against 11 for 20).
    const int local = px - static_cast<int>(x);
    int nearest = 0;
    for (int i = 1; i < kPositions; ++i) {
        if (std::abs(local - stops_[i]) < std::abs(local - stops_[nearest])) nearest = i;
    }
    return nearest;
}
