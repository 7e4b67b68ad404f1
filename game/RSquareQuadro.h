#pragma once

#include "game/RBaseQuadro.h"

// The falling kinds on the square grid.
class RSquareQuadro : public RBaseQuadro {
  public:
    explicit RSquareQuadro(RQuadroEngine* owner);
    RFigure* MakeFigure() override;
    bool BringIntoPlay() override;
    void ShowAsNext(RFigure* figure) override;
};
