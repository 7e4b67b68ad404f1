#include "board/RSquareFigure.h"

#include <cstdio>

#include "board/GridGeometry.h"
#include "board/RGlass.h"
#include "config/OConfig.h"

namespace {

const GridLayout& Square() {
    return LayoutOfGrid(kSquare);
}

}  // namespace

void RSquareFigure::SetFlags(int v) {
    RFigure::SetFlags(v);
    for (RSquareFigure* child : children) {
        if (child != nullptr) child->SetFlags(v);
    }
}

RSquareFigure::~RSquareFigure() {
    for (RSquareFigure* child : children) {
        delete child;
    }
}

void RSquareFigure::SetColor(int colour) {
    RFigure::SetColor(colour);
    for (RSquareFigure* child : children) {
        if (child != nullptr) child->SetColor(colour);
    }
}

void RSquareFigure::RandomizeColor() {
    RFigure::RandomizeColor();
    for (RSquareFigure* child : children) {
        if (child != nullptr) child->RandomizeColor();
    }
}

RFigure* RSquareFigure::Clone() const {
    auto* copy = static_cast<RSquareFigure*>(RFigure::Clone());
    for (int i = 0; i < kDirections; ++i) {
        if (children[i] != nullptr) {
            copy->children[i] = static_cast<RSquareFigure*>(children[i]->Clone());
            copy->children[i]->parent = copy;
        }
    }
    return copy;
}

void RSquareFigure::AttachToGlass(RGlass* target) {
    RFigure::AttachToGlass(target);
    for (RSquareFigure* child : children) {
        if (child != nullptr) child->AttachToGlass(target);
    }
}

void RSquareFigure::ReleaseSprites() {
    RFigure::ReleaseSprites();
    for (RSquareFigure* child : children) {
        if (child != nullptr) child->ReleaseSprites();
    }
}

void RSquareFigure::CreateSprites(const OClip* set) {
    if (IsHollowRoot()) {
        RFigure::ReleaseSprites();
    } else {
        RFigure::CreateSprites(set);
    }
    for (RSquareFigure* child : children) {
        if (child != nullptr) child->CreateSprites(set);
    }
}

void RSquareFigure::RotateCcw() {
    RSquareFigure* const first = children[0];
    for (int i = 0; i + 1 < kDirections; ++i) {
        children[i] = children[i + 1];
    }
    children[kDirections - 1] = first;
    for (RSquareFigure* child : children) {
        if (child != nullptr) child->RotateCcw();
    }
}

void RSquareFigure::RotateCw() {
    RSquareFigure* const last = children[kDirections - 1];
    for (int i = kDirections - 1; i > 0; --i) {
        children[i] = children[i - 1];
    }
    children[0] = last;
    for (RSquareFigure* child : children) {
        if (child != nullptr) child->RotateCw();
    }
}

void RSquareFigure::SetPosition(int c, int r) {
    x = OriginX() + c * Square().cell_width;
    y = OriginY() + r * Square().cell_height;
}

void RSquareFigure::SetCell(int c, int r) {
    SetPosition(c, r);
}

void RSquareFigure::Layout() {
    const int scale = Scale();
    PlaceSprites(x, y, color, kShadowChild);
    for (int i = 0; i < kDirections; ++i) {
        RSquareFigure* child = children[i];
        if (child == nullptr) continue;
        const GridPoint offset = SquareDirection(i);
        child->x = x + offset.x / scale;
        child->y = y + offset.y / scale;
        child->Layout();
    }
    UpdateCell();
    StartPixelBox(x, y, Square().image_width, Square().image_height);
    for (const RSquareFigure* child : children) {
        if (child != nullptr) WidenPixelBox(*child);
    }
}

void RSquareFigure::UpdateCell() {
    const GridCell cell =
        SquareElementCell(x, y, OriginX(), OriginY(), Square().cell_width, Square().cell_height);
    col = cell.col;
    row = cell.row;
    SetSpritesVisible(row >= kFirstVisibleRow);
    StartCellBox();
    for (const RSquareFigure* child : children) {
        if (child != nullptr) WidenCellBox(*child);
    }
}

