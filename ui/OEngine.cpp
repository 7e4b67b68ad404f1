#include "ui/OEngine.h"

#include <algorithm>
#include <cmath>

#include "app/OWindow.h"
#include "gfx/OClipControl.h"

namespace {

constexpr double kMaxStepsPerUpdate = 5.0;
constexpr double kTiny = 0.00001;
constexpr int kPasteLimit = 100;
constexpr int kKeyTab = 9;
constexpr int kKeyV = 86;
constexpr int kKeyNumpad0 = 96;
constexpr int kKeyInsert = 45;

double Sign(double value) {
    return value > 0 ? 1.0 : value < 0 ? -1.0 : 0.0;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Rect Union(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

Rect Intersection(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// A position truncated to a whole pixel; far-off or undefined positions
// become a coordinate far off the screen.
int ToPixel(double position) {
    constexpr double kFar = 1 << 30;
    if (!(std::fabs(position) < kFar)) return position < 0 ? -(1 << 30) : (1 << 30);
    return static_cast<int>(position);
}

// Where a layer of a clip lands: the whole-pixel origin Draw or DrawSmooth
// uses for it.
void LayerOrigin(const OClip& clip, const OBitmap& layer, int* left, int* top) {
    const double lx = clip.x + layer.x_offset;
    const double ly = clip.y + layer.y_offset;
    if (clip.smooth) {
        *left = OBitmap::SmoothOrigin(lx);
        *top = OBitmap::SmoothOrigin(ly);
    } else {
        *left = ToPixel(lx);
        *top = ToPixel(ly);
    }
}

// The area a clip covers with its layers now.
Rect ClipArea(const OClip& clip) {
    Rect area;
    bool any = false;
    for (const OBitmap* layer : clip.layers) {
        if (!layer) continue;
        int left, top;
        LayerOrigin(clip, *layer, &left, &top);
        const Rect rect{left, top, left + layer->Width(), top + layer->Height()};
        if (rect.Empty()) continue;
        area = any ? Union(area, rect) : rect;
        any = true;
    }
    return area;
}

// Child index * 1000 + frame, the frame shown as the engine counts it.
int FrameCode(const OClip& clip) {
    if (clip.HasFrames() || !clip.HasChildren()) return clip.current_frame;
    const int child = clip.current_child;
    if (child < 0 || child >= static_cast<int>(clip.children.size())) return child * 1000;
    return child * 1000 + clip.children[child]->current_frame;
}

bool SameLayers(const OClip& clip) {
    const auto& drawn = clip.drawn.layers;
    if (drawn.size() != clip.layers.size()) return false;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const OBitmap* layer = clip.layers[i];
        const OClip::DrawnLayer now =
            layer ? OClip::DrawnLayer{layer, layer->x_offset, layer->y_offset, layer->transparency,
                                      layer->colour_key}
                  : OClip::DrawnLayer{};
        if (!(now == drawn[i])) return false;
    }
    return true;
}

}  // namespace

OEngine::OEngine(OWindow* owner, int left, int top, int w, int h) : window(owner) {
    tick_period_ms = window ? std::max<int>(1, static_cast<int>(window->GetTickPeriod())) : 10;
    SetBounds(left, top, w, h);
}

OEngine::~OEngine() {
    delete back_buffer;
    back_buffer = nullptr;
    RemoveAll(true);
}

// --- Clip lists ------------------------------------------------------------------

void OEngine::RemoveAll(bool destroy) {
    controls.clear();
    for (OClip* clip : clips) {
        MarkDrawnAreaDirty(clip);
        if (destroy) delete clip;
    }
    clips.clear();
}

void OEngine::RemoveClip(OClip* clip, bool destroy) {
    if (!Erase(clip)) return;
    // A removed clip takes no more input either; a deleted one must not.
    controls.erase(std::remove(controls.begin(), controls.end(), clip), controls.end());
    if (destroy) delete clip;
}

void OEngine::RemoveControl(OClip* control, bool destroy) {
    RemoveClip(control, destroy);
    controls.erase(std::remove(controls.begin(), controls.end(), control), controls.end());
}

void OEngine::RemoveExpired(bool destroy) {
    std::vector<OClip*> kept;
    kept.reserve(clips.size());
    std::vector<OClip*> expired;
    for (OClip* clip : clips) {
        if (clip->lifetime != 0) {
            kept.push_back(clip);
            continue;
        }
        clip->lifetime = -1;
        MarkDrawnAreaDirty(clip);
        expired.push_back(clip);
    }
    clips.swap(kept);
    for (OClip* clip : expired) {
        controls.erase(std::remove(controls.begin(), controls.end(), clip), controls.end());
        if (destroy) delete clip;
    }
}

void OEngine::AddClip(OClip* clip) {
    if (!clip || (!clip->HasFrames() && !clip->HasChildren())) return;
    clip->drawn.visible = false;
    clip->drawn.valid = false;
    clips.push_back(clip);
}

void OEngine::AddControl(OClip* control) {
    if (!control || (!control->HasFrames() && !control->HasChildren())) return;
    AddClip(control);
    controls.push_back(control);
}

bool OEngine::Erase(OClip* clip) {
    const auto found = std::find(clips.begin(), clips.end(), clip);
    if (found == clips.end()) return false;
    MarkDrawnAreaDirty(clip);
    clips.erase(found);
    return true;
}

void OEngine::MarkDrawnAreaDirty(OClip* clip) {
    if (clip->drawn.valid && clip->drawn.visible) AddDirtyRect(clip->drawn.rect);
}

void OEngine::AddDirtyRect(const Rect& rect) {
    Rect grown = Intersection(rect, Rect{0, 0, width, height});
    if (grown.Empty()) return;
    // Growing can reach rectangles that did not overlap before: repeat.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < dirty_rects.size(); ++i) {
            if (!Overlap(dirty_rects[i], grown)) continue;
            grown = Union(grown, dirty_rects[i]);
            dirty_rects.erase(dirty_rects.begin() + static_cast<ptrdiff_t>(i));
            merged = true;
            break;
        }
    }
    dirty_rects.push_back(grown);
}

