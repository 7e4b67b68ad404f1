#pragma once

// The parts of the client that changed since the window was last updated:
// a few rectangles, so two small changes far apart do not update all that
// lies between them.

#include <vector>

#include "platform/Platform.h"

namespace platform {

class DirtyRegion {
  public:
    // Past this many rectangles they are merged into one.
    static constexpr size_t kMaxRects = 16;

    // Adds `rect`; one that overlaps or touches a rectangle already held
    // joins it.
    void Add(const Rect& rect);
    void Clear() { rects_.clear(); }
    bool Empty() const { return rects_.empty(); }
    const std::vector<Rect>& Rects() const { return rects_; }

  private:
    std::vector<Rect> rects_;
};

}  // namespace platform
