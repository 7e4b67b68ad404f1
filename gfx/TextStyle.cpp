#include "gfx/TextStyle.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "gfx/OBitmap.h"

namespace {

// Size 0 asks the font engine for its default height; ours is that of 10 points.
constexpr int kDefaultEm = 13;
// Text placed further away than this cannot touch any pixel store.
constexpr int kFarAway = 1 << 24;

// The section holds the pixels, with a spare row above the image.
bool HasBuffer(const OBitmap& bitmap) {
    return !bitmap.failed && bitmap.data != nullptr && bitmap.data->dib != nullptr &&
           bitmap.data->dib->bits != nullptr;
}

uint8_t Mix(uint32_t back, uint32_t text, int shift, unsigned coverage) {
    const unsigned b = (back >> shift) & 0xFF;
    const unsigned t = (text >> shift) & 0xFF;
    return static_cast<uint8_t>((b * (255 - coverage) + t * coverage + 127) / 255);
}

// Composes the coverage at top-down buffer position (left, top) of the
// section: row 0 of that order is the spare row, the last one the bottom row.
void Compose(const platform::TextCoverage& coverage, const TextStyle& style, DibSection* dib,
             int left, int top) {
    const int buffer_rows = dib->height + 1;
    const int first_col = left < 0 ? -left : 0;
    const int last_col = std::min(coverage.width, dib->width - left);
    if (first_col >= last_col) return;
    for (int row = 0; row < coverage.height; ++row) {
        const int buffer_row = top + row;
        if (buffer_row < 0 || buffer_row >= buffer_rows) continue;
        uint8_t* line = dib->bits + static_cast<ptrdiff_t>(dib->pitch) * (dib->height - buffer_row);
        const uint8_t* alpha = &coverage.alpha[static_cast<size_t>(row) * coverage.width];
        for (int col = first_col; col < last_col; ++col) {
            uint8_t* pixel = line + 3 * (left + col);
            const unsigned a = alpha[col];
            pixel[0] = Mix(style.back_colour, style.text_colour, 0, a);
            pixel[1] = Mix(style.back_colour, style.text_colour, 8, a);
            pixel[2] = Mix(style.back_colour, style.text_colour, 16, a);
        }
    }
}

}  // namespace

void TextStyle::SetFace(const char* name) {
    std::memset(face, 0, sizeof(face));
    if (name != nullptr) std::strncpy(face, name, sizeof(face) - 1);
}

TextStyle& CurrentTextStyle() {
    static TextStyle current;
    return current;
}

int EmPixels(int points) {
    if (points == 0) return kDefaultEm;
    // Rounded like the platform's multiply-divide, in 64 bits against overflow.
    const int64_t em = (std::llabs(static_cast<int64_t>(points)) * 96 + 36) / 72;
    return em > INT32_MAX ? INT32_MAX : static_cast<int>(em);
}

platform::FontRequest FontRequestFor(const TextStyle& style) {
    platform::FontRequest font;
    font.face.assign(style.face, strnlen(style.face, sizeof(style.face)));
    font.em_pixels = EmPixels(style.size);
    font.bold = (style.style_flags & kTextBold) != 0;
    font.italic = (style.style_flags & kTextItalic) != 0;
    font.underline = (style.style_flags & kTextUnderline) != 0;
    return font;
}

bool OBitmap::DrawText(const char* text, int x, int y) {
    if (text == nullptr || !HasBuffer(*this)) return false;
    if (x > kFarAway || x < -kFarAway || y > kFarAway || y < -kFarAway) return true;
    const TextStyle& style = CurrentTextStyle();
    platform::TextCoverage coverage;
    if (!platform::Get().Text().Render(FontRequestFor(style), text, &coverage)) return false;
    Compose(coverage, style, data->dib, data->dib_x + x, data->dib_y + y);
    return true;
}

bool OBitmap::TextExtent(const char* text, int* width, int* height) const {
    int measured_width = 0;
    int measured_height = 0;
    const bool measured = text != nullptr && HasBuffer(*this) &&
                          platform::Get().Text().Measure(FontRequestFor(CurrentTextStyle()), text,
                                                         &measured_width, &measured_height);
    if (width != nullptr) *width = measured ? measured_width : 0;
    if (height != nullptr) *height = measured ? measured_height : 0;
    return measured;
}
