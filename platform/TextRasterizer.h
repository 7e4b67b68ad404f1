#pragma once

// Turns a line of 8-bit (Latin-1) text into antialiased coverage. The graphics
// layer composes the coverage into its own pixel stores with the text and
// background colours of the current style.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FontRequest {
    std::string face;    // "Arial", "Times New Roman", ...
    int em_pixels = 13;  // character height in pixels (size in points at 96 dpi)
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Coverage of one rendered line: 0 = background, 255 = full text colour.
// Rows top-down, `width` bytes each.
struct TextCoverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

class TextRasterizer {
  public:
    virtual ~TextRasterizer() = default;
    // Size of the cell the text occupies when rendered (width 0 for "").
    virtual bool Measure(const FontRequest& font, std::string_view latin1, int* width,
                         int* height) = 0;
    // Renders the text; the coverage has the size Measure reports.
    virtual bool Render(const FontRequest& font, std::string_view latin1, TextCoverage* out) = 0;
};

}  // namespace platform
