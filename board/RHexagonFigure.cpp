#include "board/RHexagonFigure.h"

#include <cstdio>
#include <cstdlib>

#include "board/GridGeometry.h"
#include "board/RGlass.h"
#include "config/OConfig.h"

namespace {

const GridLayout& Hexagon() {
    return LayoutOfGrid(kHexagon);
}

}  // namespace

void RHexagonFigure::SetFlags(int v) {
    RFigure::SetFlags(v);
    for (RHexagonFigure* child : children) {
        if (child != nullptr) child->SetFlags(v);
    }
}

RHexagonFigure::~RHexagonFigure() {
    for (RHexagonFigure* child : children) {
        delete child;
    }
}

void RHexagonFigure::SetColor(int colour) {
    RFigure::SetColor(colour);
    for (RHexagonFigure* child : children) {
        if (child != nullptr) child->SetColor(colour);
    }
}

// Neighbouring parent and child never share a colour: each child subtree
// draws again until the child differs from its parent.
void RHexagonFigure::RandomizeColor() {
    RFigure::RandomizeColor();
    for (RHexagonFigure* child : children) {
        if (child == nullptr) continue;
        do {
            child->RandomizeColor();
        } while (child->color == color);
    }
}

RFigure* RHexagonFigure::Clone() const {
    auto* copy = static_cast<RHexagonFigure*>(RFigure::Clone());
    for (int i = 0; i < kDirections; ++i) {
        if (children[i] != nullptr) {
            copy->children[i] = static_cast<RHexagonFigure*>(children[i]->Clone());
            copy->children[i]->parent = copy;
        }
    }
    return copy;
}

void RHexagonFigure::AttachToGlass(RGlass* target) {
    RFigure::AttachToGlass(target);
    for (RHexagonFigure* child : children) {
        if (child != nullptr) child->AttachToGlass(target);
    }
}

void RHexagonFigure::ReleaseSprites() {
    RFigure::ReleaseSprites();
    for (RHexagonFigure* child : children) {
        if (child != nullptr) child->ReleaseSprites();
    }
}

void RHexagonFigure::CreateSprites(const OClip* set) {
    RFigure::CreateSprites(set);
    for (RHexagonFigure* child : children) {
        if (child != nullptr) child->CreateSprites(set);
    }
}

void RHexagonFigure::RotateCcw() {
    RHexagonFigure* const first = children[0];
    for (int i = 0; i + 1 < kDirections; ++i) {
        children[i] = children[i + 1];
    }
    children[kDirections - 1] = first;
    for (RHexagonFigure* child : children) {
        if (child != nullptr) child->RotateCcw();
    }
}

void RHexagonFigure::RotateCw() {
    RHexagonFigure* const last = children[kDirections - 1];
    for (int i = kDirections - 1; i > 0; --i) {
        children[i] = children[i - 1];
    }
    children[0] = last;
    for (RHexagonFigure* child : children) {
        if (child != nullptr) child->RotateCw();
    }
}

void RHexagonFigure::SetPosition(int c, int r) {
    const GridPoint pixel = CellPixel(kHexagon, c, r, OriginX(), OriginY(), Hexagon().cell_width,
                                      Hexagon().cell_height, Hexagon().column_step);
    x = pixel.x;
    y = pixel.y;
}

void RHexagonFigure::SetCell(int c, int r) {
    SetPosition(c, r);
}

void RHexagonFigure::Layout() {
    const int scale = Scale();
    PlaceSprites(x, y, color, kShadowChild);
    for (int i = 0; i < kDirections; ++i) {
        RHexagonFigure* child = children[i];
        if (child == nullptr) continue;
        const GridPoint offset = HexagonDirection(i);
        child->x = x + offset.x / scale;
        child->y = y + offset.y / scale;
        child->Layout();
    }
    UpdateCell();
    StartPixelBox(x, y, Hexagon().image_width, Hexagon().image_height);
    for (const RHexagonFigure* child : children) {
        if (child != nullptr) WidenPixelBox(*child);
    }
}

void RHexagonFigure::UpdateCell() {
    const GridCell cell = HexagonElementCell(x, y, OriginX(), OriginY(), Hexagon().column_step,
                                             Hexagon().cell_height);
    col = cell.col;
    row = cell.row;
    SetSpritesVisible(row >= kFirstVisibleRow);
    StartCellBox();
    for (const RHexagonFigure* child : children) {
        if (child != nullptr) WidenCellBox(*child);
    }
}