void RSquareFigure::Stamp() {
    if (glass != nullptr && !IsHollowRoot() && glass->Inside(col, row)) {
        glass->SetCellByte(col, row, static_cast<uint8_t>(color & 0xff));
    }
    for (RSquareFigure* child : children) {
        if (child != nullptr) child->Stamp();
    }
}

bool RSquareFigure::CellPassesDown() const {
    return IsHollowRoot() || (row < GlassHeight() - 1 && IsFree(col, row + 1));
}

bool RSquareFigure::CellPassesLeft() const {
    return IsHollowRoot() || (col >= 1 && IsFree(col - 1, row));
}

bool RSquareFigure::CellPassesRight() const {
    return IsHollowRoot() || (col < GlassWidth() - 1 && IsFree(col + 1, row));
}

bool RSquareFigure::CanMoveDown() const {
    if (!CellPassesDown()) return false;
    for (const RSquareFigure* child : children) {
        if (child != nullptr && !child->CanMoveDown()) return false;
    }
    return true;
}

bool RSquareFigure::CanMoveLeft() const {
    if (!CellPassesLeft()) return false;
    for (const RSquareFigure* child : children) {
        if (child != nullptr && !child->CanMoveLeft()) return false;
    }
    return true;
}

bool RSquareFigure::CanMoveRight() const {
    if (!CellPassesRight()) return false;
    for (const RSquareFigure* child : children) {
        if (child != nullptr && !child->CanMoveRight()) return false;
    }
    return true;
}

void RSquareFigure::MoveDown() {
    y += Square().cell_height;
}

void RSquareFigure::MoveLeft() {
    x -= Square().cell_width;
}

void RSquareFigure::MoveRight() {
    x += Square().cell_width;
}

void RSquareFigure::MoveUp() {
    y -= Square().cell_height;
}

int RSquareFigure::Collide(const RFigure* root) const {
    int mask = 0;
    if (glass == nullptr || !glass->IsFree(col, row)) {
        mask |= SideOf(root);
    }
    for (const RSquareFigure* child : children) {
        if (child != nullptr) mask |= child->Collide(root);
    }
    return mask;
}

void RSquareFigure::Save(OConfig& tree, const std::string& prefix) const {
    char key[32];
    for (int i = 0; i < kDirections; ++i) {
        std::snprintf(key, sizeof key, ".ch%d", i);
        if (children[i] != nullptr) {
            children[i]->Save(tree, prefix + key);
        }
        tree.SetInt(prefix + key + "_present", children[i] != nullptr ? 1 : 0);
    }
    RFigure::Save(tree, prefix);
}

bool RSquareFigure::Load(OConfig& tree, const std::string& prefix) {
    char key[32];
    for (int i = 0; i < kDirections; ++i) {
        if (children[i] != nullptr) {
            children[i]->ReleaseSprites();
            delete children[i];
            children[i] = nullptr;
        }
        std::snprintf(key, sizeof key, ".ch%d", i);
        if (MayLoadChildren(prefix) && tree.GetInt(prefix + key + "_present", 0) != 0) {
            children[i] = static_cast<RSquareFigure*>(NewNode());
            Adopt(children[i]);
            children[i]->Load(tree, prefix + key);
        }
    }
    RFigure::Load(tree, prefix);
    if (parent == nullptr && HasFlag(FIGURE_COLOR_CYCLE) && children[0] != nullptr &&
        children[2] != nullptr) {
        LinkColorCycle(children[0], children[2], this);
    }
    return true;
}

int RSquareFigure::CountNodes() const {
    int count = 1;
    for (const RSquareFigure* child : children) {
        if (child != nullptr) count += child->CountNodes();
    }
    return count;
}

RSquareFigure* RSquareFigure::AddChild(int direction) {
    RSquareFigure*& slot = children[direction];
    if (slot == nullptr) {
        slot = static_cast<RSquareFigure*>(NewNode());
        Adopt(slot);
    }
    return slot;
}
