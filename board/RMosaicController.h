#pragma once

#include "board/RQuadroController.h"

class RFigure;

// The placement kinds: a half-transparent marker follows the pointer over
// the board, a click sends the figure gliding there, and the keys move it
// freely over the board.
class RMosaicController : public RQuadroController {
  public:
    ~RMosaicController() override;
    void PointerMoved(int x, int y) override;
    void PointerClicked() override;
    void Tick(int elapsed_ms) override;
    void Apply() override;

    // The part of the window the board covers; the marker lives only there.
    static constexpr int kBoardLeft = 179;
    static constexpr int kBoardRight = 466;
    static constexpr int kBoardTop = 20;
    static constexpr int kBoardBottom = 579;

    int last_x = -1;
    int last_y = -1;
    int pointer_x = -1;
    int pointer_y = -1;

  private:
    void PutDown();
    void MoveUp();
    void RemoveMarker();
    void EnsureMarker();
    // Moves the marker to the cell whose placement lies closest to the pointer.
    void FollowPointer();
};
