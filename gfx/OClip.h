#pragma once

// A positioned element that shows one of its frames, or groups child clips of
// which one is current. Frames advance with elapsed time and carry an action
// code (advance, stop, expire, jump, jump and stop, notify).

#include <cstdint>
#include <limits>
#include <vector>

#include "gfx/OBitmap.h"

// Frame action codes carried by each frame (OBitmap::action).
enum FrameAction : int {
    kActionAdvance = 0,
    kActionStop = 1,
    kActionExpire = 2,
    kActionJump = 3,
    kActionJumpAndStop = 4,
    kActionNotify = 5,
};

// One target of a clip's path: the screen moves the clip there at `speed`
// pixels per tick period.
struct PathPoint {
    double x = 0;
    double y = 0;
    double speed = 0;
};

class OClip {
  public:
    explicit OClip(DibSection* atlas = nullptr);
    OClip(const OClip* source, int extra);  // copy construction through Copy
    OClip(const OClip&) = delete;
    OClip& operator=(const OClip&) = delete;

    // Slots, in order.
    virtual ~OClip();
    virtual bool Load(const char* path);
    virtual void Copy(const OClip* source, int extra);
    virtual void OnPathPointReached() {}
    virtual void OnPathEndReached() {}
    virtual void OnFrameEvent(int /*arg1*/, int /*arg2*/) {}
    virtual void OnExpire() {}
    virtual void Update(int elapsed_ms);
    virtual void OnFrameChanged() {}

    void Clear();
    void Reset();
    void AddFrame(OBitmap* bitmap);
    OClip* AddChild();
    void SetFrame(int frame, int child);
    // With children only, `child` picks the child (out of range: child 0).
    void SetFrameAction(int frame, int action, int arg1, int arg2, int child = -1);
    void SetFrameDelay(int ms, int child = -1);
    void SetColourKey(uint32_t key);
    void SetTransparency(int level);
    // Applies the current frame's action once its time is up.
    void ApplyFrameAction();

    bool HasFrames() const { return !frames.empty(); }
    bool HasChildren() const { return !children.empty(); }
    // The frame on view (layers entry 0), or null.
    OBitmap* CurrentBitmap() const { return layers.empty() ? nullptr : layers[0]; }

    int width = 0;
    int height = 0;
    double x = 0;
    double y = 0;
    double depth = 0;
    double velocity_x = 0;
    double velocity_y = 0;
    double velocity_depth = 0;
    int transparency = -1;
    int current_frame = 0;
    int frame_count = 0;
    int current_child = 0;
    int child_count = 0;
    bool visible = true;
    bool stopped = false;
    bool smooth = false;
    std::vector<OBitmap*> frames;
    std::vector<OClip*> children;
    OClip* parent = nullptr;
    std::vector<OBitmap*> layers{nullptr};
    int lifetime = -1;
    bool bounded = false;
    void (*frame_changed)(OClip* clip) = nullptr;
    int bounds_left = -1;
    int bounds_right = -1;
    int bounds_top = -1;
    int bounds_bottom = -1;
    int frame_delay = 100;
    int elapsed = 0;
    DibSection* atlas = nullptr;

    // Kept for the screen engine: whether it moves this clip, whether redraw
    // modes 2 and 3 redraw it every tick, its path, and what was last drawn.
    bool moving = false;
    bool always_redraw = false;
    // A vector: an empty one holds no memory, and most clips never move
    // along a path (a deque keeps a block even when empty).
    std::vector<PathPoint> path;
    struct DrawnLayer {
        const OBitmap* bitmap = nullptr;
        int x_offset = 0;
        int y_offset = 0;
        uint32_t transparency = 0;
        uint32_t colour_key = kNoColourKey;
        bool operator==(const DrawnLayer&) const = default;
    };
    struct DrawnState {
        bool valid = false;    // false until drawn once, and after AddClip
        bool visible = false;  // visible when last drawn
        double x = 0;
        double y = 0;
        int width = 0;
        int height = 0;
        // No frame code is ever this: the clip must be drawn anew.
        static constexpr int kUnknownFrame = std::numeric_limits<int>::min();
        int frame = -1;  // child index * 1000 + frame
        bool smooth = false;
        std::vector<DrawnLayer> layers;
        Rect rect;      // the area last covered
        int order = 0;  // index in the screen's list when last drawn
    } drawn;
};
