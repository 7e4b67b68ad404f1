#pragma once

// A clip that slides by the velocity its screen moves it with and comes to
// rest exactly on its stop position: the door over the glass, the doors of
// the dialogs and the intro's door halves.

#include "gfx/OClip.h"

class ADoor : public OClip {
  public:
    using OClip::OClip;

    // When the next step of either velocity would pass its stop position,
    // the door is put on the stop and that velocity becomes 0; then the
    // clip's own animation runs.
    void Update(int elapsed_ms) override;

    bool IsMoving() const { return velocity_x != 0 || velocity_y != 0; }

    int stop_x = 0;
    int stop_y = 0;
};
