/*
 * Keeps one content byte per cell in area, one line flag per row in lines, one flag word per cell
 * for the colour group search, and one clip per visible cell. SetSize sizes all four together.
 * Attach clears the contents and loads the sprite sets once. Refresh makes the cell clips on first
 * use and redraws every visible cell. The removal helpers follow one order: a find pass records
 * lines or group flags, a mark pass sets CELL_MARKED so those cells animate, a removal pass
 * empties them, and a collapse step runs until it returns true. Save and Load keep area and lines
 * as hex text blocks in the config tree.
 */
#include "board/RGlass.h"

#include <algorithm>

#include "board/GameWide.h"
#include "config/OConfig.h"
#include "config/Selection.h"
#include "gfx/OClip.h"
#include "ui/OEngine.h"

namespace {

// Far beyond any grid; larger sizes are refused rather than allocated.
constexpr int kMaxCells = 1 << 20;

// Indexed by a nibble value to give its upper-case hex digit.
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Reads a block of upper-case hexadecimal digit pairs of exactly
// columns x rows characters; false on any other size or character.
bool DecodeHexBlock(OConfig& tree, const std::string& key, int columns, int rows,
                    std::vector<uint8_t>* bytes) {
    // GetMatrix reports the block's actual width and height here, and they are compared with the
    // expected shape below.
    int width = 0;
    int height = 0;
    const std::string block = tree.GetMatrix(key, &width, &height, ' ', nullptr);
    // A short string is refused as well, so the index 2 * i + half below stays inside block.
    if (tree.status != kConfigOk || width != columns || height != rows ||
        block.size() < static_cast<size_t>(columns) * rows) {
        return false;
    }
    // Two characters make one byte. For example, the area of a 10 by 20 glass is read as 20
    // columns by 20 rows, which is 400 characters and 200 bytes, one per cell.
    bytes->assign(static_cast<size_t>(columns) * rows / 2, 0);
    for (size_t i = 0; i < bytes->size(); ++i) {
        int value = 0;
        for (int half = 0; half < 2; ++half) {
            const char digit = block[2 * i + half];
            if (!((digit >= '0' && digit <= '9') || (digit >= 'A' && digit <= 'F'))) {
                return false;
            }
            // High digit first: "3F" gives 3 * 16 + 15 = 63.
            value = value * 16 + (digit <= '9' ? digit - '0' : digit - 'A' + 10);
        }
        (*bytes)[i] = static_cast<uint8_t>(value);
    }
    return true;
}

// The inverse of DecodeHexBlock: two upper-case digits per byte, high nibble first, so 0x3F
// becomes "3F".
std::string EncodeHex(const std::vector<uint8_t>& bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t byte : bytes) {
        text.push_back(kHexDigits[byte >> 4]);
        text.push_back(kHexDigits[byte & 0x0f]);
    }
    return text;
}

}  // namespace

// For these two kinds the collapse steps report done at once, so nothing moves down after a
// removal.
bool KindWithoutGravity() {
    return g_game_wide.kind == kMosaic || g_game_wide.kind == kColorMosaic;
}

// SetSize(0, 0) releases the cell clips and empties every per-cell vector before the owned sets
// are deleted.
RGlass::~RGlass() {
    SetSize(0, 0);
    ReleaseSets();
}

void RGlass::SetSize(int w, int h) {
    // Clips are released before cell_sprites is cleared, because ReleaseSprites walks that vector
    // to find them.
    ReleaseSprites();
    area.clear();
    lines.clear();
    cell_sprites.clear();
    cell_flags.clear();
    // An empty or absurd size leaves an empty glass that every loop skips.
    const bool usable = w > 0 && h > 0 && static_cast<long long>(w) * h <= kMaxCells;
    width = usable ? w : 0;
    height = usable ? h : 0;
    if (usable) {
        const size_t cells = static_cast<size_t>(width) * height;
        // area, cell_flags and cell_sprites hold width * height entries indexed by IndexOf, and
        // lines holds one entry per row.
        area.assign(cells, 0);
        lines.assign(static_cast<size_t>(height), 0);
        cell_sprites.assign(cells, nullptr);
        cell_flags.assign(cells, 0);
    }
}

// Keeps the size and any existing clips but zeroes the contents and all flags. A failed
// LoadSprites leaves sprites_loaded false, so the next Attach tries again.
void RGlass::Attach(OEngine* target) {
    scene = target;
    std::fill(area.begin(), area.end(), 0);
    std::fill(lines.begin(), lines.end(), 0);
    std::fill(cell_flags.begin(), cell_flags.end(), 0);
    if (!sprites_loaded) {
        sprites_loaded = LoadSprites();
    }
}

