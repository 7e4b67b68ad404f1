#pragma once

// Rasterises a window region: which pixels of a width by height area lie
// inside a polygon filled by the winding rule (a pixel counts when its centre
// does).

#include <cstdint>
#include <vector>

#include "platform/Platform.h"

namespace platform {

// width * height bytes, rows top-down, 1 inside and 0 outside. An empty
// polygon covers the whole area.
std::vector<uint8_t> PolygonMask(const std::vector<Point>& polygon, int width, int height);

}  // namespace platform
