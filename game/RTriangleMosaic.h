#pragma once

#include "game/RTriangleQuadro.h"

// The placement kinds on the triangle grid: figures come turned at
// random, and the game is over when the new one fits nowhere.
class RTriangleMosaic : public RTriangleQuadro {
  public:
    explicit RTriangleMosaic(RQuadroEngine* owner) : RTriangleQuadro(owner) {}
    RFigure* MakeFigure() override;
    bool BringIntoPlay() override;
};
