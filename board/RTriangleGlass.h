#pragma once

// The glass of the triangle grid with line removal.

#include "board/RGlass.h"

class RTriangleGlass : public RGlass {
  public:
    RTriangleGlass() = default;

    // Slots, in order (only those replaced).
    ~RTriangleGlass() override = default;
    int FindRemovable() override;
    void MarkRemovable() override;
    void RemoveMarked() override;
    bool CollapseStep() override;
    bool LoadSprites() override;

    int GridIndex() const override { return kTriangle; }
    GridPoint CellPixel(int c, int r) const override;
};
