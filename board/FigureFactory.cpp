/*
 * Builds random figures for the three grids by growing a tree from a root element, either along
 * catalogue paths or through random child calls, and then colouring it by kind. CreateFigure picks
 * the grid's factory. Each factory draws from rand() in a fixed order: the element count first
 * (from the kind and the game-wide difficulty), then the catalogue index, then colours. The
 * columns kind skips the catalogue and builds a fixed three-element stick whose colours cycle.
 * Placement kinds get the grid's mosaic class for the root.
 */
#include "board/FigureFactory.h"

#include <cstdlib>

#include "board/GameWide.h"
#include "board/RHexagonMosaicFigure.h"
#include "board/RSquareMosaicFigure.h"
#include "board/RTriangleMosaicFigure.h"
#include "config/Selection.h"

namespace {

// Entries with fewer paths leave the remaining slots null, and BuildEntry skips those.
constexpr int kMaxPaths = 5;

// One catalogue entry: element paths from the root ("3-2" is child 2 of the
// root's child 3), the flags it needs and, on the triangle grid, the root's
// rotation.
struct ShapeEntry {
    const char* paths[kMaxPaths];
    int flags;
    // Only BuildTriangleEntry reads this; the square and hexagon entries all carry 0.
    int rotation;
};

// Two paths plus the root make three elements: index 0 is the straight shape and index 1 the
// corner.
const ShapeEntry kSquareThrees[2] = {
    {{"0", "2"}, 0, 0},  // straight
    {{"3", "0"}, 0, 0},  // corner
};

const ShapeEntry kSquareFours[kSquareTetrominoes] = {
    {{"0", "2", "2-2"}, 0, 0},                 // I
    {{"0", "1", "0-1"}, FIGURE_NO_ROTATE, 0},  // O
    {{"0", "1", "0-3"}, 0, 0},
    {{"0", "3", "0-1"}, 0, 0},
    {{"0", "2", "0-1"}, 0, 0},
    {{"0", "2", "0-3"}, 0, 0},
    {{"0", "1", "3"}, 0, 0},  // T
};

// Most entries add four children to the root, giving five nodes; the two entries with five paths
// also carry FIGURE_HOLLOW_ROOT.
const ShapeEntry kSquareFives[kSquarePentominoes] = {
    {{"1", "2", "3", "3-2"}, 0, 0},
    {{"1", "2", "3", "1-2"}, 0, 0},
    {{"0", "2", "0-0", "2-2"}, 0, 0},
    {{"0", "2", "0-1", "2-2"}, 0, 0},
    {{"0", "2", "0-3", "2-2"}, 0, 0},
    {{"0", "2", "1", "3"}, 0, 0},
    {{"0", "3", "3-2", "3-0", "0-1"}, FIGURE_HOLLOW_ROOT, 0},
    {{"0", "2", "0-1", "0-3"}, 0, 0},
    {{"3", "2", "3-0", "2-2"}, 0, 0},
    {{"1", "2", "1-0", "2-2"}, 0, 0},
    {{"0", "2", "1", "0-0"}, 0, 0},
    {{"0", "3", "2", "0-0"}, 0, 0},
    {{"0", "2", "0-1", "2-3"}, 0, 0},
    {{"0", "2", "0-3", "2-1"}, 0, 0},
    {{"0", "1", "3", "3-0", "1-0"}, FIGURE_HOLLOW_ROOT, 0},
    {{"0", "1", "0-3", "1-2"}, 0, 0},
};

// Entries 6 and 7 have the same paths, so a uniform index picks that shape twice as often as the
// others.
const ShapeEntry kHexagonFours[kHexagonTetrominoes] = {
    {{"0", "3", "3-3"}, 0, 0}, {{"1", "3", "3-4"}, 0, 0}, {{"5", "3", "3-2"}, 0, 0},
    {{"0", "1", "3"}, 0, 0},   {{"0", "5", "3"}, 0, 0},   {{"0", "5", "1"}, 0, 0},
    {{"1", "5", "3"}, 0, 0},   {{"1", "5", "3"}, 0, 0},   {{"0", "3", "0-1"}, 0, 0},
    {{"0", "3", "0-5"}, 0, 0},
};

// The three-element triangle figure has one shape, with the root at rotation 1.
const ShapeEntry kTriangleThree = {{"0", "2"}, 0, 1};

const ShapeEntry kTriangleFours[kTriangleTetrominoes] = {
    {{"2", "1", "1-2"}, 0, 0},
    {{"0", "1", "1-2"}, 0, 0},
    {{"0", "2", "2-1"}, 0, 1},
    {{"1", "1-1", "1-2"}, 0, 0},
};

const ShapeEntry kTriangleFives[kTrianglePentominoes] = {
    {{"1", "1-2", "2", "2-2"}, 0, 0}, {{"0", "0-0", "2", "2-1"}, 0, 1},
    {{"0", "1", "2", "2-2"}, 0, 1},   {{"0", "1", "2", "1-1"}, 0, 4},
    {{"0", "2", "2-1", "0-2"}, 0, 1}, {{"0", "1", "1-2", "0-1"}, 0, 4},
};

// Adds the element at the end of `path`; every node before it exists.
template <class Node>
void AddPath(Node* root, const char* path) {
    // Only digits count, so '-' is just a separator. Each digit before the last walks to an
    // existing child; the last digit adds the child. For "3-2", the walk goes to children[3] and
    // then calls AddChild(2) on it. A missing node ends the walk silently, so every entry lists a
    // parent's path before its children.
    Node* node = root;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') continue;
        const int slot = *p - '0';
        node = p[1] == '\0' ? node->AddChild(slot) : node->children[slot];
        if (node == nullptr) return;
    }
}

