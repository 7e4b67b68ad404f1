/*
 * Keeps dirty rectangles so that no two held ones touch: each added rectangle absorbs every
 * rectangle it touches, and past kMaxRects the set collapses to its bounding box.
 */
#include "platform/DirtyRegion.h"

#include <algorithm>

namespace platform {

namespace {

bool Touch(const Rect& a, const Rect& b) {
    // Comparisons are inclusive, so rectangles sharing only an edge or a corner are joined.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

Rect Union(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

}  // namespace

void DirtyRegion::Add(const Rect& rect) {
    if (rect.Empty()) return;
    Rect joined = rect;
    // A grown rectangle may now touch others: keep joining until none does.
    for (auto it = rects_.begin(); it != rects_.end();) {
        if (Touch(*it, joined)) {
            joined = Union(*it, joined);
            rects_.erase(it);
            // Restarts the scan because erase invalidates the iterator and the grown rectangle may
            // now touch ones already passed.
            it = rects_.begin();
        } else {
            ++it;
        }
    }
    rects_.push_back(joined);
    if (rects_.size() <= kMaxRects) return;
    Rect all = rects_.front();
    for (const Rect& r : rects_)
        all = Union(all, r);
    rects_.assign(1, all);
}

}  // namespace platform
