#pragma once

// A deterministic stand-in for the font engine: every character is a cell of
// the same width, so layouts can be checked to the pixel without real fonts.

#include <memory>

#include "platform/TextRasterizer.h"

namespace platform {

class FixedTextRasterizer : public TextRasterizer {
  public:
    // Cell width of every character: half the em height, at least 1.
    static int CellWidth(const FontRequest& font);
    // Line height: the em height plus a quarter of it as leading, at least 1.
    static int CellHeight(const FontRequest& font);

    bool Measure(const FontRequest& font, std::string_view latin1, int* width,
                 int* height) override;
    // Blanks leave their cell empty; any other character fills a box inside
    // its cell with full coverage and its left edge with half coverage; an
    // underline fills the cell's bottom row.
    bool Render(const FontRequest& font, std::string_view latin1, TextCoverage* out) override;
};

std::unique_ptr<TextRasterizer> CreateFixedTextRasterizer();

}  // namespace platform