template <class Node>
void BuildEntry(Node* root, const ShapeEntry& entry) {
    // Paths are built in listed order, which lets later paths hang off nodes added by earlier
    // ones.
    for (const char* path : entry.paths) {
        if (path != nullptr) AddPath(root, path);
    }
    if (entry.flags != 0) root->SetFlags(entry.flags);
}

// The range is inclusive, so DrawCount(2, 5) gives 2 to 5. It always uses one rand() call, even
// when low equals high.
int DrawCount(int low, int high) {
    return low + rand() % (high - low + 1);
}

bool IsPlacementKind(int kind) {
    return kind == kMosaic || kind == kColorMosaic;
}

// Elements per figure of a kind at the game-wide difficulty.
int DrawElementCount(int kind) {
    // Pictris gives difficulty+1 to 4, or 3 to 4 at kMaster. The mosaic kinds give 1 to 4 at
    // kNovice, 3 to 4 at kExpert, otherwise exactly 4. Every other kind gives 4, but still spends
    // one rand() call, which keeps the draw order fixed.
    const int difficulty = g_game_wide.difficulty;
    switch (kind) {
        case kVivoro:
            return DrawCount(2, 5);
        case kPictris:
            return DrawCount(difficulty == kMaster ? 3 : difficulty + 1, 4);
        case kMosaic:
        case kColorMosaic:
            return DrawCount(difficulty == kNovice ? 1 : difficulty == kExpert ? 3 : 4, 4);
        default:
            return DrawCount(4, 4);
    }
}

template <class Figure, class MosaicFigure>
Figure* NewRoot(int kind) {
    // Only the placement kinds get the mosaic subclass; the shape-building code is the same for
    // both.
    if (IsPlacementKind(kind)) return new MosaicFigure;
    return new Figure;
}

// Children 0 and 2 of the root form the stick. Colours are drawn before the cycle is linked in
// top, bottom, root order.
RFigure* SquareColumnsStick() {
    auto* root = new RSquareFigure;
    RSquareFigure* top = root->AddChild(0);
    RSquareFigure* bottom = root->AddChild(2);
    ApplyKindColors(root, kColumns);
    root->SetFlags(FIGURE_COLOR_CYCLE);
    LinkColorCycle(top, bottom, root);
    return root;
}

RFigure* HexagonColumnsStick() {
    auto* root = new RHexagonFigure;
    RHexagonFigure* top = root->AddChild(0);
    RHexagonFigure* bottom = root->AddChild(3);
    ApplyKindColors(root, kColumns);
    root->SetFlags(FIGURE_COLOR_CYCLE);
    LinkColorCycle(root, top, bottom);
    return root;
}

// The orientation coin is drawn before any colour. Pointing left sets rotation 1 and uses children
// 0 and 2; otherwise children 0 and 1 are used.
RFigure* TriangleColumnsStick() {
    auto* root = new RTriangleFigure;
    const bool pointing_left = rand() % 2 == 0;
    RTriangleFigure* second = nullptr;
    RTriangleFigure* third = nullptr;
    if (pointing_left) {
        root->rotation = 1;
        second = root->AddChild(0);
        third = root->AddChild(2);
    } else {
        second = root->AddChild(0);
        third = root->AddChild(1);
    }
    ApplyKindColors(root, kColumns);
    root->SetFlags(FIGURE_COLOR_CYCLE);
    LinkColorCycle(root, second, third);
    return root;
}

}  // namespace

// Count 2 is a single child. Counts outside 2 to 5 leave a lone root. `index` is reduced modulo
// the table size, so an out-of-range index wraps around.
void BuildSquareEntry(RSquareFigure* root, int count, int index) {
    switch (count) {
        case 2:
            root->AddChild(0);
            break;
        case 3:
            BuildEntry(root, kSquareThrees[index % 2]);
            break;
        case 4:
            BuildEntry(root, kSquareFours[index % kSquareTetrominoes]);
            break;
        case 5:
            BuildEntry(root, kSquareFives[index % kSquarePentominoes]);
            break;
        default:
            break;
    }
}

