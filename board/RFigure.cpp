/*
 * Shared tree walks for figures: each node holds up to six children by direction, and the walks
 * recurse through the child slots. Grid subclasses supply NewNode, Layout, the per-cell move tests
 * and the row pitch. Layout sets pixels and then cells, Collide and the move tests check cells
 * against the glass, and Stamp writes colours into it. A turn is tested on a clone and only
 * committed when it fits, while colour-cycle figures rotate colours along a ring of cycle_next
 * links instead. Save writes children before the node under dotted key prefixes, and Load rebuilds
 * children from their _present flags with range and depth limits.
 */
#include "board/RFigure.h"

#include <cstdio>
#include <cstdlib>

#include "board/GridGeometry.h"
#include "board/RGlass.h"
#include "config/OConfig.h"
#include "gfx/OClip.h"
#include "ui/OEngine.h"

namespace {

// A colour cycle longer than this is broken; stop walking it.
constexpr int kMaxCycleLength = 64;

// No shape is deeper than two levels below its root.
constexpr int kMaxSavedDepth = 6;

// Saved pixel positions lie near the board; far beyond it they are damage, and
// the figure arithmetic on them would overflow.
constexpr int kMaxSavedPixel = 1 << 20;

// A colour is stamped into one cell byte.
constexpr int kMaxSavedColour = 0xff;

// Reads `key` like a missing key when its value lies outside min..max.
int LoadWithin(OConfig& tree, const std::string& key, int current, int min, int max) {
    // An out-of-range value keeps the current one, e.g. a saved colour of 300 leaves the colour as
    // it was.
    const int value = tree.GetInt(key, current);
    return value >= min && value <= max ? value : current;
}

}  // namespace

void RFigure::SetFlags(int v) {
    // A negative v is ANDed, so ~FIGURE_PREVIEW clears just that bit; the same v reaches every
    // descendant.
    if (v >= 0) {
        flags |= static_cast<unsigned>(v);
    } else {
        flags &= static_cast<unsigned>(v);
    }
    for (int i = 0, slots = ChildSlots(); i < slots; ++i) {
        if (RFigure* child = ChildAt(i)) child->SetFlags(v);
    }
}

RFigure::~RFigure() {
    // A node owns its children.
    for (RFigure* child : child_slot) {
        delete child;
    }
    // Clips never handed to a scene belong to the figure.
    if (scene == nullptr) {
        delete sprite;
        delete shadow;
    }
}

void RFigure::SetColor(int colour) {
    color = colour;
    for (int i = 0, slots = ChildSlots(); i < slots; ++i) {
        if (RFigure* child = ChildAt(i)) child->SetColor(colour);
    }
}

void RFigure::RandomizeColor() {
    DrawNodeColor();
    for (int i = 0, slots = ChildSlots(); i < slots; ++i) {
        if (RFigure* child = ChildAt(i)) child->RandomizeColor();
    }
}

void RFigure::DrawNodeColor() {
    // Gives 1..6, never 0 or the marker colour 8.
    color = rand() % 6 + 1;
}

RFigure* RFigure::Clone() const {
    // NewNode is null in the base class, so only a grid subclass can clone. Clips and cycle_next
    // are not copied, so a clone has no sprites and no colour ring.
    RFigure* copy = NewNode();
    if (copy == nullptr) {
        return nullptr;
    }
    CopyNodeTo(copy);
    for (int i = 0, slots = ChildSlots(); i < slots; ++i) {
        if (const RFigure* child = ChildAt(i)) {
            RFigure* child_copy = child->Clone();
            child_copy->parent = copy;
            copy->SetChildAt(i, child_copy);
        }
    }
    return copy;
}

void RFigure::CopyNodeTo(RFigure* copy) const {
    copy->x = x;
    copy->y = y;
    copy->col = col;
    copy->row = row;
    copy->flags = flags;
    copy->color = color;
    copy->scene = scene;
    copy->glass = glass;
}

void RFigure::AttachToGlass(RGlass* target) {
    AttachNode(target);
    for (int i = 0, slots = ChildSlots(); i < slots; ++i) {
        if (RFigure* child = ChildAt(i)) child->AttachToGlass(target);
    }
}

void RFigure::AttachNode(RGlass* target) {
    glass = target;
    // The scene follows the glass, and a null target clears both.
    scene = target != nullptr ? target->scene : nullptr;
}

