#include "board/RTriangleFigure.h"

#include <cstdio>

#include "board/GridGeometry.h"
#include "board/RGlass.h"
#include "config/OConfig.h"
#include "gfx/OClip.h"

namespace {

const GridLayout& Triangle() {
    return LayoutOfGrid(kTriangle);
}

int Wrap(int rotation) {
    return ((rotation % 6) + 6) % 6;
}

// 1 when the cell's column (mod 4) is one of the two given.
int When(int col, int m1, int m2) {
    const int m = col & 3;
    return m == m1 || m == m2 ? 1 : 0;
}

}  // namespace

void RTriangleFigure::SetFlags(int v) {
    RFigure::SetFlags(v);
    for (RTriangleFigure* child : children) {
        if (child != nullptr) child->SetFlags(v);
    }
}

RTriangleFigure::~RTriangleFigure() {
    for (RTriangleFigure* child : children) {
        delete child;
    }
}

void RTriangleFigure::SetColor(int colour) {
    RFigure::SetColor(colour);
    for (RTriangleFigure* child : children) {
        if (child != nullptr) child->SetColor(colour);
    }
}

void RTriangleFigure::RandomizeColor() {
    RFigure::RandomizeColor();
    for (RTriangleFigure* child : children) {
        if (child != nullptr) child->RandomizeColor();
    }
}

RFigure* RTriangleFigure::Clone() const {
    auto* copy = static_cast<RTriangleFigure*>(RFigure::Clone());
    copy->rotation = rotation;
    for (int i = 0; i < kEdges; ++i) {
        if (children[i] != nullptr) {
            copy->children[i] = static_cast<RTriangleFigure*>(children[i]->Clone());
            copy->children[i]->parent = copy;
        }
    }
    return copy;
}

void RTriangleFigure::TurnChildSlotsLeft() {
    RTriangleFigure* const first = children[0];
    children[0] = children[1];
    children[1] = children[2];
    children[2] = first;
}

// The shapes are built with slots relative to rotation 0; attaching turns the
// slots to the root's rotation and hands each child its own.
void RTriangleFigure::AttachToGlass(RGlass* target) {
    RFigure::AttachToGlass(target);
    for (int turn = 0; turn < (rotation + 1) / 2; ++turn) {
        TurnChildSlotsLeft();
    }
    for (int i = 0; i < kEdges; ++i) {
        if (children[i] == nullptr) continue;
        children[i]->rotation = Wrap(rotation + 2 * i + 1);
        children[i]->AttachToGlass(target);
    }
}

void RTriangleFigure::ReleaseSprites() {
    RFigure::ReleaseSprites();
    for (RTriangleFigure* child : children) {
        if (child != nullptr) child->ReleaseSprites();
    }
}

void RTriangleFigure::CreateSprites(const OClip* set) {
    RFigure::CreateSprites(set);
    for (RTriangleFigure* child : children) {
        if (child != nullptr) child->CreateSprites(set);
    }
}

// Children take their places and turns from their parent in Layout, so
// turning the figure turns its root alone.
void RTriangleFigure::RotateCcw() {
    rotation = Wrap(rotation - 1);
}

void RTriangleFigure::RotateCw() {
    rotation = Wrap(rotation + 1);
}

void RTriangleFigure::SetPosition(int a, int b) {
    x = OriginX() + a * kTriangleUnitX;
    y = OriginY() + b * kTriangleUnitY;
}

void RTriangleFigure::SetCell(int c, int r) {
    const GridPoint vertex = TriangleVertexOfCell(c, r, rotation);
    SetPosition(vertex.x, vertex.y);
}

void RTriangleFigure::Layout() {
    const int scale = Scale();
    // Child i lies across edge i: at V + d(q), V + d(q + 1) and V itself.
    const int vertex_step[kEdges] = {rotation, rotation + 1, -1};
    for (int i = 0; i < kEdges; ++i) {
        RTriangleFigure* child = children[i];
        if (child == nullptr) continue;
        const GridPoint step =
            vertex_step[i] < 0 ? GridPoint{0, 0} : TriangleLatticeStep(vertex_step[i]);
        child->x = x + step.x * kTriangleUnitX / scale;
        child->y = y + step.y * kTriangleUnitY / scale;
        child->rotation = Wrap(rotation + 2 * i + 1);
        child->Layout();
    }
    UpdateCell();
    const GridPoint corner = TriangleImageCorner(x, y, rotation, scale);
    const int half = (col & 1) && sprite != nullptr ? sprite->child_count / 2 : 0;
    PlaceSprites(corner.x, corner.y, color + half, kShadowChild + half);
    StartPixelBox(corner.x, corner.y, Triangle().image_width, Triangle().image_height);
    for (const RTriangleFigure* child : children) {
        if (child != nullptr) WidenPixelBox(*child);
    }
}

void RTriangleFigure::UpdateCell() {
    const GridCell cell = TriangleElementCell(x, y, rotation, OriginX(), OriginY());
    col = cell.col;
    row = cell.row;
    SetSpritesVisible(row >= kFirstVisibleRow);
    StartCellBox();
    for (const RTriangleFigure* child : children) {
        if (child != nullptr) WidenCellBox(*child);
    }
}

