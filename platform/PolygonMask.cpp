/*
 * Scan-converts a polygon into a byte mask one row at a time. For each row, CrossingsAt intersects
 * every non-horizontal edge with the line through that row's pixel centres. PolygonMask then walks
 * the sorted crossings, summing edge directions into a winding number, and fills each span between
 * neighbouring crossings where that number is non-zero.
 */
#include "platform/PolygonMask.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

struct Crossing {
    double x;
    int direction;  // +1 for an edge going down, -1 going up
};

// Where the edges cross the horizontal line through y, left to right.
std::vector<Crossing> CrossingsAt(const std::vector<Point>& polygon, double y) {
    std::vector<Crossing> crossings;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        if (a.y == b.y) continue;
        const bool down = a.y < b.y;
        const double top = down ? a.y : b.y;
        const double bottom = down ? b.y : a.y;
        // Half-open in y so a shared vertex counts once.
        if (y < top || y >= bottom) continue;
        const double t = (y - a.y) / static_cast<double>(b.y - a.y);
        crossings.push_back({a.x + t * (b.x - a.x), down ? 1 : -1});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    return crossings;
}

}  // namespace

std::vector<uint8_t> PolygonMask(const std::vector<Point>& polygon, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const size_t area = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (polygon.empty()) return std::vector<uint8_t>(area, 1);
    std::vector<uint8_t> mask(area, 0);
    for (int row = 0; row < height; ++row) {
        // Sampling at row + 0.5 tests the line through the centres of that row's pixels.
        const std::vector<Crossing> crossings = CrossingsAt(polygon, row + 0.5);
        int winding = 0;
        for (size_t k = 0; k + 1 < crossings.size(); ++k) {
            winding += crossings[k].direction;
            if (winding == 0) continue;
            // Pixels whose centre lies in [x0, x1).
            const int first = std::max(0, static_cast<int>(std::ceil(crossings[k].x - 0.5)));
            const int last = std::min(width, static_cast<int>(std::ceil(crossings[k + 1].x - 0.5)));
            for (int col = first; col < last; ++col)
                mask[static_cast<size_t>(row) * width + col] = 1;
        }
    }
    return mask;
}

}  // namespace platform
