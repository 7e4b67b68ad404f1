#pragma once

#include "game/RBaseQuadro.h"

// The falling kinds on the triangle grid.
class RTriangleQuadro : public RBaseQuadro {
  public:
    explicit RTriangleQuadro(RQuadroEngine* owner);
    RFigure* MakeFigure() override;
    bool BringIntoPlay() override;
    void ShowAsNext(RFigure* figure) override;
};