void RTriangleFigure::Stamp() {
    if (glass != nullptr && glass->Inside(col, row)) {
        glass->SetCellByte(col, row, static_cast<uint8_t>(color & 0xff));
    }
    for (RTriangleFigure* child : children) {
        if (child != nullptr) child->Stamp();
    }
}

bool RTriangleFigure::CellPassesDown() const {
    const GridCell lower = TriangleLowerNeighbour(col, row);
    return row < GlassHeight() - 1 && IsFree(col, row + 1) && IsFree(lower.col, lower.row);
}

// A sideways step lands two columns over, half a row down, and crosses the
// cell between.
bool RTriangleFigure::CellPassesLeft() const {
    const int target_row = row + When(col, 0, 3);
    const int passed_row = row + When(col, 3, 3);
    return col - 2 >= 0 && target_row < GlassHeight() && IsFree(col - 2, target_row) &&
           passed_row < GlassHeight() && IsFree(col - 1, passed_row);
}

bool RTriangleFigure::CellPassesRight() const {
    const int target_row = row + When(col, 0, 3);
    const int passed_row = row + When(col, 0, 0);
    return col + 2 < GlassWidth() && target_row < GlassHeight() && IsFree(col + 2, target_row) &&
           passed_row < GlassHeight() && IsFree(col + 1, passed_row);
}

bool RTriangleFigure::CanMoveDown() const {
    if (!CellPassesDown()) return false;
    for (const RTriangleFigure* child : children) {
        if (child != nullptr && !child->CanMoveDown()) return false;
    }
    return true;
}

bool RTriangleFigure::CanMoveLeft() const {
    if (!CellPassesLeft()) return false;
    for (const RTriangleFigure* child : children) {
        if (child != nullptr && !child->CanMoveLeft()) return false;
    }
    return true;
}

bool RTriangleFigure::CanMoveRight() const {
    if (!CellPassesRight()) return false;
    for (const RTriangleFigure* child : children) {
        if (child != nullptr && !child->CanMoveRight()) return false;
    }
    return true;
}

void RTriangleFigure::MoveDown() {
    y += Triangle().cell_height;
}

void RTriangleFigure::MoveLeft() {
    x -= kTriangleUnitX;
    y += kTriangleUnitY;
}

void RTriangleFigure::MoveRight() {
    x += kTriangleUnitX;
    y += kTriangleUnitY;
}

void RTriangleFigure::MoveUp() {
    y -= Triangle().cell_height;
}

int RTriangleFigure::Collide(const RFigure* root) const {
    int mask = 0;
    if (glass == nullptr || !glass->IsFree(col, row)) {
        if (x == root->x) {
            // Straight above or below the root: the side the triangle opens to.
            mask |= rotation <= 2 ? kCollideRight : kCollideLeft;
        } else {
            mask |= SideOf(root);
        }
    }
    for (const RTriangleFigure* child : children) {
        if (child != nullptr) mask |= child->Collide(root);
    }
    return mask;
}

void RTriangleFigure::Save(OConfig& tree, const std::string& prefix) const {
    char key[32];
    for (int i = 0; i < kEdges; ++i) {
        std::snprintf(key, sizeof key, ".ch%d", i);
        if (children[i] != nullptr) {
            children[i]->Save(tree, prefix + key);
        }
        tree.SetInt(prefix + key + "_present", children[i] != nullptr ? 1 : 0);
    }
    tree.SetInt(prefix + ".rotation", rotation);
    RFigure::Save(tree, prefix);
}

bool RTriangleFigure::Load(OConfig& tree, const std::string& prefix) {
    char key[32];
    for (int i = 0; i < kEdges; ++i) {
        if (children[i] != nullptr) {
            children[i]->ReleaseSprites();
            delete children[i];
            children[i] = nullptr;
        }
        std::snprintf(key, sizeof key, ".ch%d", i);
        if (MayLoadChildren(prefix) && tree.GetInt(prefix + key + "_present", 0) != 0) {
            children[i] = static_cast<RTriangleFigure*>(NewNode());
            Adopt(children[i]);
            children[i]->Load(tree, prefix + key);
        }
    }
    rotation = Wrap(tree.GetInt(prefix + ".rotation", rotation));
    RFigure::Load(tree, prefix);
    if (parent == nullptr && HasFlag(FIGURE_COLOR_CYCLE)) {
        // The stick as attached: rotation 0 keeps slots 0 and 1, others 2 and 1.
        RTriangleFigure* const second = rotation == 0 ? children[0] : children[2];
        if (second != nullptr && children[1] != nullptr) {
            LinkColorCycle(this, second, children[1]);
        }
    }
    return true;
}

int RTriangleFigure::CountNodes() const {
    int count = 1;
    for (const RTriangleFigure* child : children) {
        if (child != nullptr) count += child->CountNodes();
    }
    return count;
}

RTriangleFigure* RTriangleFigure::AddChild(int slot) {
    RTriangleFigure*& child = children[slot];
    if (child == nullptr) {
        child = static_cast<RTriangleFigure*>(NewNode());
        Adopt(child);
    }
    return child;
}
