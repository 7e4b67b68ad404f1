#pragma once

// The glass of the square grid with line removal.

#include "board/RGlass.h"

class RSquareGlass : public RGlass {
  public:
    RSquareGlass() = default;

    // Slots, in order (only those replaced).
    ~RSquareGlass() override = default;
    int FindRemovable() override;
    void MarkRemovable() override;
    void RemoveMarked() override;
    bool CollapseStep() override;
    bool LoadSprites() override;

    int GridIndex() const override { return kSquare; }
    GridPoint CellPixel(int c, int r) const override;
};
