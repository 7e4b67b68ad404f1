#pragma once

// The base of the clips a screen routes input to: buttons, check boxes and
// edit fields. The screen reads `pressed` to recognise a click and `focused`
// to route keys and characters; each control picks its look by selecting one
// of its child clips.

#include <cstdint>

#include "gfx/OClip.h"

class OClipControl : public OClip {
  public:
    explicit OClipControl(DibSection* atlas = nullptr) : OClip(atlas) {}

    // Slots after the clip's own, in order. Coordinates are the screen's.
    virtual bool OnMouseMove(int /*x*/, int /*y*/, bool /*button_down*/) { return false; }
    virtual bool OnButtonDown(int /*x*/, int /*y*/) { return false; }
    virtual bool OnButtonUp(int /*x*/, int /*y*/) { return false; }
    virtual int OnKeyDown(int /*key*/, uint32_t /*modifiers*/) { return 0; }
    virtual void OnCharacter(int /*ch*/, uint32_t /*modifiers*/) {}
    virtual void SetFocus(bool /*on*/) {}

    // Whether the point lies on the control, edges included; with precise_hit
    // a pixel of the current frame's colour key does not count.
    bool IsInside(int px, int py) const;

    bool pressed = false;
    bool focused = false;
    bool reserved = false;  // always false
    bool precise_hit = false;

  protected:
    // Shows child `child` unless it is already the current one.
    void ShowChild(int child);
};
