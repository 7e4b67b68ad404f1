#pragma once

#include "game/RBaseQuadro.h"

// The falling kinds on the hexagon grid.
class RHexagonQuadro : public RBaseQuadro {
  public:
    explicit RHexagonQuadro(RQuadroEngine* owner);
    RFigure* MakeFigure() override;
    bool BringIntoPlay() override;
    void ShowAsNext(RFigure* figure) override;
};