void RHexagonFigure::Stamp() {
    if (glass != nullptr && glass->Inside(col, row)) {
        glass->SetCellByte(col, row, static_cast<uint8_t>(color & 0xff));
    }
    for (RHexagonFigure* child : children) {
        if (child != nullptr) child->Stamp();
    }
}

bool RHexagonFigure::SideTargetPasses(int c, int r) const {
    return r < GlassHeight() && (r < 0 || IsFree(c, r));
}

bool RHexagonFigure::CanMoveDown() const {
    if (row >= GlassHeight() - 1 || !IsFree(col, row + 1)) return false;
    for (const RHexagonFigure* child : children) {
        if (child != nullptr && !child->CanMoveDown()) return false;
    }
    return true;
}

bool RHexagonFigure::CanMoveLeft() const {
    if (col <= 0 || !SideTargetPasses(col - 1, row + ((col & 1) == 0))) return false;
    for (const RHexagonFigure* child : children) {
        if (child != nullptr && !child->CanMoveLeft()) return false;
    }
    return true;
}

bool RHexagonFigure::CanMoveRight() const {
    if (col >= GlassWidth() - 1 || !SideTargetPasses(col + 1, row + ((col & 1) == 0))) {
        return false;
    }
    for (const RHexagonFigure* child : children) {
        if (child != nullptr && !child->CanMoveRight()) return false;
    }
    return true;
}

void RHexagonFigure::MoveDown() {
    y += Hexagon().cell_height;
}

// Sideways steps go to the lower neighbour: half a row down.
void RHexagonFigure::MoveLeft() {
    x -= Hexagon().column_step;
    y += Hexagon().cell_height / 2;
}

void RHexagonFigure::MoveRight() {
    x += Hexagon().column_step;
    y += Hexagon().cell_height / 2;
}

void RHexagonFigure::MoveUp() {
    y -= Hexagon().cell_height;
}

int RHexagonFigure::Collide(const RFigure* root) const {
    int mask = 0;
    if (glass == nullptr || !glass->IsFree(col, row)) {
        mask |= SideOf(root);
    }
    for (const RHexagonFigure* child : children) {
        if (child != nullptr) mask |= child->Collide(root);
    }
    return mask;
}

void RHexagonFigure::Save(OConfig& tree, const std::string& prefix) const {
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

bool RHexagonFigure::Load(OConfig& tree, const std::string& prefix) {
    char key[32];
    for (int i = 0; i < kDirections; ++i) {
        if (children[i] != nullptr) {
            children[i]->ReleaseSprites();
            delete children[i];
            children[i] = nullptr;
        }
        std::snprintf(key, sizeof key, ".ch%d", i);
        if (MayLoadChildren(prefix) && tree.GetInt(prefix + key + "_present", 0) != 0) {
            children[i] = static_cast<RHexagonFigure*>(NewNode());
            Adopt(children[i]);
            children[i]->Load(tree, prefix + key);
        }
    }
    RFigure::Load(tree, prefix);
    if (parent == nullptr && HasFlag(FIGURE_COLOR_CYCLE) && children[0] != nullptr &&
        children[3] != nullptr) {
        LinkColorCycle(this, children[0], children[3]);
    }
    return true;
}

int RHexagonFigure::CountChildren() const {
    int count = 0;
    for (const RHexagonFigure* child : children) {
        if (child != nullptr) ++count;
    }
    return count;
}

int RHexagonFigure::CountNodes() const {
    int count = 1;
    for (const RHexagonFigure* child : children) {
        if (child != nullptr) count += child->CountNodes();
    }
    return count;
}

RHexagonFigure* RHexagonFigure::AddChild(int direction) {
    RHexagonFigure*& slot = children[direction];
    if (slot == nullptr) {
        slot = static_cast<RHexagonFigure*>(NewNode());
        Adopt(slot);
    }
    return slot;
}

RHexagonFigure* RHexagonFigure::AddRandomChild() {
    if (CountChildren() == kDirections) {
        return nullptr;
    }
    int direction = rand() % kDirections;
    while (children[direction] != nullptr) {
        direction = rand() % kDirections;
    }
    return AddChild(direction);
}
