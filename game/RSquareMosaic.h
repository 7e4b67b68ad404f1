#pragma once

#include "game/RSquareQuadro.h"

// The placement kinds on the square grid: figures come turned at
// random, and the game is over when the new one fits nowhere.
class RSquareMosaic : public RSquareQuadro {
  public:
    explicit RSquareMosaic(RQuadroEngine* owner) : RSquareQuadro(owner) {}
    RFigure* MakeFigure() override;
    bool BringIntoPlay() override;
};