// A clip in a scene goes to RemoveClip; without a scene the glass deletes it. Each slot is nulled,
// so a later call skips it and Refresh's null test sees no clip.
void RGlass::ReleaseSprites() {
    for (OClip*& clip : cell_sprites) {
        if (clip == nullptr) continue;
        if (scene != nullptr) {
            scene->RemoveClip(clip, true);
        } else {
            delete clip;
        }
        clip = nullptr;
    }
}

// The pointers are nulled so that CopySourceSets and the destructor can both call this without
// deleting twice.
void RGlass::ReleaseSets() {
    delete glass_set;
    delete figure_set;
    glass_set = nullptr;
    figure_set = nullptr;
}

bool RGlass::CopySourceSets() {
    if (source_set == nullptr) {
        return false;
    }
    ReleaseSets();
    // Both sets are rebuilt on each call, and figure_set is made from the new glass_set rather
    // than from source_set.
    glass_set = new OClip(source_set, 0);
    figure_set = new OClip(glass_set, 0);
    return true;
}

GridPoint RGlass::CellPixel(int c, int r) const {
    // The column step passed is zero; RHexagonGlass overrides this with its own step.
    return ::CellPixel(GridIndex(), c, r, origin_x, origin_y, cell_width, cell_height, 0);
}

void RGlass::Refresh() {
    // Nothing is drawn when drawing is off or when no row lies at or below kFirstVisibleRow.
    if (!drawing || height <= kFirstVisibleRow || width <= 0) {
        return;
    }
    // Clips are made lazily: a null clip at the first visible cell means none have been made yet.
    if (CellSprite(0, kFirstVisibleRow) == nullptr) {
        MakeCellSprites();
    }
    // Every visible cell is redrawn, not only changed ones, so any edit to area shows after a
    // single call.
    for (int r = kFirstVisibleRow; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            ShowCell(c, r);
        }
    }
}

void RGlass::MakeCellSprites() {
    // Without glass_set no clips are made, and Refresh tries again on each call. Rows above
    // kFirstVisibleRow never get a clip.
    if (glass_set == nullptr) {
        return;
    }
    for (int r = kFirstVisibleRow; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            OClip* clip = new OClip(glass_set, 0);
            clip->SetFrameDelay(kCellFrameDelayMs);
            const GridPoint pixel = CellPixel(c, r);
            clip->x = pixel.x;
            clip->y = pixel.y;
            clip->depth = kCellDepth;
            cell_sprites[IndexOf(c, r)] = clip;
            if (scene != nullptr) {
                scene->AddClip(clip);
            }
        }
    }
    // Sorting once after all clips are added places the new cells by kCellDepth among the scene's
    // other clips.
    if (scene != nullptr) {
        scene->SortByDepth();
    }
}

void RGlass::ShowCell(int c, int r) {
    OClip* clip = CellSprite(c, r);
    if (clip == nullptr) {
        return;
    }
    // The content bits pick the frame through SpriteChild; the marked bit only starts or stops the
    // animation.
    const uint8_t byte = Cell(c, r);
    // Only cells about to vanish play their animation.
    clip->stopped = (byte & CELL_MARKED) == 0;
    clip->SetFrame(0, SpriteChild(GridIndex(), c, byte & kCellContentMask, clip->child_count));
}

void RGlass::ClearMarkedCells() {
    for (uint8_t& byte : area) {
        // The whole byte is cleared, content bits included; unmarked cells keep their bytes.
        if (byte & CELL_MARKED) byte = 0;
    }
    Refresh();
}

int RGlass::FindStraightLines() {
    int found = 0;
    // Every row's flag is rewritten, so flags left from a previous pass vanish. A marked cell
    // still counts as filled.
    for (int r = 0; r < height; ++r) {
        bool full = true;
        for (int c = 0; c < width && full; ++c) {
            full = Cell(c, r) != 0;
        }
        lines[r] = full ? kLineStraight : 0;
        found += full ? 1 : 0;
    }
    return found;
}

