/*
 * Animates clips that each own either bitmap frames or child clips, and adding one kind deletes
 * the other. Entry 0 of layers points at the bitmap on view: a child that changes frame also sets
 * its parent's entry and fires the parent's hooks. Update counts down lifetime, expires clips that
 * leave their bounds, and once frame_delay milliseconds have built up it applies the current
 * frame's action. Copy rebuilds a clip from another by sharing each frame's pixel store and
 * copying children recursively.
 */
#include "gfx/OClip.h"

#include <algorithm>

#include "gfx/ClpReader.h"

OClip::OClip(DibSection* atlas_section) : atlas(atlas_section) {}

// The atlas comes from the source before Copy runs, so copied children are built on the same
// section.
OClip::OClip(const OClip* source, int extra) : atlas(source ? source->atlas : nullptr) {
    Copy(source, extra);
}

OClip::~OClip() {
    Clear();
}

bool OClip::Load(const char* path) {
    return LoadClp(this, path);
}

// Deletes the owned frames and children and empties layers, so CurrentBitmap gives null until
// Reset or AddFrame refills entry 0.
void OClip::Clear() {
    for (OClip* child : children)
        delete child;
    for (OBitmap* frame : frames)
        delete frame;
    children.clear();
    frames.clear();
    layers.clear();
}

void OClip::Reset() {
    // Owned frames and children go first, so that resetting never leaks them.
    if (!frames.empty() || !children.empty()) Clear();
    width = 0;
    height = 0;
    x = 0;
    y = 0;
    depth = 0;
    velocity_x = 0;
    velocity_y = 0;
    velocity_depth = 0;
    transparency = -1;
    current_frame = 0;
    frame_count = 0;
    current_child = 0;
    child_count = 0;
    visible = true;
    stopped = false;
    smooth = false;
    // The parent link stays: a child that reloads or recopies itself is
    // still owned by, and shown through, its parent.
    layers.assign(1, nullptr);
    lifetime = -1;
    bounded = false;
    frame_changed = nullptr;
    bounds_left = -1;
    bounds_right = -1;
    bounds_top = -1;
    bounds_bottom = -1;
    frame_delay = 100;
    elapsed = 0;
}

// Sizes grow to the largest frame: frames of 32x16 and 20x40 give 32x40. Entry 0 of layers shows
// frame 0 here, not the current frame.
void OClip::AddFrame(OBitmap* bitmap) {
    if (!bitmap) return;
    // A clip with children drops them before it takes a frame.
    if (HasChildren()) {
        Clear();
        Reset();
    }
    frames.push_back(bitmap);
    width = std::max(width, bitmap->Width());
    height = std::max(height, bitmap->Height());
    frame_count = static_cast<int>(frames.size());
    if (layers.empty()) layers.push_back(nullptr);
    layers[0] = frames[0];
    if (parent) {
        parent->width = std::max(parent->width, bitmap->Width());
        parent->height = std::max(parent->height, bitmap->Height());
        if (parent->layers.empty()) parent->layers.push_back(nullptr);
        parent->layers[0] = frames[0];
    }
}

// A clip with frames deletes them before its first child; the child shares this clip's atlas.
OClip* OClip::AddChild() {
    if (HasFrames()) {
        Clear();
        Reset();
    }
    auto* child = new OClip(atlas);
    child->parent = this;
    children.push_back(child);
    child_count = static_cast<int>(children.size());
    return child;
}

// An out-of-range frame falls back to 0: frame 7 with five frames shows frame 0.
void OClip::SetFrame(int frame, int child) {
    if (HasFrames()) {
        elapsed = 0;
        if (frame < 0 || frame >= frame_count) frame = 0;
        current_frame = frame;
        OnFrameChanged();
        if (frame_changed) frame_changed(this);
        if (layers.empty()) layers.push_back(nullptr);
        layers[0] = frames[frame];
        if (parent) {
            if (parent->layers.empty()) parent->layers.push_back(nullptr);
            parent->layers[0] = frames[frame];
            parent->OnFrameChanged();
            if (parent->frame_changed) parent->frame_changed(parent);
        }
        return;
    }
    if (!HasChildren()) return;
    child_count = static_cast<int>(children.size());
    // A child of -1 keeps the current pick, and any other out-of-range index picks child 0.
    if (child != -1) current_child = (child >= 0 && child < child_count) ? child : 0;
    if (current_child < 0 || current_child >= child_count) current_child = 0;
    OClip* shown = children[current_child];
    // A group mirrors the frame count and frame of the child it shows.
    frame_count = shown->frame_count;
    shown->SetFrame(frame, -1);
    current_frame = shown->current_frame;
    OnFrameChanged();
    if (frame_changed) frame_changed(this);
}

// Unlike SetFrame, an out-of-range frame goes to the last frame: frame 9 of four frames marks
// frame 3.
void OClip::SetFrameAction(int frame, int action, int arg1, int arg2, int child) {
    if (HasFrames()) {
        if (frame < 0 || frame >= static_cast<int>(frames.size()))
            frame = static_cast<int>(frames.size()) - 1;
        OBitmap* bitmap = frames[frame];
        bitmap->action = action;
        bitmap->action_arg1 = arg1;
        bitmap->action_arg2 = arg2;
        return;
    }
    if (!HasChildren()) return;
    if (child < 0 || child >= static_cast<int>(children.size())) child = 0;
    children[child]->SetFrameAction(frame, action, arg1, arg2, child);
}

