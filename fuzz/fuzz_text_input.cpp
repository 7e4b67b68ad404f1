// Lays arbitrary bytes out as a paged text, then types the same bytes into an
// edit field as keys and characters, so that layout loops, caret and scroll
// arithmetic and clipped text drawing meet every kind of input.

#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/AClipText.h"
#include "gfx/OClipEdit.h"
#include "gfx/TextStyle.h"
#include "platform/FakePlatform.h"
#include "platform/FixedTextRasterizer.h"

namespace {

void InstallPlatform() {
    static platform::FakePlatform fake;
    static const bool installed = [] {
        platform::Install(&fake);
        fake.SetTextRasterizer(platform::CreateFixedTextRasterizer());
        return true;
    }();
    (void)installed;
}

void LayOut(const uint8_t* data, size_t size) {
    TextStyle style;
    style.size = 1 + data[0] % 40;
    const int page_width = 1 + data[1] * 3;
    const int page_height = 1 + data[2] * 2;
    AClipText text(&style, 0, 0, page_width, page_height);
    text.shadow = (data[3] & 1) != 0;
    const std::string body(reinterpret_cast<const char*>(data + 4), size - 4);
    text.SetText(body.c_str(), data[3] >> 1);
}

void Type(const uint8_t* data, size_t size) {
    OClipEdit edit;
    OClip look;
    auto* frame = new OBitmap();
    frame->Create(1 + data[1] % 200, 1 + data[2] % 40);
    look.AddFrame(frame);
    edit.Copy(&look, 0);
    edit.margin_x = data[0] % 8;
    edit.margin_y = data[0] % 5;
    edit.max_length = data[3];
    edit.SetFocus(true);
    for (size_t i = 4; i + 1 < size; i += 2) {
        const int value = data[i + 1];
        switch (data[i] % 4) {
            case 0:
                edit.OnCharacter(value, 0);
                break;
            case 1:
                edit.OnKeyDown(35 + value % 12, 0);
                break;
            case 2:
                edit.Update(value * 3);
                break;
            default:
                edit.OnButtonDown(value, value / 2);
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4 || size > 4096) return 0;
    InstallPlatform();
    LayOut(data, size);
    Type(data, size);
    return 0;
}