// Bottom up, so that a zig-zag line is not looked for just above a row that
// already holds a line.
int RGlass::FindLinesWithZigZag() {
    const int grid = GridIndex();
    int found = 0;
    for (int r = height - 1; r >= 0; --r) {
        bool straight = true;
        for (int c = 0; c < width && straight; ++c) {
            straight = Cell(c, r) != 0;
        }
        bool zigzag = false;
        // A zig-zag line is tried only on a row that is not full and has a row below it, and only
        // if that lower row holds no line. Each column is read at row r + ZigZagOffset(grid, c).
        if (!straight && r < height - 1 && lines[r + 1] == 0) {
            zigzag = true;
            for (int c = 0; c < width && zigzag; ++c) {
                zigzag = Cell(c, r + ZigZagOffset(grid, c)) != 0;
            }
        }
        // When a row is full, the straight flag wins.
        lines[r] = straight ? kLineStraight : zigzag ? kLineZigZag : 0;
        found += lines[r] != 0 ? 1 : 0;
    }
    return found;
}

void RGlass::MarkLines() {
    const int grid = GridIndex();
    for (int r = 0; r < height; ++r) {
        if (lines[r] == 0) continue;
        for (int c = 0; c < width; ++c) {
            // A zig-zag line marks, in each column, the cell at its offset row, the same cells
            // FindLinesWithZigZag tested. A row beyond the glass is skipped.
            const int cell_row = lines[r] == kLineZigZag ? r + ZigZagOffset(grid, c) : r;
            if (cell_row < height) {
                area[IndexOf(c, cell_row)] |= CELL_MARKED;
            }
        }
    }
    Refresh();
}

// Removes the lowest recorded line: every column shifts down by one over it.
bool RGlass::CollapseLine() {
    if (KindWithoutGravity()) {
        return true;
    }
    // Scans up for the lowest row holding a line; if none is left, true ends the collapse.
    int r = height - 1;
    while (r >= 0 && lines[r] == 0)
        --r;
    if (r < 0) {
        return true;
    }
    const int grid = GridIndex();
    for (int c = 0; c < width; ++c) {
        // In each column the cells above the line's cell move down one and cover it. For a zig-zag
        // row that cell is at r plus the offset, clamped to the last row, and row 0 is emptied.
        int over = lines[r] == kLineZigZag ? r + ZigZagOffset(grid, c) : r;
        if (over >= height) over = height - 1;
        for (int i = over - 1; i >= 0; --i) {
            SetCellByte(c, i + 1, Cell(c, i));
        }
        SetCellByte(c, 0, 0);
    }
    // The line flags above r shift down as well. Each call therefore removes one line and returns
    // false. For example, lines at rows 18 and 19 of a 20-row glass take two calls, and the third
    // call returns true.
    for (int i = r - 1; i >= 0; --i) {
        lines[i + 1] = lines[i];
    }
    lines[0] = 0;
    Refresh();
    return false;
}

bool RGlass::CellCanFall(int c, int r) const {
    if (Cell(c, r) == 0) {
        return false;
    }
    // On the triangle grid the cell below is TriangleLowerNeighbour, which must be inside and
    // empty. Other grids use the cell straight below, so the bottom row never falls.
    if (GridIndex() == kTriangle) {
        const GridCell lower = TriangleLowerNeighbour(c, r);
        return IsFree(lower.col, lower.row);
    }
    return r < height - 1 && Cell(c, r + 1) == 0;
}

bool RGlass::AnyBlockCanFall() const {
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            if (CellCanFall(c, r)) return true;
        }
    }
    return false;
}

void RGlass::FloodFill(int c, int r, uint32_t flag, int* counter) {
    // Only the content bits are compared, so marked and unmarked cells of one colour join one
    // group. The flag is set before the neighbours are visited, so each cell is entered once per
    // flag; recursion depth can reach the group's size.
    const uint8_t colour = Cell(c, r) & kCellContentMask;
    FlagWord(c, r) |= flag;
    ++*counter;
    GridCell neighbours[6];
    const int count = SideNeighbours(GridIndex(), c, r, neighbours);
    for (int i = 0; i < count; ++i) {
        const GridCell& next = neighbours[i];
        if (!Inside(next.col, next.row) || next.row < kFirstVisibleRow) continue;
        if ((FlagWord(next.col, next.row) & flag) != 0) continue;
        if ((Cell(next.col, next.row) & kCellContentMask) != colour) continue;
        FloodFill(next.col, next.row, flag, counter);
    }
}