void RFigure::DropClip(OClip*& clip) const {
    if (clip == nullptr) {
        return;
    }
    if (scene != nullptr) {
        // A clip in a scene goes through RemoveClip; otherwise the figure deletes it. The pointer
        // is nulled, so a second call does nothing.
        scene->RemoveClip(clip, true);
    } else {
        delete clip;
    }
    clip = nullptr;
}

void RFigure::ReleaseSprites() {
    ReleaseNodeSprites();
    for (int i = 0, slots = ChildSlots(); i < slots; ++i) {
        if (RFigure* child = ChildAt(i)) child->ReleaseSprites();
    }
}

void RFigure::ReleaseNodeSprites() {
    DropClip(sprite);
    DropClip(shadow);
}

OClip* RFigure::MakeClip(const OClip* set, double depth) const {
    // The clip starts stopped at frame 0, and PlaceSprites later picks the frame.
    OClip* clip = new OClip(set, 0);
    clip->stopped = true;
    clip->depth = depth;
    return clip;
}

void RFigure::CreateSprites(const OClip* set) {
    // A pivot keeps no clip, but its children still get theirs.
    if (IsPivotOnly()) {
        ReleaseNodeSprites();
    } else {
        CreateNodeSprites(set);
    }
    for (int i = 0, slots = ChildSlots(); i < slots; ++i) {
        if (RFigure* child = ChildAt(i)) child->CreateSprites(set);
    }
}

void RFigure::CreateNodeSprites(const OClip* set) {
    // Old clips go first, so repeated calls do not add a clip twice; a null set leaves the node
    // without clips.
    ReleaseNodeSprites();
    if (set == nullptr) {
        return;
    }
    const bool preview = HasFlag(FIGURE_PREVIEW);
    sprite = MakeClip(set, preview ? kPreviewFigureDepth : kFigureDepth);
    // The marker is half transparent and has no shadow. Other colours get a half-transparent
    // shadow clip at a larger depth, so the shadow is drawn behind the block.
    if (color == kMarkerColour) {
        sprite->SetTransparency(kHalfTransparent);
    } else {
        shadow = MakeClip(set, preview ? kPreviewShadowDepth : kShadowDepth);
        shadow->SetTransparency(kHalfTransparent);
        shadow->SetFrame(0, kShadowChild);
    }
    if (scene != nullptr) {
        scene->AddClip(sprite);
        if (shadow != nullptr) {
            scene->AddClip(shadow);
        }
    }
}

void RFigure::RotateCcw() {
    // Slots shift before recursing, so every level of the tree turns by the same direction.
    TurnChildSlots(true);
    for (int i = 0, slots = ChildSlots(); i < slots; ++i) {
        if (RFigure* child = ChildAt(i)) child->RotateCcw();
    }
}

void RFigure::RotateCw() {
    TurnChildSlots(false);
    for (int i = 0, slots = ChildSlots(); i < slots; ++i) {
        if (RFigure* child = ChildAt(i)) child->RotateCw();
    }
}

void RFigure::TurnChildSlots(bool counter_clockwise) {
    const int slots = ChildSlots();
    if (slots == 0) {
        return;
    }
    // Counter-clockwise moves each child to the slot index below, with slot 0 wrapping to the
    // last: in four slots, the child in slot 1 ends in slot 0.
    if (counter_clockwise) {
        RFigure* const first = ChildAt(0);
        for (int i = 0; i + 1 < slots; ++i) {
            SetChildAt(i, ChildAt(i + 1));
        }
        SetChildAt(slots - 1, first);
    } else {
        RFigure* const last = ChildAt(slots - 1);
        for (int i = slots - 1; i > 0; --i) {
            SetChildAt(i, ChildAt(i - 1));
        }
        SetChildAt(0, last);
    }
}

void RFigure::SetCell(int c, int r) {
    SetPosition(c, r);
}

void RFigure::LayoutByDirections(GridPoint (*direction)(int), int image_width, int image_height) {
    const int scale = Scale();
    // Children are laid out before UpdateCell and TakePixelBox because both boxes grow from the
    // children's. Offsets halve for a preview, e.g. a 28-pixel square step becomes 14.
    PlaceSprites(x, y, color, kShadowChild);
    for (int i = 0, slots = ChildSlots(); i < slots; ++i) {
        RFigure* child = ChildAt(i);
        if (child == nullptr) continue;
        const GridPoint offset = direction(i);
        child->x = x + offset.x / scale;
        child->y = y + offset.y / scale;
        child->Layout();
    }
    UpdateCell();
    TakePixelBox(x, y, image_width, image_height);
}

