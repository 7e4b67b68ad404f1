// Loads arbitrary bytes as a clp file, then draws every frame it produced, so
// that a store and mask that disagree in size show up as bad reads.

#include <cstddef>
#include <cstdint>

#include "gfx/ClpReader.h"
#include "gfx/OBitmap.h"
#include "gfx/OClip.h"

namespace {

void DrawFrames(const OClip& clip, OBitmap* canvas) {
    for (const OBitmap* frame : clip.frames) {
        OBitmap::Draw(canvas, frame, frame->x_offset % 32, frame->y_offset % 32);
        OBitmap::DrawSmooth(canvas, frame, 1.5, 2.25);
    }
    for (const OClip* child : clip.children)
        DrawFrames(*child, canvas);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OClip clip;
    LoadClpFromMemory(&clip, data, size);
    OBitmap canvas(48, 48);
    DrawFrames(clip, &canvas);
    return 0;
}