void OEngine::SetBounds(int left, int top, int w, int h) {
    x = left;
    y = top;
    width = w;
    height = h;
    if (back_buffer) {
        delete back_buffer;
        back_buffer = new OBitmap(width, height);
        // The new buffer holds nothing yet: the next dirty redraw covers all.
        dirty_rects.clear();
        AddDirtyRect({0, 0, width, height});
    }
}

void OEngine::SortByDepth() {
    std::stable_sort(clips.begin(), clips.end(),
                     [](const OClip* a, const OClip* b) { return a->depth > b->depth; });
}

// --- Movement and animation ------------------------------------------------------

void OEngine::Update(int elapsed_ms) {
    // The window's period as it is now: screens are built during window
    // creation, before the entry function sets the real period.
    if (window) tick_period_ms = std::max<int>(1, static_cast<int>(window->GetTickPeriod()));
    const double steps =
        std::clamp(static_cast<double>(elapsed_ms / tick_period_ms), 0.0, kMaxStepsPerUpdate);
    for (size_t i = 0; i < clips.size();) {
        OClip* clip = clips[i];
        if (clip->moving) {
            if (clip->path.empty()) {
                MoveClip(clip, steps);
            } else if (!FollowPath(clip, steps)) {
                continue;  // a hook removed it; the next clip has its index
            }
        }
        clip->Update(elapsed_ms);
        if (clip->lifetime == 0) {
            OnClipExpired(clip);
            clip->OnExpire();
            RemoveClip(clip, true);
            continue;
        }
        ++i;
    }
    if (skip_redraw) {
        skip_redraw = false;
        return;
    }
    switch (redraw_mode) {
        case 1:
            Redraw();
            break;
        case 2:
            RedrawMoved();
            break;
        case 3:
            RedrawDirty();
            break;
        default:
            break;
    }
}

