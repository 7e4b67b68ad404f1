#pragma once

#include "board/RController.h"

class RFigure;

// Steers the falling figure: drop, left, right, down and turn.
class RQuadroController : public RController {
  public:
    void Apply() override;

  protected:
    // One action each; all do nothing without a current figure.
    void Drop();
    void StepLeft();
    void StepRight();
    void StepDown();
    void Turn();
};
