#pragma once

// A push button: child 0 is its normal look, child 1 pressed, child 2 under
// the pointer. The screen recognises the click from the pressed flag.

#include "gfx/OClipControl.h"

class OClipButton : public OClipControl {
  public:
    explicit OClipButton(DibSection* atlas = nullptr) : OClipControl(atlas) {}

    bool OnMouseMove(int px, int py, bool button_down) override;
    bool OnButtonDown(int px, int py) override;
    bool OnButtonUp(int px, int py) override;
    int OnKeyDown(int key, uint32_t modifiers) override;
    void SetFocus(bool on) override;

    bool highlighted = false;

  protected:
    // Hidden buttons and fields take no input.
    bool Hit(int px, int py) const { return visible && IsInside(px, py); }
};
