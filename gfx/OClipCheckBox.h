#pragma once

// A check box. With fewer than six child looks: 0 unchecked, 1 checked. With
// six: also 2/3 unchecked/checked while pressed and 4/5 under the pointer.

#include "gfx/OClipControl.h"

class OClipCheckBox : public OClipControl {
  public:
    explicit OClipCheckBox(DibSection* atlas = nullptr);

    bool OnMouseMove(int px, int py, bool button_down) override;
    bool OnButtonDown(int px, int py) override;
    bool OnButtonUp(int px, int py) override;
    int OnKeyDown(int key, uint32_t modifiers) override;

    void SetChecked(bool on);

    bool checked = false;

  private:
    bool HasSixLooks() const { return children.size() >= 6; }
    void ShowState();
    void ShowPressedState();

    OBitmap extra_layer_;  // an empty layer drawn after the look
};
