#pragma once

#include "game/RQuadroEngine.h"

// The game controller of the placement kinds: a new figure glides into view
// and waits; the player's click (or the demo player) sends it gliding to its
// place, where it is fixed.
class RMosaicEngine : public RQuadroEngine {
  public:
    using RQuadroEngine::RQuadroEngine;
    ~RMosaicEngine() override = default;
    void OnEnter() override;
    void OnFall() override {}
    void OnGuidedMove() override;
};
