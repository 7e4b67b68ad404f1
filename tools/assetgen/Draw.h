#pragma once

// Drawing helpers shared by every picture: paths, gradients, bevelled metal,
// glossy jewels, emblems and text in the Liberation faces.

#include <cairo.h>

#include <string>

#include "tools/assetgen/Canvas.h"

// The house palette: deep blue-violet metal with gold and cyan light.
namespace palette {
constexpr Rgb kNight = RgbHex(0x0B0E1E);
constexpr Rgb kDeep = RgbHex(0x151A36);
constexpr Rgb kSteel = RgbHex(0x3A4170);
constexpr Rgb kSteelLight = RgbHex(0x8C95C8);
constexpr Rgb kGold = RgbHex(0xF2C14E);
constexpr Rgb kGoldDark = RgbHex(0x9A6A12);
constexpr Rgb kCyan = RgbHex(0x5FE3FF);
constexpr Rgb kInk = RgbHex(0xF4F1E8);
}  // namespace palette

void SetColour(cairo_t* cr, const Rgb& c, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Polygon(cairo_t* cr, const double (*points)[2], int count);
// A vertical gradient from `top` to `bottom` over y0..y1, as the source.
void VerticalGradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom);

// A rounded panel of brushed metal with a light top-left and dark lower-right
// bevel of `bevel` pixels.
void MetalPanel(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& base,
                double bevel = 3);
// A sunken well: dark inside, lit on its lower-right rim.
void InsetWell(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& base);
// A round glossy stud.
void Rivet(cairo_t* cr, double cx, double cy, double radius, const Rgb& base);
// A gloss highlight over the upper part of the current path's extents.
void GlossOver(cairo_t* cr, double x, double y, double w, double h, double r, double strength);

// Emblems that tell the six block colours apart without colour:
// 0 circle, 1 square, 2 diamond, 3 triangle, 4 star, 5 cross.
void EmblemPath(cairo_t* cr, int emblem, double cx, double cy, double size);

struct Font {
    const char* family = "Liberation Sans";
    double size = 14;
    bool bold = true;
    bool italic = false;
};
constexpr Font kSansBold{"Liberation Sans", 14, true, false};
constexpr Font kSerifBold{"Liberation Serif", 14, true, false};

struct TextStyle {
    Rgb fill = palette::kInk;
    Rgb fill_bottom = palette::kInk;  // vertical gradient from fill to fill_bottom
    double outline = 0;               // outline width, 0 for none
    Rgb outline_colour = palette::kNight;
    double shadow = 0;  // offset of a soft drop shadow, 0 for none
    double glow = 0;    // radius of a glow in glow_colour, 0 for none
    Rgb glow_colour = palette::kCyan;
};

void UseFont(cairo_t* cr, const Font& font);
double TextWidth(cairo_t* cr, const Font& font, const std::string& text);
// Draws text with its baseline at y; `align` 0 left at x, 1 centred on x, 2 right at x.
void DrawText(cairo_t* cr, const Font& font, const std::string& text, double x, double y, int align,
              const TextStyle& style);
// Centres text in the box, shrinking the size until it fits the width.
void DrawTextInBox(cairo_t* cr, Font font, const std::string& text, double x, double y, double w,
                   double h, const TextStyle& style);
