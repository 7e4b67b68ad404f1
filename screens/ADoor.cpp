/*
 * Clamps each axis before the clip's own update runs, so a step that would pass its stop lands
 * exactly on it.
 */
#include "screens/ADoor.h"

void ADoor::Update(int elapsed_ms) {
    if ((velocity_x > 0 && x + velocity_x > stop_x) ||
        (velocity_x < 0 && x + velocity_x < stop_x)) {
        x = stop_x;
        velocity_x = 0;
    }
    if ((velocity_y > 0 && y + velocity_y > stop_y) ||
        (velocity_y < 0 && y + velocity_y < stop_y)) {
        y = stop_y;
        velocity_y = 0;
    }
    OClip::Update(elapsed_ms);
}
