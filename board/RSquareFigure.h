#pragma once

// A figure element of the square grid: four child slots, up, right, down, left.

#include "board/RFigure.h"

class RSquareFigure : public RFigure {
  public:
    static constexpr int kDirections = 4;

    RSquareFigure() = default;

    // Slots, in order (RFigure walks the tree for the others).
    ~RSquareFigure() override;
    RFigure* NewNode() const override { return new RSquareFigure; }
    void SetPosition(int col, int row) override;
    void Layout() override;
    void UpdateCell() override;
    void MoveLeft() override;
    void MoveRight() override;

    int ChildSlots() const override { return kDirections; }
    RFigure* ChildAt(int slot) const override { return children[slot]; }
    // Makes a node of this figure's class in slot `direction` (replacing none).
    RSquareFigure* AddChild(int direction);

    RSquareFigure* children[kDirections] = {};

  protected:
    void SetChildAt(int slot, RFigure* child) override;
    // A hollow root passes every move test.
    bool CellPassesDown() const override;
    bool CellPassesLeft() const override;
    bool CellPassesRight() const override;
    int RowPitch() const override;
    bool IsPivotOnly() const override { return IsHollowRoot(); }
    void LinkLoadedCycle() override;
};
