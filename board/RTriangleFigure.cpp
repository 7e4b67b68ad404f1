#include "board/RTriangleFigure.h"

#include "board/GridGeometry.h"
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

void RTriangleFigure::CopyNodeTo(RFigure* copy) const {
    RFigure::CopyNodeTo(copy);
    static_cast<RTriangleFigure*>(copy)->rotation = rotation;
}

// The shapes are built with slots relative to rotation 0; attaching turns the
// slots to the root's rotation and hands each child its own.
void RTriangleFigure::AttachToGlass(RGlass* target) {
    AttachNode(target);
    for (int turn = 0; turn < (rotation + 1) / 2; ++turn) {
        TurnChildSlots(true);
    }
    for (int i = 0; i < kEdges; ++i) {
        if (children[i] == nullptr) continue;
        children[i]->rotation = Wrap(rotation + 2 * i + 1);
        children[i]->AttachToGlass(target);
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
    TakePixelBox(corner.x, corner.y, Triangle().image_width, Triangle().image_height);
}

void RTriangleFigure::UpdateCell() {
    TakeCell(TriangleElementCell(x, y, rotation, OriginX(), OriginY()));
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

int RTriangleFigure::RowPitch() const {
    return Triangle().cell_height;
}

void RTriangleFigure::MoveLeft() {
    x -= kTriangleUnitX;
    y += kTriangleUnitY;
}

void RTriangleFigure::MoveRight() {
    x += kTriangleUnitX;
    y += kTriangleUnitY;
}

// Straight above or below the root, a blocked triangle counts on the side it
// opens to.
int RTriangleFigure::SideOf(const RFigure* root) const {
    if (x == root->x) {
        return rotation <= 2 ? kCollideRight : kCollideLeft;
    }
    return RFigure::SideOf(root);
}

void RTriangleFigure::SaveNode(OConfig& tree, const std::string& prefix) const {
    tree.SetInt(prefix + ".rotation", rotation);
    RFigure::SaveNode(tree, prefix);
}

void RTriangleFigure::LoadNode(OConfig& tree, const std::string& prefix) {
    rotation = Wrap(tree.GetInt(prefix + ".rotation", rotation));
    RFigure::LoadNode(tree, prefix);
}

// The stick as attached: rotation 0 keeps slots 0 and 1, others 2 and 1.
void RTriangleFigure::LinkLoadedCycle() {
    RTriangleFigure* const second = rotation == 0 ? children[0] : children[2];
    if (second != nullptr && children[1] != nullptr) {
        LinkColorCycle(this, second, children[1]);
    }
}
