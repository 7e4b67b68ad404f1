#pragma once

// A figure element of the triangle grid: a lattice vertex and a rotation 0..5
// (the triangle V, V + d(q), V + d(q + 1)), with three children across its
// edges.

#include "board/RFigure.h"

class RTriangleFigure : public RGridFigure<RTriangleFigure, 3> {
  public:
    static constexpr int kEdges = kSlotCount;
    static constexpr int kRotations = 6;

    RTriangleFigure() = default;

    // Slots, in order (RFigure walks the tree for the others).
    RFigure* NewNode() const override { return new RTriangleFigure; }
    void AttachToGlass(RGlass* target) override;
    void RotateCcw() override;
    void RotateCw() override;
    void SetPosition(int a, int b) override;
    void SetCell(int col, int row) override;
    void Layout() override;
    void UpdateCell() override;
    void MoveLeft() override;
    void MoveRight() override;

    int rotation = 0;

  protected:
    bool CellPassesDown() const override;
    bool CellPassesLeft() const override;
    bool CellPassesRight() const override;
    int RowPitch() const override;
    int SideOf(const RFigure* root) const override;
    void CopyNodeTo(RFigure* copy) const override;
    void SaveNode(OConfig& tree, const std::string& prefix) const override;
    void LoadNode(OConfig& tree, const std::string& prefix) override;
    void LinkLoadedCycle() override;
};
