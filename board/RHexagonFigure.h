#pragma once

// A figure element of the hexagon grid: six child slots, clockwise from up.

#include "board/RFigure.h"

class RHexagonFigure : public RFigure {
  public:
    static constexpr int kDirections = 6;

    RHexagonFigure() = default;

    // Slots, in order.
    void SetFlags(int v) override;
    ~RHexagonFigure() override;
    void SetColor(int colour) override;
    void RandomizeColor() override;
    RFigure* Clone() const override;
    RFigure* NewNode() const override { return new RHexagonFigure; }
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
    RHexagonFigure* AddChild(int direction);
    // Draws directions until an empty slot comes up and makes the child there.
    RHexagonFigure* AddRandomChild();
    int CountChildren() const;

    RHexagonFigure* children[kDirections] = {};

  protected:
    // Whether a sideways target cell (c, r) lets the element pass.
    bool SideTargetPasses(int c, int r) const;
};
