#pragma once

#include "game/RHexagonQuadro.h"

// The placement kinds on the hexagon grid: figures come turned at
// random, and the game is over when the new one fits nowhere.
class RHexagonMosaic : public RHexagonQuadro {
  public:
    explicit RHexagonMosaic(RQuadroEngine* owner) : RHexagonQuadro(owner) {}
    RFigure* MakeFigure() override;
    bool BringIntoPlay() override;
};
