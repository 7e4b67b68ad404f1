#pragma once

// Showing a fixed-size client image enlarged in a window: by a whole factor
// in a windowed game, or as the biggest area of the client's aspect that fits
// the display, centred with bars around it, in full screen. Pixels are
// repeated (nearest neighbour); pointer positions map back into the client.

#include "platform/Platform.h"

namespace platform {

// Where a client_width by client_height image lands in the window.
Rect LetterboxArea(int window_width, int window_height, int client_width, int client_height);

// The client pixel under window position (x, y); positions on the bars lie
// outside the client (negative, or at least the client size).
Point WindowToClient(const Rect& area, int client_width, int client_height, int x, int y);

// The window pixels that show client rectangle `part`: exactly those that
// WindowToClient maps into it.
Rect ClientToWindow(const Rect& area, int client_width, int client_height, const Rect& part);

// The largest whole factor, 1 to max_factor, by which a client_width by
// client_height window still fits in 80 % of a usable_width by usable_height
// desktop; 1 when even that does not fit.
int FittingScale(int usable_width, int usable_height, int client_width, int client_height,
                 int max_factor);

}  // namespace platform
