#pragma once

// A figure element of the triangle grid: a lattice vertex and a rotation 0..5
// (the triangle V, V + d(q), V + d(q + 1)), with three children across its
// edges.

#include "board/RFigure.h"

class RTriangleFigure : public RFigure {
  public:
    static constexpr int kEdges = 3;
    static constexpr int kRotations = 6;

    RTriangleFigure() = default;

    // Slots, in order.
    void SetFlags(int v) override;
    ~RTriangleFigure() override;
    void SetColor(int colour) override;
    void RandomizeColor() override;
    RFigure* Clone() const override;
    RFigure* NewNode() const override { return new RTriangleFigure; }
    void AttachToGlass(RGlass* target) override;
    void ReleaseSprites() override;
    void CreateSprites(const OClip* set) override;
    void RotateCcw() override;
    void RotateCw() override;
    void SetPosition(int a, int b) override;
    void SetCell(int col, int row) override;
    void Layout() override;
    void UpdateCell() override;
    void Stamp() override;
    bool CanMoveDown() const override;
    void MoveDown() override;
    bool CanMoveLeft() const override;
    void MoveLeft() override;
    bool CanMoveRight() const override;
    void MoveRight() override;
    bool CanMoveUp() const override { return false; }
    void MoveUp() override;
    int Collide(const RFigure* root) const override;
    void Save(OConfig& tree, const std::string& prefix) const override;
    bool Load(OConfig& tree, const std::string& prefix) override;

    int CountNodes() const override;
    RTriangleFigure* AddChild(int slot);

    RTriangleFigure* children[kEdges] = {};
    int rotation = 0;

  protected:
    // Turns the child slots left once: (c0, c1, c2) := (c1, c2, c0).
    void TurnChildSlotsLeft();
    bool CellPassesDown() const;
    bool CellPassesLeft() const;
    bool CellPassesRight() const;
};
