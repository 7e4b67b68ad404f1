#pragma once

// The first screen, in a 400 by 400 window: two door halves slide together
// behind the title picture's window. Once the upper door has stopped, any
// key or click closes the intro, and so do 6 seconds; closing starts the
// music playlist and brings up the main game screen; the intro's images go then.

#include <cstdint>

#include "ui/OEngine.h"

class ADoor;
class OMainWindow;

class AIntroWnd : public OEngine {
  public:
    static constexpr int kCloseAfterMs = 6000;
    // The longest time one update moves the doors by.
    static constexpr int kLongestStepMs = 10;

    // Loads "clp/i1.clp".."clp/i5.clp" in order and places them. A file that
    // does not load ("File i1.clp not found!!!", exit code 255) leaves
    // Loaded() false.
    AIntroWnd(OMainWindow* app, int x, int y, int width, int height);

    bool Loaded() const { return loaded_; }
    // The upper door has come to rest: input may close the intro now.
    bool DoorsStopped() const;
    const ADoor* UpperDoor() const { return upper_door_; }

    void Activate(OEngine** slot) override;
    void Update(int elapsed_ms) override;
    OClip* OnLButtonDown(int x, int y) override;
    void OnKeyDown(int key, uint32_t modifiers) override;

  private:
    bool LoadPieces();
    void PlacePieces();
    void ReleasePieces();
    void Close();

    OMainWindow* app_;
    OClip* picture_ = nullptr;
    ADoor* upper_door_ = nullptr;
    ADoor* lower_door_ = nullptr;
    OClip* top_strip_ = nullptr;
    OClip* bottom_strip_ = nullptr;
    int shown_ms_ = 0;
    bool loaded_ = false;
};
