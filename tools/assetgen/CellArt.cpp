// The cell sprite sets: the empty cell, six glossy block colours with their
// emblems and removal animation, the drop shadow and the placement marker,
// for the square, hexagon and triangle grids at full and half size.

#include <cmath>

#include "screens/ArtCatalog.h"
#include "tools/assetgen/Art.h"
#include "tools/assetgen/Draw.h"

namespace {

// These are indexed by content − 1; DrawCellShape uses them only for content 1..6.
constexpr Rgb kBlockColours[6] = {RgbHex(0xE23A3A), RgbHex(0x3C6CF0), RgbHex(0x36C25A),
                                  RgbHex(0xF4C21B), RgbHex(0x2ED3E8), RgbHex(0xB84EE0)};

struct Shape {
    int grid;
    bool left_pointing;  // the triangle's second half
    double w, h;         // the cell image size
    double cx, cy;       // where the emblem sits
};

// Full-size cells are 28x28 for squares, 40x36 for hexagons and 32x40 for triangles, and small
// halves every field. A triangle's emblem sits at its centroid x (32/3 ≈ 10.67) plus 0.5 when
// pointing right, and at the centroid 21.33 when pointing left.
Shape ShapeFor(int grid, bool left_pointing, bool small) {
    const double scale = small ? 0.5 : 1.0;
    switch (grid) {
        case 0:
            return {0, false, 28 * scale, 28 * scale, 14 * scale, 14 * scale};
        case 1:
            return {1, false, 40 * scale, 36 * scale, 20 * scale, 18 * scale};
        default:
            return {2,
                    left_pointing,
                    32 * scale,
                    40 * scale,
                    (left_pointing ? 32 - 32.0 / 3 : 32.0 / 3 + 0.5) * scale,
                    20 * scale};
    }
}

// The cell outline shrunk by `inset` pixels towards its emblem centre, then
// scaled by `scale` about that centre.
void ShapePath(cairo_t* cr, const Shape& s, double inset, double scale = 1.0) {
    // The corners are copied into one array of up to six so the offset code below serves every
    // grid.
    double points[6][2];
    int count = 0;
    const double w = s.w, h = s.h;
    switch (s.grid) {
        case 0: {
            const double p[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
            for (const auto& q : p) {
                points[count][0] = q[0];
                points[count++][1] = q[1];
            }
            break;
        }
        case 1: {
            const double p[6][2] = {{w / 4, 0},     {w * 3 / 4, 0}, {w, h / 2},
                                    {w * 3 / 4, h}, {w / 4, h},     {0, h / 2}};
            for (const auto& q : p) {
                points[count][0] = q[0];
                points[count++][1] = q[1];
            }
            break;
        }
        default: {
            if (s.left_pointing) {
                const double p[3][2] = {{w, 0}, {w, h}, {0, h / 2}};
                for (const auto& q : p) {
                    points[count][0] = q[0];
                    points[count++][1] = q[1];
                }
            } else {
                const double p[3][2] = {{0, 0}, {w, h / 2}, {0, h}};
                for (const auto& q : p) {
                    points[count][0] = q[0];
                    points[count++][1] = q[1];
                }
            }
            break;
        }
    }
    // Offset every edge inwards by `inset` and meet the offset edges again.
    double area = 0;
    // The shoelace sum's sign gives the winding direction, and side flips the edge normals so they
    // point inwards. The square's corners give +2wh, so side = 1.
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        area += points[i][0] * points[j][1] - points[j][0] * points[i][1];
    }
    const double side = area > 0 ? 1 : -1;
    double inner[6][2];
    for (int i = 0; i < count; ++i) {
        const double* prev = points[(i + count - 1) % count];
        const double* here = points[i];
        const double* next = points[(i + 1) % count];
        const auto normal = [side](const double* a, const double* b, double* nx, double* ny) {
            const double dx = b[0] - a[0], dy = b[1] - a[1], length = std::hypot(dx, dy);
            *nx = -dy / length * side;
            *ny = dx / length * side;
        };
        double n1x, n1y, n2x, n2y;
        normal(prev, here, &n1x, &n1y);
        normal(here, next, &n2x, &n2y);
        // The corner moves along the bisector far enough for both edges.
        const double bx = n1x + n2x, by = n1y + n2y;
        const double dot = bx * n1x + by * n1y;
        inner[i][0] = here[0] + bx * inset / dot;
        inner[i][1] = here[1] + by * inset / dot;
    }
    const double cx = s.cx, cy = s.cy;
    cairo_new_path(cr);
    for (int i = 0; i < count; ++i) {
        // Scaling about (cx, cy) happens after the inset. The first line_to starts the path
        // because new_path cleared the current point.
        cairo_line_to(cr, cx + (inner[i][0] - cx) * scale, cy + (inner[i][1] - cy) * scale);
    }
    cairo_close_path(cr);
}

// The fill keeps its outline so the same path is stroked. The dot radius is w/28, which is 1 pixel
// on a full-size square and 0.5 on a small one.
void DrawEmpty(cairo_t* cr, const Shape& s) {
    ShapePath(cr, s, 0.5);
    SetColour(cr, palette::kNight, 0.55);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, palette::kSteelLight, 0.16);
    cairo_stroke(cr);
    // A faint dot in the middle helps the eye count cells.
    cairo_arc(cr, s.cx, s.cy, s.w / 28.0, 0, 2 * M_PI);
    SetColour(cr, palette::kSteelLight, 0.22);
    cairo_fill(cr);
}

