#pragma once

// The glass of the hexagon grid with line removal.

#include "board/RGlass.h"

class RHexagonGlass : public RGlass {
  public:
    RHexagonGlass() = default;

    // Slots, in order (only those replaced).
    ~RHexagonGlass() override = default;
    int FindRemovable() override;
    void MarkRemovable() override;
    void RemoveMarked() override;
    bool CollapseStep() override;
    bool LoadSprites() override;

    int GridIndex() const override { return kHexagon; }
    GridPoint CellPixel(int c, int r) const override;

    int column_step = 30;
};
