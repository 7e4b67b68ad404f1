#pragma once

// A figure element of the square grid: four child slots, up, right, down, left.

#include "board/RFigure.h"

class RSquareFigure : public RFigure {
  public:
    static constexpr int kDirections = 4;

    RSquareFigure() = default;

    // Slots, in order.
    void SetFlags(int v) override;
    ~RSquareFigure() override;
    void SetColor(int colour) override;
    void RandomizeColor() override;
    RFigure* Clone() const override;
    RFigure* NewNode() const override { return new RSquareFigure; }
    void AttachToGlass(RGlass* target) override;
    void ReleaseSprites() override;
    void CreateSprites(const OClip* set) override;
    void RotateCcw() override;
    void RotateCw() override;
    void SetPosition(int col, int row) override;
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
    // Makes a node of this figure's class in slot `direction` (replacing none).
    RSquareFigure* AddChild(int direction);

    RSquareFigure* children[kDirections] = {};

  protected:
    bool CellPassesDown() const;
    bool CellPassesLeft() const;
    bool CellPassesRight() const;
};