void BuildHexagonEntry(RHexagonFigure* root, int count, int index) {
    switch (count) {
        case 2:
            root->AddChild(3);
            break;
        case 3:
            // Count 3 adds two random children of the root, so the shape comes from AddRandomChild
            // rather than the catalogue.
            root->AddRandomChild();
            root->AddRandomChild();
            break;
        case 4:
            BuildEntry(root, kHexagonFours[index % kHexagonTetrominoes]);
            break;
        case 5: {
            // Each branch only looks at its own slots, so elements may share a cell.
            RHexagonFigure* a = root->AddRandomChild();
            a->AddRandomChild();
            RHexagonFigure* b = root->AddRandomChild();
            b->AddRandomChild();
            break;
        }
        default:
            break;
    }
}

void BuildTriangleEntry(RTriangleFigure* root, int count, int index) {
    const ShapeEntry* entry = nullptr;
    switch (count) {
        case 2:
            root->AddChild(1);
            return;
        case 3:
            entry = &kTriangleThree;
            break;
        case 4:
            entry = &kTriangleFours[index % kTriangleTetrominoes];
            break;
        case 5:
            entry = &kTriangleFives[index % kTrianglePentominoes];
            break;
        default:
            return;
    }
    // The entry's rotation replaces the root's before its paths are added. Count 2 and unknown
    // counts return earlier and leave the rotation as it was.
    root->rotation = entry->rotation;
    BuildEntry(root, *entry);
}

// The columns and colour-mosaic kinds call only RandomizeColor. Pictris takes the game-wide
// picture colour. Every other kind draws a colour and then pushes the root's colour through
// SetColor.
void ApplyKindColors(RFigure* figure, int kind) {
    switch (kind) {
        case kColumns:
        case kColorMosaic:
            figure->RandomizeColor();
            break;
        case kPictris:
            figure->SetColor(g_game_wide.PictrisColour);
            break;
        default:
            figure->RandomizeColor();
            figure->SetColor(figure->color);
            break;
    }
}

RFigure* CreateSquareFigure(int kind) {
    if (kind == kColumns) return SquareColumnsStick();
    RSquareFigure* root = NewRoot<RSquareFigure, RSquareMosaicFigure>(kind);
    const int count = DrawElementCount(kind);
    // Only counts 3 to 5 draw an index. For example, Quadro always has count 4 and then draws
    // rand() % 7. Counts 1 and 2 draw nothing more.
    if (count == 3) {
        BuildSquareEntry(root, 3, rand() % 2);
    } else if (count == 4) {
        BuildSquareEntry(root, 4, rand() % kSquareTetrominoes);
    } else if (count == 5) {
        BuildSquareEntry(root, 5, rand() % kSquarePentominoes);
    } else {
        BuildSquareEntry(root, count, 0);
    }
    ApplyKindColors(root, kind);
    return root;
}

RFigure* CreateHexagonFigure(int kind) {
    if (kind == kColumns) return HexagonColumnsStick();
    RHexagonFigure* root = NewRoot<RHexagonFigure, RHexagonMosaicFigure>(kind);
    const int count = DrawElementCount(kind);
    // Counts 3 and 5 use AddRandomChild, which draws its own randomness, so an index is drawn here
    // only for count 4.
    BuildHexagonEntry(root, count, count == 4 ? rand() % kHexagonTetrominoes : 0);
    ApplyKindColors(root, kind);
    return root;
}

RFigure* CreateTriangleFigure(int kind) {
    if (kind == kColumns) return TriangleColumnsStick();
    RTriangleFigure* root = NewRoot<RTriangleFigure, RTriangleMosaicFigure>(kind);
    const int count = DrawElementCount(kind);
    // Counts other than 4 and 5 keep index 0, which BuildTriangleEntry ignores for them.
    int index = 0;
    if (count == 4) {
        index = rand() % kTriangleTetrominoes;
    } else if (count == 5) {
        index = rand() % kTrianglePentominoes;
    }
    BuildTriangleEntry(root, count, index);
    ApplyKindColors(root, kind);
    return root;
}

RFigure* CreateFigure(int grid, int kind) {
    switch (grid) {
        case kHexagon:
            return CreateHexagonFigure(kind);
        case kTriangle:
            return CreateTriangleFigure(kind);
        // Any grid value other than hexagon or triangle builds a square figure.
        default:
            return CreateSquareFigure(kind);
    }
}

RFigure* CreateSingleElement(int grid, bool placement) {
    // The kind only picks the plain or mosaic class here; no rand() is drawn and no colour is set.
    const int kind = placement ? kMosaic : kQuadro;
    switch (grid) {
        case kHexagon:
            return NewRoot<RHexagonFigure, RHexagonMosaicFigure>(kind);
        case kTriangle:
            return NewRoot<RTriangleFigure, RTriangleMosaicFigure>(kind);
        default:
            return NewRoot<RSquareFigure, RSquareMosaicFigure>(kind);
    }
}