void OEngine::MoveClip(OClip* clip, double steps) {
    clip->x += clip->velocity_x * steps;
    clip->y += clip->velocity_y * steps;
    clip->depth += clip->velocity_depth * steps;
}

bool OEngine::FollowPath(OClip* clip, double steps) {
    const PathPoint target = clip->path.front();
    const double dx = target.x - clip->x;
    const double dy = target.y - clip->y;
    const double speed = target.speed;
    double sx, sy;
    if (std::fabs(dx) < kTiny) {
        sx = kTiny;
        sy = Sign(dy) * speed;
    } else if (std::fabs(dy) < kTiny) {
        sx = Sign(dx) * speed;
        sy = kTiny;
    } else {
        const double slope = std::fabs(dy / dx);
        sx = Sign(dx) * std::sqrt(speed * speed / (slope * slope + 1));
        sy = Sign(dy) * std::fabs(sx) * slope;
    }
    sx *= steps;
    sy *= steps;
    if (sx * sx + sy * sy < dx * dx + dy * dy) {
        clip->x += sx;
        clip->y += sy;
        return true;
    }
    clip->x = target.x;
    clip->y = target.y;
    clip->path.erase(clip->path.begin());
    if (clip->path.empty()) {
        clip->path.shrink_to_fit();
        clip->OnPathEndReached();
        OnPathEnd(clip, target);
        clip->velocity_x = 0;
        clip->velocity_y = 0;
    } else {
        clip->OnPathPointReached();
        OnPathPoint(clip, target);
    }
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
}

// --- Drawing -----------------------------------------------------------------------

void OEngine::DrawClip(OClip* clip, const Rect* limit) {
    for (const OBitmap* layer : clip->layers) {
        if (!layer) continue;
        int left, top;
        LayerOrigin(*clip, *layer, &left, &top);
        Rect source;
        if (limit)
            source = {limit->left - left, limit->top - top, limit->right - left,
                      limit->bottom - top};
        const Rect* part = limit ? &source : nullptr;
        if (clip->smooth) {
            OBitmap::DrawSmooth(back_buffer, layer, clip->x + layer->x_offset,
                                clip->y + layer->y_offset, part);
        } else {
            OBitmap::Draw(back_buffer, layer, left, top, part);
        }
    }
}

void OEngine::RecordDrawn(OClip* clip) {
    OClip::DrawnState& drawn = clip->drawn;
    drawn.valid = true;
    drawn.visible = clip->visible;
    drawn.x = clip->x;
    drawn.y = clip->y;
    drawn.width = clip->width;
    drawn.height = clip->height;
    drawn.frame = FrameCode(*clip);
    drawn.smooth = clip->smooth;
    drawn.layers.resize(clip->layers.size());
    for (size_t i = 0; i < clip->layers.size(); ++i) {
        const OBitmap* layer = clip->layers[i];
        drawn.layers[i] = layer ? OClip::DrawnLayer{layer, layer->x_offset, layer->y_offset,
                                                    layer->transparency, layer->colour_key}
                                : OClip::DrawnLayer{};
    }
    drawn.rect = ClipArea(*clip);
}

bool OEngine::ChangedSinceDrawn(const OClip* clip) const {
    const OClip::DrawnState& drawn = clip->drawn;
    return !drawn.valid || clip->always_redraw || drawn.x != clip->x || drawn.y != clip->y ||
           drawn.width != clip->width || drawn.height != clip->height ||
           drawn.frame != FrameCode(*clip) || drawn.smooth != clip->smooth ||
           drawn.visible != clip->visible || !SameLayers(*clip);
}

void OEngine::Redraw() {
    if (!back_buffer) return;
    back_buffer->fill_colour = background_colour;
    back_buffer->Fill();
    for (OClip* clip : clips) {
        RecordDrawn(clip);
        if (clip->visible) DrawClip(clip, nullptr);
    }
    dirty_rects.clear();
    RecordOrder();
    if (present) PresentAll();
}