// A child index out of range, including -1, sets the delay on every child; a clip without children
// keeps it itself.
void OClip::SetFrameDelay(int ms, int child) {
    if (!HasChildren()) {
        frame_delay = ms;
        return;
    }
    if (child >= 0 && child < static_cast<int>(children.size())) {
        children[child]->SetFrameDelay(ms, -1);
        return;
    }
    for (OClip* each : children)
        each->SetFrameDelay(ms, -1);
}

// Children are reached only when this clip holds no frames.
void OClip::SetColourKey(uint32_t key) {
    for (OBitmap* frame : frames)
        frame->SetColourKey(key);
    if (HasFrames()) return;
    for (OClip* child : children)
        child->SetColourKey(key);
}

void OClip::SetTransparency(int level) {
    transparency = level;
    for (OBitmap* frame : frames)
        frame->transparency = static_cast<uint32_t>(level);
    for (OClip* child : children)
        child->SetTransparency(level);
}

// A source that holds both frames and children is refused and this clip is left unchanged.
void OClip::Copy(const OClip* source, int extra) {
    if (!source || source == this) return;
    if (source->HasFrames() && source->HasChildren()) return;
    Clear();
    Reset();
    width = source->width;
    height = source->height;
    for (const OBitmap* frame : source->frames) {
        // The bitmap copy constructor starts the action fields at 0, so they are copied by hand
        // below.
        auto* copy = new OBitmap(*frame);
        copy->action = frame->action;
        copy->action_arg1 = frame->action_arg1;
        copy->action_arg2 = frame->action_arg2;
        frames.push_back(copy);
    }
    for (const OClip* child : source->children) {
        auto* copy = new OClip(child, extra);
        copy->parent = this;
        children.push_back(copy);
    }
    child_count = static_cast<int>(children.size());
    if (HasFrames()) {
        frame_count = static_cast<int>(frames.size());
        layers[0] = frames[0];
    } else if (HasChildren()) {
        frame_count = children[0]->frame_count;
        layers[0] = children[0]->CurrentBitmap();
    }
    // The new frames may sit where the freed ones were: what was drawn can no
    // longer be recognised by address, so the screen must draw the clip anew.
    drawn.frame = DrawnState::kUnknownFrame;
}

// Only a positive lifetime counts down, and it stops at 0; 0 and -1 stay as they are. A group
// passes the time only to its shown child.
void OClip::Update(int elapsed_ms) {
    if (lifetime > 0) lifetime = std::max(lifetime - elapsed_ms, 0);
    if (!HasFrames()) {
        if (HasChildren() && current_child >= 0 &&
            current_child < static_cast<int>(children.size()))
            children[current_child]->Update(elapsed_ms);
        return;
    }
    // The clip must lie wholly inside its bounds: with bounds_right 100, x 90 and width 20, the
    // right edge 110 expires it. This happens on each Update that finds it outside.
    if (bounded && (x < bounds_left || y < bounds_top || bounds_right < x + width ||
                    bounds_bottom < y + height)) {
        lifetime = 0;
        OnExpire();
    }
    // With frame_delay 100 and 40 ms ticks the action runs on the third tick, at 120 ms, and the
    // 20 ms over is dropped.
    elapsed += elapsed_ms;
    if (elapsed < frame_delay) return;
    // The stopped flag is shared around the action, so a stop inside a child stops the group and a
    // stopped group stops the shown child.
    if (parent) stopped = parent->stopped;
    ApplyFrameAction();
    if (parent) parent->stopped = stopped;
    elapsed = 0;
}

// Runs only when frames is not empty, since the clamp needs at least one frame.
void OClip::ApplyFrameAction() {
    const OBitmap* frame = frames[std::clamp<int>(current_frame, 0, frames.size() - 1)];
    const int arg1 = frame->action_arg1;
    const int arg2 = frame->action_arg2;
    OClip* owner = parent ? parent : this;
    switch (frame->action) {
        case kActionNotify:
            owner->OnFrameEvent(arg1, arg2);
            [[fallthrough]];
        // SetFrame turns a step past the last frame into frame 0: with three frames, frame 2 goes
        // on to 0.
        case kActionAdvance:
            if (!stopped && frames.size() > 1) SetFrame(current_frame + 1, -1);
            break;
        case kActionStop:
            stopped = true;
            break;
        case kActionExpire:
            owner->lifetime = 0;
            owner->OnExpire();
            break;
        // Without a parent, or with arg2 -1, the jump stays within this clip; otherwise the parent
        // shows child arg2 at frame arg1.
        case kActionJump:
            if (stopped) break;
            if (!parent || arg2 == -1) {
                SetFrame(arg1, -1);
            } else {
                parent->SetFrame(arg1, arg2);
            }
            break;
        case kActionJumpAndStop:
            // Here 1000, not -1, keeps the jump inside this clip, and the clip stops even if it
            // was already stopped.
            if (!parent || arg2 == 1000) {
                SetFrame(arg1, -1);
            } else {
                parent->SetFrame(arg1, arg2);
            }
            stopped = true;
            break;
        default:
            break;
    }
}
