/*
 * Lays text out as a row of equal cells, one per character, and fills an 8-bit coverage buffer for
 * it. Render calls Measure first, which checks the size and writes the buffer's width and height,
 * then zeroes the buffer and has RenderCell paint each character at x = index × cell width.
 */
#include "platform/FixedTextRasterizer.h"

#include <algorithm>

namespace platform {

namespace {

// Larger requests are refused rather than allocating absurd coverage buffers.
constexpr int kMaxEm = 2048;
// Measure refuses more characters than kMaxWidth / cell width, which keeps the total width within
// int; at em 20 (cell 10) that is 104857 characters.
constexpr int kMaxWidth = 1 << 20;

bool Usable(const FontRequest& font) {
    return font.em_pixels > 0 && font.em_pixels <= kMaxEm;
}

// The box covers rows max(top, 0) to cell_h − 2 and columns 1 to cell_w − 2; the last column and
// the bottom row stay empty unless underlined. At em 8 (cell 4×10), top is 2, so rows 2–8 hold 128
// then 255, 255, 0.
void RenderCell(const FontRequest& font, uint8_t ch, int cell_x, TextCoverage* out) {
    const int cell_w = FixedTextRasterizer::CellWidth(font);
    const int cell_h = out->height;
    if (ch != ' ') {
        const int top = cell_h - font.em_pixels;
        for (int row = std::max(top, 0); row < cell_h - 1; ++row) {
            uint8_t* line = &out->alpha[static_cast<size_t>(row) * out->width + cell_x];
            line[0] = 128;
            for (int col = 1; col < cell_w - 1; ++col)
                line[col] = 255;
        }
    }
    if (font.underline) {
        uint8_t* bottom = &out->alpha[static_cast<size_t>(cell_h - 1) * out->width + cell_x];
        std::fill(bottom, bottom + cell_w, uint8_t{255});
    }
}

}  // namespace

int FixedTextRasterizer::CellWidth(const FontRequest& font) {
    return std::max(1, font.em_pixels / 2);
}

int FixedTextRasterizer::CellHeight(const FontRequest& font) {
    return std::max(1, font.em_pixels + font.em_pixels / 4);
}

bool FixedTextRasterizer::Measure(const FontRequest& font, std::string_view latin1, int* width,
                                  int* height) {
    // Usable must pass before CellWidth's result is used, so em sizes outside 1–2048 fail here and
    // leave width and height unwritten.
    if (!Usable(font) || latin1.size() > static_cast<size_t>(kMaxWidth / CellWidth(font))) {
        return false;
    }
    *width = CellWidth(font) * static_cast<int>(latin1.size());
    *height = CellHeight(font);
    return true;
}

bool FixedTextRasterizer::Render(const FontRequest& font, std::string_view latin1,
                                 TextCoverage* out) {
    if (!Measure(font, latin1, &out->width, &out->height)) return false;
    // Measure has already set out's size; zero coverage is what blanks and the gaps around each
    // box show.
    out->alpha.assign(static_cast<size_t>(out->width) * out->height, 0);
    const int cell_w = CellWidth(font);
    for (size_t i = 0; i < latin1.size(); ++i) {
        RenderCell(font, static_cast<uint8_t>(latin1[i]), static_cast<int>(i) * cell_w, out);
    }
    return true;
}

std::unique_ptr<TextRasterizer> CreateFixedTextRasterizer() {
    return std::make_unique<FixedTextRasterizer>();
}

}  // namespace platform
