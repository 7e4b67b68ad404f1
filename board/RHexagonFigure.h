#pragma once

// A figure element of the hexagon grid: six child slots, clockwise from up.

#include "board/RFigure.h"

class RHexagonFigure : public RGridFigure<RHexagonFigure, 6> {
  public:
    static constexpr int kDirections = kSlotCount;

    RHexagonFigure() = default;

    // Slots, in order (RFigure walks the tree for the others).
    void RandomizeColor() override;
    RFigure* NewNode() const override { return new RHexagonFigure; }
    void SetPosition(int col, int row) override;
    void Layout() override;
    void UpdateCell() override;
    void MoveLeft() override;
    void MoveRight() override;

    // Draws directions until an empty slot comes up and makes the child there.
    RHexagonFigure* AddRandomChild();

  protected:
    bool CellPassesDown() const override;
    bool CellPassesLeft() const override;
    bool CellPassesRight() const override;
    int RowPitch() const override;
    void LinkLoadedCycle() override;
    // Whether a sideways target cell (c, r) lets the element pass.
    bool SideTargetPasses(int c, int r) const;
};