void OEngine::RedrawMoved() {
    if (!back_buffer) return;
    back_buffer->fill_colour = background_colour;
    for (OClip* clip : clips) {
        if (!clip->visible) continue;
        const OClip::DrawnState& drawn = clip->drawn;
        const bool moved = !drawn.valid || ToPixel(drawn.x) != ToPixel(clip->x) ||
                           ToPixel(drawn.y) != ToPixel(clip->y);
        if (!moved && drawn.frame == FrameCode(*clip) && !clip->always_redraw) continue;
        const double old_x = drawn.valid ? drawn.x : clip->x;
        const double old_y = drawn.valid ? drawn.y : clip->y;
        for (OBitmap* layer : clip->layers) {
            if (!layer) continue;
            // Paint the old place in the background colour, then draw anew.
            const uint32_t transparency = layer->transparency;
            const int old_left = ToPixel(old_x + layer->x_offset);
            const int old_top = ToPixel(old_y + layer->y_offset);
            layer->transparency = 256;
            OBitmap::Draw(back_buffer, layer, old_left, old_top);
            layer->transparency = transparency;
            int left, top;
            LayerOrigin(*clip, *layer, &left, &top);
            if (clip->smooth) {
                OBitmap::DrawSmooth(back_buffer, layer, clip->x + layer->x_offset,
                                    clip->y + layer->y_offset);
            } else {
                OBitmap::Draw(back_buffer, layer, left, top);
            }
            if (present) {
                const Rect old_rect{old_left, old_top, old_left + layer->Width(),
                                    old_top + layer->Height()};
                const Rect new_rect{left, top, left + layer->Width(), top + layer->Height()};
                PresentRect(Intersection(Union(old_rect, new_rect), Rect{0, 0, width, height}));
            }
        }
        RecordDrawn(clip);
    }
}

void OEngine::RedrawDirty() {
    if (!back_buffer) return;
    // A clip now listed after one that was drawn later than it has changed
    // places in the stacking order (a sort, or a direct reorder of `clips`).
    int latest_drawn = -1;
    for (OClip* clip : clips) {
        const bool valid = clip->drawn.valid;
        const bool reordered = valid && clip->drawn.order < latest_drawn;
        if (valid) latest_drawn = std::max(latest_drawn, clip->drawn.order);
        if (!reordered && !ChangedSinceDrawn(clip)) continue;
        MarkDrawnAreaDirty(clip);
        RecordDrawn(clip);
        if (clip->visible) AddDirtyRect(clip->drawn.rect);
    }
    back_buffer->fill_colour = background_colour;
    for (const Rect& dirty : dirty_rects) {
        back_buffer->Fill(&dirty);
        for (OClip* clip : clips) {
            if (!clip->visible || !Overlap(clip->drawn.rect, dirty)) continue;
            const Rect part = Intersection(clip->drawn.rect, dirty);
            DrawClip(clip, &part);
        }
    }
    if (present) {
        for (const Rect& dirty : dirty_rects)
            PresentRect(dirty);
    }
    dirty_rects.clear();
    RecordOrder();
}

void OEngine::RecordOrder() {
    for (size_t i = 0; i < clips.size(); ++i)
        clips[i]->drawn.order = static_cast<int>(i);
}

void OEngine::PresentRect(const Rect& rect) {
    if (window && back_buffer && !rect.Empty()) window->PresentImage(back_buffer, x, y, &rect);
}

void OEngine::PresentAll() {
    if (window && back_buffer) window->PresentImage(back_buffer, x, y);
}

void OEngine::RedrawStack() {
    if (!parent) return;
    parent->RedrawStack();
    parent->Redraw();
}

// --- Input -----------------------------------------------------------------------

OClipControl* OEngine::Control(size_t index) const {
    if (index >= controls.size()) return nullptr;
    return dynamic_cast<OClipControl*>(controls[index]);
}

