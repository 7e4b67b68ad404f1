#pragma once

// Scaling a fixed-size client image onto a larger display: the biggest
// area of the client's aspect that fits, centred, with bars around it; and
// pointer positions mapped back from the display into the client.

#include "platform/Platform.h"

namespace platform {

// Where a client_width by client_height image lands in the window.
Rect LetterboxArea(int window_width, int window_height, int client_width, int client_height);

// The client pixel under window position (x, y); positions on the bars lie
// outside the client (negative, or at least the client size).
Point WindowToClient(const Rect& area, int client_width, int client_height, int x, int y);

}  // namespace platform
