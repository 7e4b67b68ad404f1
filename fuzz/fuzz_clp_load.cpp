// Loads arbitrary bytes as a clp file, then draws every frame it produced, so
// that a store and mask that disagree in size show up as bad reads. Bytes
// without the clp signature are decoded as the JPEG stream of one image, since
// the enciphered payloads of real files are out of the fuzzer's reach.

#include <cstddef>
#include <cstdint>
#include <cstring>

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

bool HasSignature(const uint8_t* data, size_t size) {
    return size >= clp::kSignatureSize &&
           std::memcmp(data, clp::kSignature, clp::kSignatureSize) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OBitmap canvas(48, 48);
    if (!HasSignature(data, size)) {
        OBitmap image(8, 8);
        if (DecodeJpeg(&image, data, size, nullptr)) OBitmap::Draw(&canvas, &image, 0, 0);
        return 0;
    }
    OClip clip;
    LoadClpFromMemory(&clip, data, size);
    DrawFrames(clip, &canvas);
    return 0;
}
