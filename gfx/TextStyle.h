#pragma once

// The style text is drawn and measured in. Callers fill the one current style
// before each OBitmap::DrawText or TextExtent call; text elements and edit
// fields keep styles of their own and make them current when they draw.

#include <cstdint>

#include "platform/TextRasterizer.h"

enum TextStyleFlag : uint32_t {
    kTextBold = 1,
    kTextItalic = 2,
    kTextUnderline = 4,
};

// Copied as a whole; the member defaults are those of the current style.
struct TextStyle {
    uint32_t text_colour = 0x000000;
    uint32_t back_colour = 0xFFFFFF;
    uint32_t style_flags = 0;
    uint32_t charset = 1;  // handed to the font engine; 1 = the default set
    int32_t size = 10;     // points
    char face[32] = "Arial";

    // Copies the name, cut to 31 characters.
    void SetFace(const char* name);
};
static_assert(sizeof(TextStyle) == 52, "the style is copied as one block");

// The one current style, holding the defaults until a caller changes it.
TextStyle& CurrentTextStyle();

// Em height in pixels of a size in points on a 96 dots-per-inch screen.
int EmPixels(int points);

platform::FontRequest FontRequestFor(const TextStyle& style);
