#pragma once

// A figure element of the square grid: four child slots, up, right, down, left.

#include "board/RFigure.h"

class RSquareFigure : public RGridFigure<RSquareFigure, 4> {
  public:
    static constexpr int kDirections = kSlotCount;

    RSquareFigure() = default;

    // Slots, in order (RFigure walks the tree for the others).
    RFigure* NewNode() const override { return new RSquareFigure; }
    void SetPosition(int col, int row) override;
    void Layout() override;
    void UpdateCell() override;
    void MoveLeft() override;
    void MoveRight() override;

  protected:
    // A hollow root passes every move test.
    bool CellPassesDown() const override;
    bool CellPassesLeft() const override;
    bool CellPassesRight() const override;
    int RowPitch() const override;
    bool IsPivotOnly() const override { return IsHollowRoot(); }
    void LinkLoadedCycle() override;
};