int RGlass::FindColourGroups(int* counter) {
    // For kColumns the search returns -1 while any block can still fall, so groups are counted
    // only on a settled board.
    if (g_game_wide.kind == kColumns && AnyBlockCanFall()) {
        return -1;
    }
    // Clearing both bits here keeps kCellRemovable flags from an earlier pass out of this one.
    std::fill(cell_flags.begin(), cell_flags.end(), 0);
    int total = 0;
    for (int c = 0; c < width; ++c) {
        for (int r = kFirstVisibleRow; r < height; ++r) {
            *counter = 0;
            // counter restarts for every start cell, so each flood fill counts one group from
            // zero.
            if ((FlagWord(c, r) & kCellVisited) != 0 || (Cell(c, r) & kCellContentMask) == 0) {
                continue;
            }
            FloodFill(c, r, kCellVisited, counter);
            // Groups of three or more add to total; for example, groups of 3 and 4 give 7. The
            // second fill walks the same cells, stopped only by the new kCellRemovable flag, since
            // kCellVisited is already set on all of them.
            if (*counter >= 3) {
                total += *counter;
                int marked = 0;
                FloodFill(c, r, kCellRemovable, &marked);
            }
        }
    }
    return total;
}

void RGlass::MarkCellsWithFlag(uint32_t flag) {
    // Only visible rows are read, matching the rows FloodFill walks.
    for (int r = kFirstVisibleRow; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            if (FlagWord(c, r) & flag) area[IndexOf(c, r)] |= CELL_MARKED;
        }
    }
    Refresh();
}

void RGlass::EmptyCellsWithFlag(uint32_t flag) {
    for (int r = kFirstVisibleRow; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            // The flags stay set until the next FindColourGroups clears them.
            if (FlagWord(c, r) & flag) SetCellByte(c, r, 0);
        }
    }
    Refresh();
}

// Every block over a gap falls one row; rows are visited upwards, so a whole
// column above a gap falls together.
bool RGlass::CollapseColumns() {
    if (KindWithoutGravity()) {
        return true;
    }
    bool moved = false;
    for (int c = 0; c < width; ++c) {
        // Starting at height - 2 gives every cell a row below. A block moved into r + 1 leaves r
        // empty, so the block at r - 1 follows in the same pass.
        for (int r = height - 2; r >= 0; --r) {
            if (Cell(c, r) != 0 && Cell(c, r + 1) == 0) {
                SetCellByte(c, r + 1, Cell(c, r));
                SetCellByte(c, r, 0);
                moved = true;
            }
        }
    }
    if (moved) Refresh();
    // True once a pass moves nothing; otherwise each call moves blocks by at most one row.
    return !moved;
}

bool RGlass::CollapseTriangles() {
    if (KindWithoutGravity()) {
        return true;
    }
    bool moved = false;
    // Each row is swept twice, so a cell freed in the first sweep can take a block in the second.
    for (int r = height - 1; r >= 0; --r) {
        for (int pass = 0; pass < 2; ++pass) {
            for (int c = 0; c < width; ++c) {
                if (!CellCanFall(c, r)) continue;
                GridCell target = TriangleLowerNeighbour(c, r);
                // An empty cell straight below is taken in preference to the triangle neighbour.
                if (r < height - 1 && Cell(c, r + 1) == 0) {
                    target = {c, r + 1};
                }
                SetCellByte(target.col, target.row, Cell(c, r));
                SetCellByte(c, r, 0);
                moved = true;
            }
        }
    }
    if (moved) Refresh();
    return !moved;
}

bool RGlass::Save(OConfig& tree, const std::string& prefix) const {
    const std::string area_text = EncodeHex(area);
    // area is written 2 * width characters wide by height rows, and lines as one row of 2 * height
    // characters, the shapes Load checks for. The result is always true.
    tree.SetMatrix(prefix + ".area", area_text.c_str(), 2 * width, height, ' ');
    const std::string lines_text = EncodeHex(lines);
    tree.SetMatrix(prefix + ".lines", lines_text.c_str(), 2 * height, 1, ' ');
    return true;
}

// Both blocks are checked before either is taken, so a refused save leaves
// the glass as it was.
bool RGlass::Load(OConfig& tree, const std::string& prefix) {
    // Load never changes the size: SetSize must already have set the saved width and height, or
    // the shape check refuses the blocks.
    if (width <= 0 || height <= 0) {
        return false;
    }
    std::vector<uint8_t> new_area;
    std::vector<uint8_t> new_lines;
    if (!DecodeHexBlock(tree, prefix + ".area", 2 * width, height, &new_area) ||
        !DecodeHexBlock(tree, prefix + ".lines", 2 * height, 1, &new_lines)) {
        return false;
    }
    area = std::move(new_area);
    lines = std::move(new_lines);
    return true;
}
