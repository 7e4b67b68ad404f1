/*
 * Copies part of the client image into the window's pixel rows, enlarged by nearest neighbour. It
 * uses the Letterbox mappings, so exactly the window pixels named by ClientToWindow get written,
 * and it returns that rectangle clipped to the area and window, or an empty one. The source column
 * for each window column is looked up once per call. A window row that shows the same client row
 * as the row above is copied from it.
 */
#include "platform/NearestScale.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Letterbox.h"

namespace platform {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

uint32_t* Row(const PixelRows& pixels, int row) {
    // pitch is in bytes; widening to ptrdiff_t before multiplying keeps large offsets from
    // overflowing int.
    return reinterpret_cast<uint32_t*>(pixels.bits + static_cast<ptrdiff_t>(row) * pixels.pitch);
}

}  // namespace

Rect ScaleNearest(const PixelRows& client, const Rect& part, const Rect& area,
                  const PixelRows& window) {
    const Rect source = Intersect(part, {0, 0, client.width, client.height});
    if (source.Empty()) return {};
    const Rect target = Intersect(ClientToWindow(area, client.width, client.height, source),
                                  Intersect(area, {0, 0, window.width, window.height}));
    if (target.Empty()) return {};
    const size_t row_bytes = static_cast<size_t>(target.Width()) * sizeof(uint32_t);
    // When the area matches the client size, each row is a straight copy offset by the area's
    // position.
    const bool unscaled = area.Width() == client.width && area.Height() == client.height;
    std::vector<int> columns;
    if (!unscaled) {
        columns.resize(target.Width());
        for (int x = target.left; x < target.right; ++x)
            columns[x - target.left] = WindowToClient(area, client.width, client.height, x, 0).x;
    }
    // -1 matches no client row, so the first target row is always drawn from the client before any
    // later row copies from the one above.
    int previous_source_row = -1;
    for (int y = target.top; y < target.bottom; ++y) {
        const int source_row = WindowToClient(area, client.width, client.height, 0, y).y;
        uint32_t* out = Row(window, y) + target.left;
        if (source_row == previous_source_row) {
            // The row above showed the same client row.
            std::memcpy(out, Row(window, y - 1) + target.left, row_bytes);
            continue;
        }
        previous_source_row = source_row;
        const uint32_t* in = Row(client, source_row);
        if (unscaled) {
            std::memcpy(out, in + (target.left - area.left), row_bytes);
            continue;
        }
        for (size_t i = 0; i < columns.size(); ++i)
            out[i] = in[columns[i]];
    }
    return target;
}

}  // namespace platform
