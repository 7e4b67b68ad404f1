#pragma once

// The base of every screen and dialog: a rectangle of the window with its own
// back buffer, a depth-sorted list of clips that it moves, animates and draws,
// the controls among them that receive input, and the screen stack.

#include <cstdint>
#include <vector>

#include "gfx/OBitmap.h"
#include "gfx/OClip.h"

class OWindow;
class OClipControl;

class OEngine {
  public:
    OEngine(OWindow* window, int x, int y, int width, int height);
    OEngine(const OEngine&) = delete;
    OEngine& operator=(const OEngine&) = delete;

    // Slots, in order.
    virtual ~OEngine();
    virtual void RemoveAll(bool destroy);
    virtual void RemoveClip(OClip* clip, bool destroy);
    virtual void RemoveControl(OClip* control, bool destroy);
    virtual void RemoveExpired(bool destroy);
    virtual void AddClip(OClip* clip);
    virtual void AddControl(OClip* control);
    virtual void Update(int elapsed_ms);
    virtual OClip* OnMouseMove(int x, int y);
    virtual OClip* InputHook9() { return nullptr; }
    virtual OClip* InputHook10() { return nullptr; }
    virtual OClip* OnLButtonDown(int x, int y);
    virtual OClip* OnLButtonUp(int x, int y);
    virtual OClip* InputHook13() { return nullptr; }
    virtual void OnKeyDown(int key, uint32_t modifiers);
    virtual OClip* InputHook15() { return nullptr; }
    virtual void OnControlClick(OClip* /*control*/) {}
    virtual void OnChar(int ch, uint32_t modifiers);
    virtual void OnChildClosed(OEngine* /*child*/, int /*result*/) {}
    virtual void OnClipExpired(OClip* /*clip*/) {}
    virtual void OnPathPoint(OClip* /*clip*/, const PathPoint& /*point*/) {}
    virtual void OnPathEnd(OClip* /*clip*/, const PathPoint& /*point*/) {}
    virtual void Activate(OEngine** slot);
    virtual void Deactivate(int result);
    // Slot 24: loads images and builds clips and controls, once after construction.
    virtual bool Build() { return true; }

    void SetBounds(int x, int y, int width, int height);
    void SetClipVisible(OClip* clip, bool visible) { clip->visible = visible; }
    // Mode 1: fills the whole back buffer, draws every clip and presents it.
    void Redraw();
    void RedrawStack();
    // Stable; a higher depth goes first, so lower depths are drawn on top.
    void SortByDepth();
    bool IsActive() const { return back_buffer != nullptr; }
    // Adds a rectangle (screen coordinates) to the areas redrawn by mode 3,
    // merged with every one it overlaps.
    void AddDirtyRect(const Rect& rect);

    OWindow* window = nullptr;
    std::vector<Rect> dirty_rects;
    std::vector<OClip*> clips;
    std::vector<OClip*> controls;
    int redraw_mode = 1;
    uint32_t background_colour = 0;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    bool present = true;
    bool button_down = false;
    OBitmap* back_buffer = nullptr;
    OEngine* parent = nullptr;
    bool skip_redraw = false;
    int tick_period_ms = 10;
    OEngine** current_slot = nullptr;

  private:
    void MoveClip(OClip* clip, double steps);
    // Moves a clip along its path; false when a hook took it out of `clips`.
    bool FollowPath(OClip* clip, double steps);
    void RedrawMoved();
    void RedrawDirty();
    void DrawClip(OClip* clip, const Rect* limit);
    void RecordDrawn(OClip* clip);
    void RecordOrder();
    bool ChangedSinceDrawn(const OClip* clip) const;
    void PresentRect(const Rect& rect);
    void PresentAll();
    void MarkDrawnAreaDirty(OClip* clip);
    bool Erase(OClip* clip);
    OClipControl* Control(size_t index) const;
    void CharToFocused(int ch, uint32_t modifiers);
    void CursorMove();
};