// The flash lightens the base before every shade is derived, so the whole block brightens
// together. The unit is 1 at full size and 0.5 at small size, which scales every inset and width
// with the cell.
void DrawBlock(cairo_t* cr, const Shape& s, const Rgb& base, int emblem, double flash) {
    const Rgb colour = Lighter(base, flash);
    const double unit = s.w / (s.grid == 1 ? 40.0 : s.grid == 2 ? 32.0 : 28.0);
    // Rim: lit from the top left.
    ShapePath(cr, s, 0.6 * unit);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 0, s.w, s.h);
    const Rgb light = Lighter(colour, 0.6), dark = Darker(colour, 0.55);
    cairo_pattern_add_color_stop_rgb(rim, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(rim, 0.5, colour.r, colour.g, colour.b);
    cairo_pattern_add_color_stop_rgb(rim, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    // Face.
    const double bevel = (s.grid == 2 ? 4.2 : 3.4) * unit;
    ShapePath(cr, s, bevel);
    cairo_pattern_t* face =
        cairo_pattern_create_radial(s.cx - s.w * 0.15, s.cy - s.h * 0.2, 1, s.cx, s.cy, s.w * 0.7);
    const Rgb hot = Lighter(colour, 0.25), deep = Darker(colour, 0.18);
    cairo_pattern_add_color_stop_rgb(face, 0, hot.r, hot.g, hot.b);
    cairo_pattern_add_color_stop_rgb(face, 1, deep.r, deep.g, deep.b);
    cairo_set_source(cr, face);
    // Preserving the face path lets it serve as the clip, so the gloss stays inside the face; the
    // restore drops the clip.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    // Gloss over the upper half of the face.
    cairo_save(cr);
    cairo_clip(cr);
    // The gradient spans 0.55h but the rectangle stops at 0.48h, so the gloss is cut before
    // reaching its faintest stop.
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 0, 0, s.h * 0.55);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.04);
    cairo_rectangle(cr, 0, 0, s.w, s.h * 0.48);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
    // Emblem, pressed into the face: dark below right, light on top.
    const double size = (s.grid == 0 ? 11.0 : s.grid == 1 ? 13.0 : 9.0) * unit;
    EmblemPath(cr, emblem, s.cx + 0.7 * unit, s.cy + 0.9 * unit, size);
    SetColour(cr, Darker(colour, 0.6), 0.7);
    cairo_fill(cr);
    EmblemPath(cr, emblem, s.cx, s.cy, size);
    SetColour(cr, Lighter(colour, 0.62), 0.95);
    cairo_fill(cr);
    // A thin dark edge keeps neighbours of one colour apart.
    ShapePath(cr, s, 0.5 * unit);
    cairo_set_line_width(cr, 1.0 * unit);
    SetColour(cr, Darker(colour, 0.7), 0.55);
    cairo_stroke(cr);
}

void DrawShadow(cairo_t* cr, const Shape& s) {
    ShapePath(cr, s, 0.5);
    SetColour(cr, {0, 0, 0}, 0.42);
    cairo_fill(cr);
}

void DrawMarker(cairo_t* cr, const Shape& s) {
    ShapePath(cr, s, 1.0);
    SetColour(cr, Lighter(palette::kCyan, 0.5), 0.32);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, s.w / 18);
    SetColour(cr, Lighter(palette::kCyan, 0.6), 0.85);
    // Dashing is switched off so the marker outline is solid whatever dash state the context held.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_stroke(cr);
}

