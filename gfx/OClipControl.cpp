/*
 * Hit-tests a control by its rectangle and, with precise_hit, by the current frame's pixels;
 * ShowChild switches the look only when it changes.
 */
#include "gfx/OClipControl.h"

bool OClipControl::IsInside(int px, int py) const {
    if (px < x || px > x + width || py < y || py > y + height) return false;
    if (!precise_hit) return true;
    const OBitmap* frame = CurrentBitmap();
    if (frame == nullptr) return false;
    // Converts the point to frame pixels: with x 100 and x_offset 4, px 110 lands on column 6.
    const double fx = px - x - frame->x_offset;
    const double fy = py - y - frame->y_offset;
    if (fx < 0 || fx >= frame->Width() || fy < 0 || fy >= frame->Height()) return false;
    return frame->GetPixel(static_cast<int>(fx), static_cast<int>(fy)) != frame->colour_key;
}

void OClipControl::ShowChild(int child) {
    if (current_child != child) SetFrame(0, child);
}
