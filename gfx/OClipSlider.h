#pragma once

// A slider of six positions, value 0..5. Its image holds one frame per
// position (the knob drawn at that stop); a press anywhere on it puts the
// knob on the nearest stop, and while the button stays down the knob follows
// the pointer, even off the control. A release that ends a drag is a hit, so
// the screen sees the slider as clicked and can act on the new value.

#include <array>
#include <span>

#include "gfx/OClipControl.h"

class OClipSlider : public OClipControl {
  public:
    static constexpr int kPositions = 6;

    explicit OClipSlider(DibSection* atlas = nullptr) : OClipControl(atlas) {}

    bool OnMouseMove(int px, int py, bool button_down) override;
    bool OnButtonDown(int px, int py) override;
    bool OnButtonUp(int px, int py) override;

    // Knob centres of the positions, in pixels from the slider's left edge.
    void SetStops(std::span<const int, kPositions> knob_x);
    // Clamped to 0..5; shows the frame of that position.
    void SetValue(int position);
    // The position whose stop lies nearest to screen x `px`; on a tie the lower.
    int NearestPosition(int px) const;

    int value = 0;
    bool dragging = false;

  private:
    bool Hit(int px, int py) const { return visible && IsInside(px, py); }
    void Follow(int px) { SetValue(NearestPosition(px)); }

    std::array<int, kPositions> stops_{};
};
