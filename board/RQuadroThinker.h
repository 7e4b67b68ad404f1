#pragma once

#include <memory>

#include "board/RThinker.h"

// The falling kinds' player: drops a probe from every column in every
// orientation and rates the board each leaves.
class RQuadroThinker : public RThinker {
  public:
    ~RQuadroThinker() override;
    void Begin() override;
    bool Next() override;
    void TryPlace() override;
    int Rate() override;
    void Remember() override;
    void PreparePath() override;
    bool Step() override;

    // The board rating alone: deep, even columns without holes score high.
    static int RateBoard(const RGlass& glass);
    // 3.166 per unit of depth, -17.186 per unit of bumpiness and -70.898 per
    // hole, truncated towards zero.
    static int Rating(int depth_sum, int bumpiness, int holes);

    RFigure* probe = nullptr;
    bool going_right = false;
    int turns = 0;
    int best_x = 0;
    int best_y = 0;
    int best_turns = 0;
    int removed = 0;

  private:
    // Orientations worth trying: colour orders of a stick, or turns.
    int OrientationCount() const;
    void ReplaceProbe();
    void DropProbe();
};
