// The application icon: the window's own picture and the desktop's icons,
// all drawn from one set of shapes on a 64-unit square.

#include <cairo-svg.h>

#include <string>
#include <vector>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Draw.h"

namespace {

// Drawing units of the icon's square; Icon scales by side / kSide, so the 128-pixel window icon
// draws at 2.0 and the 48-pixel desktop icon at 0.75.
constexpr double kSide = 64;
constexpr int kWindowIconSide = 128;
constexpr int kDesktopSides[] = {48, 64, 128, 256};

// A four-block figure above a row of blocks, the name's number beside.
void DrawIcon(cairo_t* cr) {
    RoundedRect(cr, 1, 1, kSide - 2, kSide - 2, 12);
    VerticalGradient(cr, 0, kSide, RgbHex(0x2B3160), RgbHex(0x0B0E22));
    cairo_fill_preserve(cr);
    SetColour(cr, palette::kGold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Cells sit on a 12-unit step from (8, 4); for example {2, 1.9} lands at (32, 26.8). The third
    // field is the colour handed to DrawCellShape.
    const struct {
        double column, row;
        int colour;
    } cells[] = {{1, 0.9, 4},  {2, 0.9, 4},  {3, 0.9, 4}, {2, 1.9, 4},
                 {0, 3.45, 1}, {1, 3.45, 2}, {2, 3.45, 3}};
    for (const auto& cell : cells) {
        cairo_save(cr);
        cairo_translate(cr, 8 + cell.column * 12, 4 + cell.row * 12);
        // Maps 28 units of the cell shape onto one 12-unit step.
        cairo_scale(cr, 12.0 / 28, 12.0 / 28);
        DrawCellShape(cr, 0, cell.colour, 0, false);
        cairo_restore(cr);
    }
    TextStyle style;
    style.fill = Lighter(palette::kGold, 0.6);
    style.fill_bottom = palette::kGold;
    style.outline = 1.5;
    style.outline_colour = RgbHex(0x2A1404);
    DrawText(cr, Font{"Liberation Serif", 24, true, true}, "2", 51, 57, 1, style);
}

std::unique_ptr<Canvas> Icon(int side) {
    auto canvas = std::make_unique<Canvas>(side, side);
    cairo_scale(canvas->cr(), side / kSide, side / kSide);
    DrawIcon(canvas->cr());
    return canvas;
}

// Cairo's stream callback: it appends each chunk the SVG surface emits to the vector passed as
// closure, and always reports success.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Renders the same shapes to an SVG document of 64 x 64 pixel units, collected in memory, then
// writes the bytes. A cairo error is reported under the file's name with cairo's own message.
bool WriteScalableIcon(AssetOutput& out, const std::string& name) {
    std::vector<uint8_t> bytes;
    cairo_surface_t* surface =
        cairo_svg_surface_create_for_stream(AppendBytes, &bytes, kSide, kSide);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    DrawIcon(cr);
    cairo_destroy(cr);
    // The document is complete only once the surface is finished.
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        return out.WriteResult(false, name, cairo_status_to_string(status));
    }
    return out.WriteBytes(name, bytes);
}

}  // namespace

bool WriteIcon(AssetOutput& out) {
    return out.WritePng("gravonia.png", *Icon(kWindowIconSide));
}

// For each size, the "NxN" folder is made before its "apps" child, and the first failure stops the
// loop. The scalable SVG follows the bitmaps.
bool WriteDesktopIcons(AssetOutput& out, const std::string& name) {
    for (const int side : kDesktopSides) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        if (!out.MakeFolder(size) || !out.MakeFolder(size + "/apps") ||
            !out.WritePng(size + "/apps/" + name + ".png", *Icon(side))) {
            return false;
        }
    }
    return out.MakeFolder("scalable") && out.MakeFolder("scalable/apps") &&
           WriteScalableIcon(out, "scalable/apps/" + name + ".svg");
}