void RFigure::Stamp() {
    // Pivot nodes are skipped, and only cells inside the glass are written, with the colour's low
    // byte.
    if (glass != nullptr && !IsPivotOnly() && glass->Inside(col, row)) {
        glass->SetCellByte(col, row, static_cast<uint8_t>(color & 0xff));
    }
    for (int i = 0, slots = ChildSlots(); i < slots; ++i) {
        if (RFigure* child = ChildAt(i)) child->Stamp();
    }
}

bool RFigure::Fits() {
    // Passing itself as root counts every blocked element; zero means none is blocked.
    return Collide(this) == 0;
}

bool RFigure::ChildrenPass(bool (RFigure::*test)() const) const {
    for (int i = 0, slots = ChildSlots(); i < slots; ++i) {
        const RFigure* child = ChildAt(i);
        if (child != nullptr && !(child->*test)()) return false;
    }
    return true;
}

bool RFigure::CanMoveDown() const {
    // One blocked element anywhere in the tree stops the whole figure.
    return CellPassesDown() && ChildrenPass(&RFigure::CanMoveDown);
}

bool RFigure::CanMoveLeft() const {
    return CellPassesLeft() && ChildrenPass(&RFigure::CanMoveLeft);
}

bool RFigure::CanMoveRight() const {
    return CellPassesRight() && ChildrenPass(&RFigure::CanMoveRight);
}

void RFigure::MoveDown() {
    y += RowPitch();
}

void RFigure::MoveUp() {
    y -= RowPitch();
}

bool RFigure::TryRotateCcw() {
    return TryTurn(true);
}

bool RFigure::TryRotateCw() {
    return TryTurn(false);
}

bool RFigure::TryTurn(bool counter_clockwise) {
    if (HasFlag(FIGURE_NO_ROTATE)) {
        return false;
    }
    // A colour-cycle figure never moves; it only shifts colours and always reports success.
    if (HasFlag(FIGURE_COLOR_CYCLE)) {
        // Clockwise runs the cycle the long way round.
        const int steps = counter_clockwise ? 1 : CycleLength() - 1;
        // With a ring of 3, clockwise takes 2 forward steps, which is the same as one step back.
        for (int i = 0; i < steps; ++i) {
            CycleColours();
        }
        return true;
    }
    // Turning a clone tests the new shape without moving this figure or its clips.
    RFigure* probe = Clone();
    if (probe == nullptr) {
        return false;
    }
    if (counter_clockwise) {
        probe->RotateCcw();
    } else {
        probe->RotateCw();
    }
    probe->Layout();
    int mask = probe->Collide(probe);
    const int last_col = GlassWidth() - 1;
    // A single blocked side gets a wall kick: the clone steps away one column at a time until it
    // fits, another side blocks, or its root column reaches the edge. A centre block (mask 3) gets
    // no kick.
    if (mask == kCollideLeft) {
        while (mask == kCollideLeft && probe->col < last_col) {
            probe->MoveRight();
            probe->Layout();
            mask = probe->Collide(probe);
        }
    } else if (mask == kCollideRight) {
        while (mask == kCollideRight && probe->col > 0) {
            probe->MoveLeft();
            probe->Layout();
            mask = probe->Collide(probe);
        }
    }
    const bool fits = mask == 0;
    // Only the clone's pixel position is taken; the turn is repeated on this figure's own slots,
    // and Layout is not called here.
    if (fits) {
        x = probe->x;
        y = probe->y;
        if (counter_clockwise) {
            RotateCcw();
        } else {
            RotateCw();
        }
    }
    // The probe holds no clips, so deleting it frees only its nodes.
    delete probe;
    return fits;
}

int RFigure::Collide(const RFigure* root) const {
    int mask = 0;
    // A node without a glass counts as blocked. The side comes from its x against the root's x:
    // left gives 1, right gives 2 and equal gives 3.
    if (glass == nullptr || !glass->IsFree(col, row)) {
        mask |= SideOf(root);
    }
    for (int i = 0, slots = ChildSlots(); i < slots; ++i) {
        if (const RFigure* child = ChildAt(i)) mask |= child->Collide(root);
    }
    return mask;
}

