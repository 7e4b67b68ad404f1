#pragma once

// A figure is a tree of elements; every element is one node and the root is
// the figure itself. Each node holds its children by grid direction. RFigure
// walks the tree over the child slots; the grid classes add their geometry.

#include <cstdint>
#include <string>

#include "board/GridGeometry.h"

class OClip;
class OConfig;
class OEngine;
class RGlass;

enum FigureFlag : int {
    FIGURE_NO_ROTATE = 1,    // turning is refused
    FIGURE_HOLLOW_ROOT = 2,  // the root is a pivot without a block
    FIGURE_COLOR_CYCLE = 4,  // turning cycles the colours instead
    FIGURE_PREVIEW = 8,      // drawn half size as the next figure
};

// Sort keys of the figure clips in the scene (larger is drawn first).
constexpr double kFigureDepth = 2.0;
constexpr double kShadowDepth = 2.5;
constexpr double kPreviewFigureDepth = -10.0;
constexpr double kPreviewShadowDepth = -9.5;
constexpr int kHalfTransparent = 128;

// Bits of the mask that Collide returns: which side of the root is blocked.
enum CollideSide : int {
    kCollideLeft = 1,
    kCollideRight = 2,
    kCollideCentre = 3,
};

class RFigure {
  public:
    RFigure() = default;
    RFigure(const RFigure&) = delete;
    RFigure& operator=(const RFigure&) = delete;

    // Slots, in order. Where a slot walks the tree, RFigure does the walk over
    // the child slots a grid class exposes; the grid classes add geometry.
    virtual void SetFlags(int v);  // v >= 0 sets bits, v < 0 masks them
    virtual ~RFigure();
    virtual void SetColor(int colour);
    virtual void RandomizeColor();
    virtual RFigure* Clone() const;
    virtual RFigure* NewNode() const { return nullptr; }
    virtual void AttachToGlass(RGlass* target);
    virtual void ReleaseSprites();
    virtual void CreateSprites(const OClip* set);
    virtual void RotateCcw();
    virtual void RotateCw();
    virtual void SetPosition(int /*a*/, int /*b*/) {}
    virtual void SetCell(int col, int row);
    virtual void Layout() {}
    virtual void UpdateCell() {}
    virtual void Stamp();
    virtual bool Fits();
    virtual bool CanMoveDown() const;
    virtual void MoveDown();
    virtual bool CanMoveLeft() const;
    virtual void MoveLeft() {}
    virtual bool CanMoveRight() const;
    virtual void MoveRight() {}
    virtual bool CanMoveUp() const { return false; }
    virtual void MoveUp();
    virtual bool TryRotateCcw();
    virtual bool TryRotateCw();
    virtual int Collide(const RFigure* root) const;
    virtual void Save(OConfig& tree, const std::string& prefix) const;
    virtual bool Load(OConfig& tree, const std::string& prefix);

    // The child slots of this node's grid, in direction order; a slot is null
    // when no child hangs there. The walks run through them on every layout
    // and move test, so they are plain reads.
    static constexpr int kMaxChildSlots = 6;
    int ChildSlots() const { return child_slot_count; }
    RFigure* ChildAt(int slot) const { return child_slot[slot]; }

    bool HasFlag(int flag) const { return (flags & static_cast<unsigned>(flag)) != 0; }
    // 2 for a preview figure, else 1: every pixel offset is divided by it.
    int Scale() const { return HasFlag(FIGURE_PREVIEW) ? 2 : 1; }
    // Elements in this subtree (a hollow root counts).
    int CountNodes() const;
    // Children hanging directly from this node.
    int CountChildren() const;
    // The root pivot of a hollow figure: no block, no clip, never stamped.
    bool IsHollowRoot() const { return parent == nullptr && HasFlag(FIGURE_HOLLOW_ROOT); }

    int x = 0;
    int y = 0;
    int col = 0;
    int row = 0;
    int min_row = 0;
    int max_row = 0;
    int min_col = 0;
    int max_col = 0;
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    unsigned flags = 0;
    int color = 0;
    OEngine* scene = nullptr;
    RGlass* glass = nullptr;
    OClip* sprite = nullptr;
    OClip* shadow = nullptr;
    RFigure* cycle_next = nullptr;
    // The node this one hangs from; null for the root.
    RFigure* parent = nullptr;

  protected:
    void SetChildAt(int slot, RFigure* child) { child_slot[slot] = child; }
    // The grid's hooks into the shared walks.
    // Whether this node lets the figure take one step; the walks ask every node.
    virtual bool CellPassesDown() const { return false; }
    virtual bool CellPassesLeft() const { return false; }
    virtual bool CellPassesRight() const { return false; }
    // Row pitch of the grid: one step down or up.
    virtual int RowPitch() const { return 0; }
    // Whether this node is a pivot without a block (no clip, never stamped).
    virtual bool IsPivotOnly() const { return false; }
    // Mask bit of an element blocked at its cell, seen from the root.
    virtual int SideOf(const RFigure* root) const;
    // One node's share of Clone, Save and Load.
    virtual void CopyNodeTo(RFigure* copy) const;
    virtual void SaveNode(OConfig& tree, const std::string& prefix) const;
    virtual void LoadNode(OConfig& tree, const std::string& prefix);
    // Rebuilds the colour cycle of a loaded stick from its child slots.
    virtual void LinkLoadedCycle() {}

