#pragma once

// The glass of the square grid that removes groups of three or more blocks of
// one colour sharing sides.

#include "board/RSquareGlass.h"

class RSquareColorGlass : public RSquareGlass {
  public:
    RSquareColorGlass() = default;

    // Slots, in order (only those replaced).
    ~RSquareColorGlass() override = default;
    int FindRemovable() override;
    void MarkRemovable() override;
    void RemoveMarked() override;
    bool CollapseStep() override;

    int group_count = 0;
};
