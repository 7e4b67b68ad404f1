#pragma once

// A figure of the placement kinds on the triangle grid: it glides over filled
// cells and is limited only by the edges of the glass.

#include "board/RTriangleFigure.h"

class RTriangleMosaicFigure : public RTriangleFigure {
  public:
    RTriangleMosaicFigure() = default;

    // Slots, in order (only those replaced).
    ~RTriangleMosaicFigure() override = default;
    RFigure* NewNode() const override { return new RTriangleMosaicFigure; }
    bool CanMoveDown() const override;
    bool CanMoveLeft() const override;
    void MoveLeft() override;
    bool CanMoveRight() const override;
    void MoveRight() override;
    bool CanMoveUp() const override;
};
