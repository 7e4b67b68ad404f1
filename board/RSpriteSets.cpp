/*
 * Owns one full-size and one preview clip per grid. Load builds both clips for each grid in turn,
 * and any failure releases everything loaded so far. Adopt replaces and deletes earlier clips. The
 * accessors give null for a grid out of range or not loaded.
 */
#include "board/RSpriteSets.h"

#include "board/GridGeometry.h"
#include "gfx/OClip.h"

RSpriteSets::~RSpriteSets() {
    Release();
}

bool RSpriteSets::Load() {
    Release();
    for (int grid = 0; grid < kGrids; ++grid) {
        const GridLayout& layout = LayoutOfGrid(grid);
        auto* full = new OClip;
        auto* preview = new OClip;
        // Because of short-circuit evaluation, the preview is not loaded when the full set fails.
        const bool loaded = full->Load(layout.full_set) && preview->Load(layout.preview_set);
        // The pair is adopted before the check, so Release frees even a failed pair.
        Adopt(grid, full, preview);
        if (!loaded) {
            Release();
            return false;
        }
    }
    return true;
}

void RSpriteSets::Adopt(int grid, OClip* full, OClip* preview) {
    // An out-of-range grid still consumes the clips by deleting them.
    if (grid < 0 || grid >= kGrids) {
        delete full;
        delete preview;
        return;
    }
    delete full_[grid];
    delete preview_[grid];
    full_[grid] = full;
    preview_[grid] = preview;
}

void RSpriteSets::Release() {
    for (int grid = 0; grid < kGrids; ++grid) {
        delete full_[grid];
        delete preview_[grid];
        // Nulling the slots lets the destructor and Load call Release again safely.
        full_[grid] = nullptr;
        preview_[grid] = nullptr;
    }
}

const OClip* RSpriteSets::Full(int grid) const {
    return grid >= 0 && grid < kGrids ? full_[grid] : nullptr;
}

const OClip* RSpriteSets::Preview(int grid) const {
    return grid >= 0 && grid < kGrids ? preview_[grid] : nullptr;
}