OClip* OEngine::OnMouseMove(int px, int py) {
    OClip* hit = nullptr;
    for (size_t i = 0; i < controls.size(); ++i) {
        OClipControl* control = Control(i);
        if (control && control->visible && control->OnMouseMove(px - x, py - y, button_down))
            hit = control;
    }
    return hit;
}

OClip* OEngine::OnLButtonDown(int px, int py) {
    button_down = true;
    OClip* hit = nullptr;
    for (size_t i = 0; i < controls.size(); ++i) {
        OClipControl* control = Control(i);
        if (control && control->visible && control->OnButtonDown(px - x, py - y)) hit = control;
    }
    return hit;
}

OClip* OEngine::OnLButtonUp(int px, int py) {
    button_down = false;
    for (size_t i = 0; i < controls.size(); ++i) {
        OClipControl* control = Control(i);
        if (!control) continue;
        if (control->visible && control->OnButtonUp(px - x, py - y) && control->pressed) {
            // A release ends every press: disarm them all before the click,
            // so a later release cannot click without a new press.
            for (size_t j = i; j < controls.size(); ++j)
                if (OClipControl* rest = Control(j)) rest->pressed = false;
            OnControlClick(control);
            return control;
        }
        control->pressed = false;
    }
    return nullptr;
}

void OEngine::OnKeyDown(int key, uint32_t modifiers) {
    if (key == kKeyTab) {
        for (size_t i = 0; i < controls.size(); ++i) {
            OClipControl* control = Control(i);
            if (!control || !control->focused) continue;
            control->SetFocus(false);
            const size_t next = (i + 1) % controls.size();
            if (OClipControl* following = Control(next)) following->SetFocus(true);
            if (next <= i) break;  // wrapped to the first: the scan is over
            i = next;
        }
        return;
    }
    const bool ctrl = (modifiers & platform::kModCtrl) != 0;
    const bool shift = (modifiers & platform::kModShift) != 0;
    if ((key == kKeyV && ctrl) || ((key == kKeyNumpad0 || key == kKeyInsert) && shift)) {
        char text[kPasteLimit + 1] = {};
        if (window) window->PasteText(text, kPasteLimit);
        for (int c = 0; c < kPasteLimit && text[c] != '\0'; ++c)
            CharToFocused(static_cast<unsigned char>(text[c]), 0);
        return;
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        OClipControl* control = Control(i);
        if (control && control->visible && control->focused) control->OnKeyDown(key, modifiers);
    }
}

void OEngine::OnChar(int ch, uint32_t modifiers) {
    CharToFocused(ch, modifiers);
}

void OEngine::CharToFocused(int ch, uint32_t modifiers) {
    for (size_t i = 0; i < controls.size(); ++i) {
        OClipControl* control = Control(i);
        if (control && control->visible && control->focused) control->OnCharacter(ch, modifiers);
    }
}

// --- Screen stack ------------------------------------------------------------------

void OEngine::CursorMove() {
    if (!window) return;
    int cx = 0, cy = 0;
    window->GetCursorPos(&cx, &cy);
    OnMouseMove(cx, cy);
}

void OEngine::Activate(OEngine** slot) {
    delete back_buffer;
    back_buffer = new OBitmap(width, height);
    if (slot) {
        current_slot = slot;
        parent = *slot != this ? *slot : nullptr;
        *slot = this;
        if (parent) parent->skip_redraw = true;
    }
    SortByDepth();
    Redraw();
    CursorMove();
}

void OEngine::Deactivate(int result) {
    delete back_buffer;
    back_buffer = nullptr;
    if (parent && current_slot) {
        OEngine* covered = parent;
        *current_slot = covered;
        parent = nullptr;
        current_slot = nullptr;
        covered->Redraw();
        covered->CursorMove();
        covered->OnChildClosed(this, result);
        skip_redraw = true;
    }
}
