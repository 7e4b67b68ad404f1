#pragma once

// The board of one game: cells of landed blocks drawn as clips, the search
// for what is to be removed, the removal steps and the collapse after them.
// RGlass itself removes nothing; the grid classes bring lines or colour groups.

#include <cstdint>
#include <string>
#include <vector>

#include "board/GridGeometry.h"

class OClip;
class OConfig;
class OEngine;

// Bit of a cell byte: the cell is to be removed. Bits 0..3 hold the content.
constexpr uint8_t CELL_MARKED = 0x80;
constexpr uint8_t kCellContentMask = 0x0f;

// Bits of the per-cell flag word used by the colour group search.
constexpr uint32_t kCellVisited = 1;
constexpr uint32_t kCellRemovable = 2;

// Line flags per row.
constexpr uint8_t kLineStraight = 1;
constexpr uint8_t kLineZigZag = 2;

// Sort key of the cell clips in the scene.
constexpr double kCellDepth = 3.0;
constexpr int kCellFrameDelayMs = 50;

class RGlass {
  public:
    RGlass() = default;
    RGlass(const RGlass&) = delete;
    RGlass& operator=(const RGlass&) = delete;

    // Slots, in order.
    virtual ~RGlass();
    virtual void SetSize(int w, int h);
    virtual void Refresh();
    virtual void Attach(OEngine* target);
    virtual void ReleaseSprites();
    virtual int FindRemovable() { return 0; }
    virtual void MarkRemovable() {}
    virtual void RemoveMarked() {}
    virtual bool CollapseStep() { return true; }
    virtual bool LoadSprites() { return false; }
    virtual bool Save(OConfig& tree, const std::string& prefix) const;
    virtual bool Load(OConfig& tree, const std::string& prefix);

    // The grid this glass draws (a Grid value).
    virtual int GridIndex() const { return kSquare; }
    // Top-left pixel of cell (c, r).
    virtual GridPoint CellPixel(int c, int r) const;

    bool Inside(int c, int r) const { return c >= 0 && r >= 0 && c < width && r < height; }
    int IndexOf(int c, int r) const { return r * width + c; }
    uint8_t Cell(int c, int r) const { return area[IndexOf(c, r)]; }
    void SetCellByte(int c, int r, uint8_t value) { area[IndexOf(c, r)] = value; }
    // Inside the glass and empty.
    bool IsFree(int c, int r) const { return Inside(c, r) && Cell(c, r) == 0; }
    uint32_t& FlagWord(int c, int r) { return cell_flags[IndexOf(c, r)]; }
    // The clip of a visible cell once Refresh has made it, else null.
    OClip* CellSprite(int c, int r) const { return cell_sprites[IndexOf(c, r)]; }

    OEngine* scene = nullptr;
    bool sprites_loaded = false;
    int origin_x = 0;
    int origin_y = 0;
    int width = 0;
    int height = 0;
    int cell_height = 0;
    int cell_width = 0;
    std::vector<uint8_t> area;
    std::vector<uint8_t> lines;
    bool drawing = true;
    std::vector<OClip*> cell_sprites;
    OClip* glass_set = nullptr;   // owned copy of the grid's full-size set
    OClip* figure_set = nullptr;  // owned copy the figures make their clips from
    std::vector<uint32_t> cell_flags;

    // The grid's full-size set loaded at start-up (not owned); LoadSprites
    // copies it. Set by whoever creates the glass.
    const OClip* source_set = nullptr;

  protected:
    void ReleaseSets();
    // Copies source_set into glass_set and figure_set; false without a source.
    bool CopySourceSets();
    void MakeCellSprites();
    void ShowCell(int c, int r);
    // The shared removal step: every marked cell becomes empty.
    void ClearMarkedCells();

    // Lines, shared by the line glasses. k(c) is the grid's zig-zag offset.
    int FindStraightLines();
    int FindLinesWithZigZag();
    void MarkLines();
    bool CollapseLine();

    // Colour groups, shared by the colour glasses.
    bool CellCanFall(int c, int r) const;
    bool AnyBlockCanFall() const;
    // Flood fill over same-coloured side neighbours in the visible rows:
    // sets `flag` on each cell reached that lacks it and counts them.
    void FloodFill(int c, int r, uint32_t flag, int* counter);
    int FindColourGroups(int* counter);
    void MarkCellsWithFlag(uint32_t flag);
    void EmptyCellsWithFlag(uint32_t flag);
    bool CollapseColumns();
    bool CollapseTriangles();
};

// The kind currently played needs no gravity (the placement kinds).
bool KindWithoutGravity();
