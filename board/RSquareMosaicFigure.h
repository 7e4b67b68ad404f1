#pragma once

// A figure of the placement kinds on the square grid: it glides over filled
// cells and is limited only by the edges of the glass.

#include "board/RSquareFigure.h"

class RSquareMosaicFigure : public RSquareFigure {
  public:
    RSquareMosaicFigure() = default;

    // Slots, in order (only those replaced).
    ~RSquareMosaicFigure() override = default;
    RFigure* NewNode() const override { return new RSquareMosaicFigure; }
    bool CanMoveDown() const override;
    bool CanMoveLeft() const override;
    bool CanMoveRight() const override;
    bool CanMoveUp() const override;
};
