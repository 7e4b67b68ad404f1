#pragma once

// The six cell sprite sets, a full-size and a preview set per grid, loaded
// once at start-up. Each set is a clip whose children animate one cell
// content: 0 empty, 1..6 the colours, 7 the shadow, 8 the placement marker.

class OClip;

class RSpriteSets {
  public:
    static constexpr int kGrids = 3;

    RSpriteSets() = default;
    RSpriteSets(const RSpriteSets&) = delete;
    RSpriteSets& operator=(const RSpriteSets&) = delete;
    ~RSpriteSets();

    // Loads all six files named by the grid layouts; fails as a whole, and
    // then holds nothing.
    bool Load();
    // Takes ownership of sets made elsewhere (tests build them in memory).
    void Adopt(int grid, OClip* full, OClip* preview);
    void Release();

    const OClip* Full(int grid) const;
    const OClip* Preview(int grid) const;

  private:
    OClip* full_[kGrids] = {};
    OClip* preview_[kGrids] = {};
};
