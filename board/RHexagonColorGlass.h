#pragma once

// The glass of the hexagon grid that removes groups of three or more blocks of
// one colour sharing sides.

#include "board/RHexagonGlass.h"

class RHexagonColorGlass : public RHexagonGlass {
  public:
    RHexagonColorGlass() = default;

    // Slots, in order (only those replaced).
    ~RHexagonColorGlass() override = default;
    int FindRemovable() override;
    void MarkRemovable() override;
    void RemoveMarked() override;
    bool CollapseStep() override;

    int group_count = 0;
};