// Removal: two flashes, then the block shrinks into sparks.
void DrawRemovalFrame(cairo_t* cr, const Shape& s, const Rgb& base, int emblem, int frame) {
    // Each table has one entry per frame, so frame must be 0..kRemovalFrames−1. Frame 0 is the
    // plain block: no flash, full size, opaque.
    static const double kFlash[art::kRemovalFrames] = {0, 0.4, 0.85, 0.35, 0.6, 0.5, 0.45, 0.4};
    static const double kScale[art::kRemovalFrames] = {1, 1, 1, 1, 0.82, 0.62, 0.42, 0.24};
    static const double kAlpha[art::kRemovalFrames] = {1, 1, 1, 1, 0.95, 0.85, 0.7, 0.5};
    cairo_save(cr);
    // Translating to the centre, scaling, and translating back shrinks the block about its emblem
    // centre.
    cairo_translate(cr, s.cx, s.cy);
    cairo_scale(cr, kScale[frame], kScale[frame]);
    cairo_translate(cr, -s.cx, -s.cy);
    // Drawing into a group applies the alpha once to the finished block rather than to each
    // overlapping layer.
    cairo_push_group(cr);
    DrawBlock(cr, s, base, emblem, kFlash[frame]);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, kAlpha[frame]);
    cairo_restore(cr);
    // The sparks are drawn after the restore, so they are not scaled. For a full square, spread is
    // 3.36 px at frame 4 and 13.44 at frame 7, while the radius shrinks from about 1.87 to 0.47.
    // The six sparks are 60° apart and turn 0.4 radians per frame.
    if (frame >= 4) {
        // Sparks fly outwards from the centre.
        const double spread = (frame - 3) * s.w * 0.12;
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3 + frame * 0.4;
            const double x = s.cx + std::cos(a) * spread, y = s.cy + std::sin(a) * spread;
            cairo_arc(cr, x, y, s.w / 30.0 * (8 - frame) / 2.0, 0, 2 * M_PI);
            SetColour(cr, Lighter(base, 0.8), 0.9);
            cairo_fill(cr);
        }
    }
}

// Only block contents 1..6 get the full removal animation; the others have a single frame.
int FramesOf(int child) {
    const int content = child % art::kCellChildren;
    return content >= 1 && content <= 6 ? art::kRemovalFrames : 1;
}

bool WriteSet(AssetOutput& out, const char* name, int grid, bool small) {
    // Triangle children past kCellChildren are the left-pointing half, so a triangle set has more
    // looks.
    const int children = grid == 2 ? art::kTriangleCellChildren : art::kCellChildren;
    std::vector<std::vector<ClpImage>> looks;
    for (int child = 0; child < children; ++child) {
        std::vector<ClpImage> frames;
        for (int frame = 0; frame < FramesOf(child); ++frame) {
            frames.push_back(DrawCell(grid, child, frame, small)->ToMasked(kClpRawMask));
        }
        looks.push_back(std::move(frames));
    }
    // The removal animation loops while a cell is marked.
    return out.WriteClp(name, Looks(std::move(looks), art::kKeyNone, kActionAdvance));
}

}  // namespace

std::unique_ptr<Canvas> DrawCell(int grid, int child, int frame, bool small) {
    // The child index alone decides the triangle's orientation. The canvas is the shape size
    // truncated to whole pixels.
    const bool left = grid == 2 && child >= art::kCellChildren;
    const Shape s = ShapeFor(grid, left, small);
    auto canvas = std::make_unique<Canvas>(static_cast<int>(s.w), static_cast<int>(s.h));
    DrawCellShape(canvas->cr(), grid, child, frame, small);
    return canvas;
}

// This recomputes the shape the same way as DrawCell so it can draw into any context. Content 0 is
// empty, 1..6 are blocks with emblem content − 1, 7 is the shadow, and anything higher is the
// marker.
void DrawCellShape(cairo_t* cr, int grid, int child, int frame, bool small) {
    const bool left = grid == 2 && child >= art::kCellChildren;
    const Shape s = ShapeFor(grid, left, small);
    const int content = child % art::kCellChildren;
    if (content == 0) {
        DrawEmpty(cr, s);
    } else if (content <= 6) {
        DrawRemovalFrame(cr, s, kBlockColours[content - 1], content - 1, frame);
    } else if (content == 7) {
        DrawShadow(cr, s);
    } else {
        DrawMarker(cr, s);
    }
}

bool WriteCellSets(AssetOutput& out) {
    // The && chain stops at the first set that fails, leaving the later sets unwritten.
    return WriteSet(out, "clp/sq_color.clp", 0, false) &&
           WriteSet(out, "clp/hg_color.clp", 1, false) &&
           WriteSet(out, "clp/tr_color.clp", 2, false) &&
           WriteSet(out, "clp/sq_small.clp", 0, true) &&
           WriteSet(out, "clp/hg_small.clp", 1, true) && WriteSet(out, "clp/tr_small.clp", 2, true);
}