void RFigure::CycleColours() {
    const int first = color;
    RFigure* element = this;
    // Each element takes its successor's colour and the last takes the first's, so A, B, C become
    // B, C, A. A ring that never closes stops after 64 steps.
    for (int i = 0;
         i < kMaxCycleLength && element->cycle_next != nullptr && element->cycle_next != this;
         ++i) {
        element->color = element->cycle_next->color;
        element = element->cycle_next;
    }
    element->color = first;
}

int RFigure::CycleLength() const {
    // An unlinked element counts 1, so a clockwise turn of it takes no steps.
    int length = 1;
    for (const RFigure* element = cycle_next;
         element != nullptr && element != this && length < kMaxCycleLength;
         element = element->cycle_next) {
        ++length;
    }
    return length;
}

void RFigure::Save(OConfig& tree, const std::string& prefix) const {
    SaveChildren(tree, prefix);
    SaveNode(tree, prefix);
}

void RFigure::SaveChildren(OConfig& tree, const std::string& prefix) const {
    char key[32];
    for (int i = 0, slots = ChildSlots(); i < slots; ++i) {
        // Keys nest per level, so slot 2 of slot 0 of the root is saved under prefix.ch0.ch2.
        std::snprintf(key, sizeof key, ".ch%d", i);
        const RFigure* child = ChildAt(i);
        if (child != nullptr) {
            child->Save(tree, prefix + key);
        }
        // The flag is written for empty slots too, so Load rebuilds exactly the slots marked
        // nonzero.
        tree.SetInt(prefix + key + "_present", child != nullptr ? 1 : 0);
    }
}

void RFigure::SaveNode(OConfig& tree, const std::string& prefix) const {
    tree.SetInt(prefix + ".x", x);
    tree.SetInt(prefix + ".y", y);
    tree.SetInt(prefix + ".flags", static_cast<int>(flags));
    tree.SetInt(prefix + ".color", color);
}

bool RFigure::Load(OConfig& tree, const std::string& prefix) {
    LoadChildren(tree, prefix);
    LoadNode(tree, prefix);
    // Only the root relinks the ring, after every child is loaded, since cycle_next is not saved.
    if (parent == nullptr && HasFlag(FIGURE_COLOR_CYCLE)) {
        LinkLoadedCycle();
    }
    return true;
}

void RFigure::LoadChildren(OConfig& tree, const std::string& prefix) {
    char key[32];
    for (int i = 0, slots = ChildSlots(); i < slots; ++i) {
        // Existing children are deleted first, so a load replaces the subtree even where the save
        // has fewer children.
        if (RFigure* old = ChildAt(i)) {
            old->ReleaseSprites();
            delete old;
            SetChildAt(i, nullptr);
        }
        std::snprintf(key, sizeof key, ".ch%d", i);
        if (MayLoadChildren(prefix) && tree.GetInt(prefix + key + "_present", 0) != 0) {
            RFigure* child = NewNode();
            // The child is adopted before it loads, so it inherits the scene and glass.
            Adopt(child);
            SetChildAt(i, child);
            child->Load(tree, prefix + key);
        }
    }
}

void RFigure::LoadNode(OConfig& tree, const std::string& prefix) {
    x = LoadWithin(tree, prefix + ".x", x, -kMaxSavedPixel, kMaxSavedPixel);
    y = LoadWithin(tree, prefix + ".y", y, -kMaxSavedPixel, kMaxSavedPixel);
    flags = static_cast<unsigned>(tree.GetInt(prefix + ".flags", static_cast<int>(flags)));
    color = LoadWithin(tree, prefix + ".color", color, 0, kMaxSavedColour);
}

int RFigure::CountNodes() const {
    int count = 1;
    for (int i = 0, slots = ChildSlots(); i < slots; ++i) {
        if (const RFigure* child = ChildAt(i)) count += child->CountNodes();
    }
    return count;
}

int RFigure::CountChildren() const {
    int count = 0;
    for (int i = 0, slots = ChildSlots(); i < slots; ++i) {
        if (ChildAt(i) != nullptr) ++count;
    }
    return count;
}

RFigure* RFigure::AddChildAt(int slot) {
    // An existing child is returned as it is, so repeated calls make one node per slot.
    RFigure* child = ChildAt(slot);
    if (child == nullptr) {
        child = NewNode();
        Adopt(child);
        SetChildAt(slot, child);
    }
    return child;
}

