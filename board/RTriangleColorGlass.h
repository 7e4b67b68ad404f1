#pragma once

// The glass of the triangle grid that removes groups of three or more blocks of
// one colour sharing sides.

#include "board/RTriangleGlass.h"

class RTriangleColorGlass : public RTriangleGlass {
  public:
    RTriangleColorGlass() = default;

    // Slots, in order (only those replaced).
    ~RTriangleColorGlass() override = default;
    int FindRemovable() override;
    void MarkRemovable() override;
    void RemoveMarked() override;
    bool CollapseStep() override;

    int group_count = 0;
};