    // One node's share of RandomizeColor: a colour 1..6.
    void DrawNodeColor();
    // One node's clips.
    void AttachNode(RGlass* target);
    void ReleaseNodeSprites();
    void CreateNodeSprites(const OClip* set);
    // Places both clips with the image's top-left corner at (image_x, image_y)
    // and shows `child` (shadow: `shadow_child`).
    void PlaceSprites(int image_x, int image_y, int child, int shadow_child) const;
    void SetSpritesVisible(bool visible) const;
    // Square and hexagon layout: sprites at the node's pixel, children at the
    // grid's direction offsets.
    void LayoutByDirections(GridPoint (*direction)(int), int image_width, int image_height);
    // Takes `cell` as this node's cell, shows the clips on visible rows and
    // grows the cell box by the children's.
    void TakeCell(const GridCell& cell);
    // The pixel box starts at this node's image and grows by the children's.
    void TakePixelBox(int image_x, int image_y, int image_width, int image_height);
    // Each child's slot moves one direction counter-clockwise (or clockwise).
    void TurnChildSlots(bool counter_clockwise);
    // Makes a node of this figure's class in `slot` unless one hangs there.
    RFigure* AddChildAt(int slot);
    // Whether the glass holds nothing at (c, r) and the cell lies inside it.
    bool IsFree(int c, int r) const;
    int GlassWidth() const;
    int GlassHeight() const;
    // The glass origin (0, 0 while no glass is attached).
    int OriginX() const;
    int OriginY() const;
    // Placement figures: whether the cell box may step without leaving the
    // visible board.
    bool BoxAboveFloor() const;
    bool BoxBelowTop() const;
    // Placement figures: the vertical half step (of `half_row` pixels) that
    // keeps the figure level while it moves sideways, preferring up or down.
    int LevelingStep(bool prefer_up, int half_row) const;
    // Adopts `child` as hanging from this node.
    void Adopt(RFigure* child);
    // Makes a clip from `set` for the scene; stopped, with its sort key.
    OClip* MakeClip(const OClip* set, double depth) const;
    void DropClip(OClip*& clip) const;
    // Whether a node saved under `prefix` may load children: a saved tree
    // deeper than any shape is cut off rather than followed.
    static bool MayLoadChildren(const std::string& prefix);
    // The colour step of a stick: every element takes its successor's colour.
    void CycleColours();
    int CycleLength() const;
    // The turn test shared by both directions: turn a clone, kick it along
    // the wall, and adopt its place on success.
    bool TryTurn(bool counter_clockwise);

    // Owned children by slot; the grid class sets how many slots it has.
    int child_slot_count = 0;
    RFigure* child_slot[kMaxChildSlots] = {};

  private:
    void SaveChildren(OConfig& tree, const std::string& prefix) const;
    void LoadChildren(OConfig& tree, const std::string& prefix);
    // Whether every child of this node passes `test`.
    bool ChildrenPass(bool (RFigure::*test)() const) const;
};

// The children of a grid node read as nodes of that grid, by slot.
template <class Node, int kSlots>
class RChildSlots {
  public:
    explicit RChildSlots(RFigure* const* slots) : slots_(slots) {}

    Node* operator[](int slot) const { return static_cast<Node*>(slots_[slot]); }

    class Iterator {
      public:
        explicit Iterator(RFigure* const* at) : at_(at) {}
        Node* operator*() const { return static_cast<Node*>(*at_); }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

      private:
        RFigure* const* at_;
    };
    Iterator begin() const { return Iterator(slots_); }
    Iterator end() const { return Iterator(slots_ + kSlots); }

  private:
    RFigure* const* slots_;
};

// The child slots of one grid's nodes: `Node` is the grid class, `kSlots` its
// number of directions. Children are nodes of the same grid.
template <class Node, int kSlots>
class RGridFigure : public RFigure {
    static_assert(kSlots <= kMaxChildSlots);

  public:
    static constexpr int kSlotCount = kSlots;

    RGridFigure() { child_slot_count = kSlots; }

    // Makes a node of this figure's class in `slot` (replacing none).
    Node* AddChild(int slot) { return static_cast<Node*>(AddChildAt(slot)); }

    const RChildSlots<Node, kSlots> children{child_slot};
};

// cycle_next of each listed element is the next one; the last closes the ring.
void LinkColorCycle(RFigure* first, RFigure* second, RFigure* third);