bool RFigure::MayLoadChildren(const std::string& prefix) {
    int depth = 0;
    // Depth counts the .ch segments, so a node under six of them, as in
    // root.ch0.ch0.ch0.ch0.ch0.ch0, loads no children.
    for (size_t at = prefix.find(".ch"); at != std::string::npos; at = prefix.find(".ch", at + 3)) {
        ++depth;
    }
    return depth < kMaxSavedDepth;
}

void RFigure::PlaceSprites(int image_x, int image_y, int child, int shadow_child) const {
    const int scale = Scale();
    if (sprite != nullptr) {
        // The block art reaches 2 pixels beyond its cell; the marker does not.
        const int inset = color == kMarkerColour ? 0 : 2 / scale;
        sprite->x = image_x - inset;
        sprite->y = image_y - inset;
        sprite->SetFrame(0, child);
    }
    if (shadow != nullptr) {
        shadow->x = image_x + 5 / scale;
        shadow->y = image_y + 5 / scale;
        shadow->SetFrame(0, shadow_child);
    }
}

void RFigure::SetSpritesVisible(bool visible) const {
    if (sprite != nullptr) {
        sprite->visible = visible;
    }
    if (shadow != nullptr) {
        shadow->visible = visible;
    }
}

void RFigure::TakeCell(const GridCell& cell) {
    col = cell.col;
    row = cell.row;
    // Rows 0..4 lie above the board and draw nothing.
    SetSpritesVisible(row >= kFirstVisibleRow);
    // The box starts at this cell and widens by each child's box, so children must take their
    // cells first.
    min_row = max_row = row;
    min_col = max_col = col;
    for (int i = 0, slots = ChildSlots(); i < slots; ++i) {
        const RFigure* child = ChildAt(i);
        if (child == nullptr) continue;
        if (child->min_row < min_row) min_row = child->min_row;
        if (child->max_row > max_row) max_row = child->max_row;
        if (child->min_col < min_col) min_col = child->min_col;
        if (child->max_col > max_col) max_col = child->max_col;
    }
}

void RFigure::TakePixelBox(int image_x, int image_y, int image_width, int image_height) {
    const int scale = Scale();
    left = image_x;
    top = image_y;
    // A preview halves the image size, e.g. 28 by 28 becomes 14 by 14.
    right = left + image_width / scale;
    bottom = top + image_height / scale;
    for (int i = 0, slots = ChildSlots(); i < slots; ++i) {
        const RFigure* child = ChildAt(i);
        if (child == nullptr) continue;
        if (child->left < left) left = child->left;
        if (child->top < top) top = child->top;
        if (child->right > right) right = child->right;
        if (child->bottom > bottom) bottom = child->bottom;
    }
}

int RFigure::SideOf(const RFigure* root) const {
    if (x < root->x) return kCollideLeft;
    if (x > root->x) return kCollideRight;
    return kCollideCentre;
}

bool RFigure::IsFree(int c, int r) const {
    return glass != nullptr && glass->IsFree(c, r);
}

int RFigure::GlassWidth() const {
    return glass != nullptr ? glass->width : 0;
}

int RFigure::GlassHeight() const {
    return glass != nullptr ? glass->height : 0;
}

int RFigure::OriginX() const {
    return glass != nullptr ? glass->origin_x : 0;
}

int RFigure::OriginY() const {
    return glass != nullptr ? glass->origin_y : 0;
}

bool RFigure::BoxAboveFloor() const {
    // True while the figure's lowest row is above the last row, so a step down stays inside.
    return max_row < GlassHeight() - 1;
}

bool RFigure::BoxBelowTop() const {
    // True while the top row is below the first visible row, so a step up stays visible.
    return min_row > kFirstVisibleRow;
}

int RFigure::LevelingStep(bool prefer_up, int half_row) const {
    if (prefer_up) {
        // Steps in the preferred direction when there is room, else the other way: prefer_up with
        // the top on the first visible row gives +half_row.
        return BoxBelowTop() ? -half_row : half_row;
    }
    return BoxAboveFloor() ? half_row : -half_row;
}

void RFigure::Adopt(RFigure* child) {
    // Does not put the child in a slot; the callers do that next.
    child->parent = this;
    child->scene = scene;
    child->glass = glass;
}

void LinkColorCycle(RFigure* first, RFigure* second, RFigure* third) {
    // A closed ring lets CycleColours and CycleLength return to the start.
    first->cycle_next = second;
    second->cycle_next = third;
    third->cycle_next = first;
}
