#pragma once

// A figure of the placement kinds on the hexagon grid: it glides over filled
// cells and is limited only by the edges of the glass.

#include "board/RHexagonFigure.h"

class RHexagonMosaicFigure : public RHexagonFigure {
  public:
    RHexagonMosaicFigure() = default;

    // Slots, in order (only those replaced).
    ~RHexagonMosaicFigure() override = default;
    RFigure* NewNode() const override { return new RHexagonMosaicFigure; }
    bool CanMoveDown() const override;
    bool CanMoveLeft() const override;
    void MoveLeft() override;
    bool CanMoveRight() const override;
    void MoveRight() override;
    bool CanMoveUp() const override;
};
