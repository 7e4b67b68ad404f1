#pragma once

// A cairo drawing surface and its conversions into the pixel forms the game
// stores: opaque blue-green-red rows, rows with a transparency plane, or rows
// with a colour key.

#include <cairo.h>

#include <cstdint>
#include <string>

#include "gfx/ClpWriter.h"
#include "platform/PngFile.h"

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

constexpr Rgb RgbHex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}
Rgb Mix(const Rgb& a, const Rgb& b, double t);
Rgb Lighter(const Rgb& c, double t);  // towards white
Rgb Darker(const Rgb& c, double t);   // towards black

class Canvas {
  public:
    Canvas(int width, int height);  // fully transparent
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Draws another canvas with its top-left corner at (x, y).
    void Paste(const Canvas& source, double x, double y, double alpha = 1.0);

    // Composited over `matte`: every pixel opaque.
    ClpImage ToOpaque(int32_t kind, uint32_t matte = 0x000000) const;
    // Colours as drawn and a mask from the alpha (0 opaque .. 255 clear).
    ClpImage ToMasked(int32_t kind) const;
    // Pixels less than half covered become the key; the rest are composited
    // over `matte` and kept off the key value.
    ClpImage ToKeyed(uint32_t key, uint32_t matte) const;
    platform::RgbaImage ToRgba() const;

  private:
    // Straight (not premultiplied) colour and alpha of pixel (x, y).
    void PixelAt(int x, int y, uint8_t* r, uint8_t* g, uint8_t* b, uint8_t* a) const;

    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};
