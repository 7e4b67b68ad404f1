// The eighteen game buttons: narrow slots, each showing a miniature game of
// its kind on its grid. Looks 0 normal, 1 pressed, 2 under the pointer; in
// every look frame 1 is the chosen game's highlight.

#include <cmath>
#include <string>

#include "screens/ArtCatalog.h"
#include "tools/assetgen/Art.h"
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Prng.h"

namespace {

// A scaled-down layout of one grid for a button's glass: the grid index, the factor applied to
// full-size cells, the number of columns and the row pitch.
struct Mini {
    int grid;
    double scale;
    int columns;
    double pitch;  // row pitch in pixels
};

// The scale divides the inner width by a fixed full-size width per grid; any grid other than 0 or
// 1 is laid out as grid 2. For example, grid 0 with width 42 gives scale 0.5 and pitch 14.
Mini MiniFor(int grid, double inner_width) {
    switch (grid) {
        case 0:
            return {0, inner_width / 84.0, 3, 28 * inner_width / 84.0};
        case 1:
            return {1, inner_width / 100.0, 3, 36 * inner_width / 100.0};
        default:
            return {2, inner_width / 96.0, 6, 40 * inner_width / 96.0};
    }
}

// Top-left of cell (c, r) at miniature scale, as the glass places cells.
void MiniCellPos(const Mini& m, int c, int r, double* x, double* y) {
    // Grid 1 raises odd columns by half a row. Grid 2 puts column pairs at the same x and raises
    // columns with c%4 of 1 or 2; for example, columns 2 and 3 both sit at 32s, and only column 2
    // is raised by 20s.
    const double s = m.scale;
    switch (m.grid) {
        case 0:
            *x = 28 * s * c;
            *y = 28 * s * r;
            break;
        case 1:
            *x = 30 * s * c;
            *y = 36 * s * r - (c % 2 == 1 ? 18 * s : 0);
            break;
        default:
            *x = 32 * s * (c / 2);
            *y = 40 * s * r - ((c % 4 == 1 || c % 4 == 2) ? 20 * s : 0);
            break;
    }
}

void PasteCell(cairo_t* cr, const Mini& m, int c, int r, int colour, double ox, double oy) {
    // On grid 2, odd columns take the cell image offset by art::kCellChildren instead of the base
    // one.
    const int child = colour + (m.grid == 2 && c % 2 == 1 ? art::kCellChildren : 0);
    // The cell is rendered at full size. Translating and scaling the context shrinks it into
    // place, and the flush makes its pixels current before use as a source.
    const auto cell = DrawCell(m.grid, child, 0, false);
    double x, y;
    MiniCellPos(m, c, r, &x, &y);
    cairo_save(cr);
    cairo_translate(cr, ox + x, oy + y);
    cairo_scale(cr, m.scale, m.scale);
    cairo_surface_flush(cell->surface());
    cairo_set_source_surface(cr, cell->surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
}

// What lies in the miniature glass: colour per cell (0 empty, 8 marker).
std::vector<int> MiniContent(int kind, const Mini& m, int rows) {
    // Cells are stored row-major at r*columns+c, and 0 means empty.
    std::vector<int> cells(static_cast<size_t>(m.columns) * rows, 0);
    // The seed depends only on kind and grid, so each button comes out the same on every run.
    Prng random(1000 + kind * 3 + m.grid);
    // Out-of-range coordinates are ignored, so fixed positions such as mid-1 or rows-6 on a small
    // glass simply place nothing.
    const auto set = [&](int c, int r, int colour) {
        if (c >= 0 && c < m.columns && r >= 0 && r < rows)
            cells[static_cast<size_t>(r) * m.columns + c] = colour;
    };
    // Kinds 0 and 2 get 3 floor rows and kind 1 gets 4; kind 3 and above get none. A floor cell
    // stays empty when random.Below(5) is 0.
    const int floor_rows = kind == 3 ? 0 : kind >= 4 ? 0 : 3 + kind % 2;
    for (int r = rows - floor_rows; r < rows; ++r) {
        for (int c = 0; c < m.columns; ++c) {
            if (random.Below(5) != 0) set(c, r, 1 + random.Below(6));
        }
    }
    const int mid = m.columns / 2;
    switch (kind) {
        case 0:  // a falling four-block figure
            set(mid - 1, 3, 5);
            set(mid, 3, 5);
            set(mid, 2, 5);
            set(mid, 4, 5);
            break;
        case 1:  // a falling five-block figure
            set(mid - 1, 2, 6);
            set(mid, 2, 6);
            set(mid, 3, 6);
            set(mid, 4, 6);
            set(mid - 1, 4, 6);
            break;
        case 2:  // a stick of three and colour groups
            set(mid, 2, 1);
            set(mid, 3, 4);
            set(mid, 4, 2);
            for (int c = 0; c < m.columns; ++c)
                set(c, rows - 1, c < m.columns / 2 ? 3 : 5);
            for (int c = 0; c < m.columns; c += 2)
                set(c, rows - 2, 3 + c % 3);
            break;
        case 3:  // a picture waiting to be cleared
            for (int r = rows - 6; r < rows - 1; ++r) {
                for (int c = 0; c < m.columns; ++c) {
                    // u runs from -0.5 to 0.5 across the glass and v from 0 to 0.8 down the five
                    // rows. The filled band narrows downwards; with 6 columns, column 0 is filled
                    // only in the top row.
                    const double u = (c + 0.5) / m.columns - 0.5, v = (r - (rows - 6)) / 5.0;
                    if (std::fabs(u) < 0.5 - v * 0.45) set(c, r, r == rows - 6 && c == mid ? 6 : 1);
                }
            }
            set(mid, 3, 4);
            set(mid, 4, 4);
            break;
        default:  // placed figures and a marker where the next one would go
            // Columns*rows/3 random placements go in the lower half, and overlaps overwrite each
            // other. Kind 4 uses colours 1 to 6; other kinds use 2 or 4. Three marker cells then
            // form an L near the upper third.
            for (int i = 0; i < m.columns * rows / 3; ++i) {
                const int c = random.Below(m.columns), r = rows / 2 + random.Below(rows - rows / 2);
                set(c, r, kind == 4 ? 1 + random.Below(6) : 2 + 2 * random.Below(2));
            }
            set(mid, rows / 3, 8);
            set(mid, rows / 3 + 1, 8);
            set(mid - 1, rows / 3 + 1, 8);
            break;
    }
    return cells;
}

std::unique_ptr<Canvas> Draw(int number, int look, bool chosen) {
    // For example, number 7 gives kind 2 on grid 1.
    const int kind = number / 3, grid = number % 3;
    const double w = art::kGameButtonSize.width, h = art::kGameButtonSize.height;
    auto canvas = std::make_unique<Canvas>(static_cast<int>(w), static_cast<int>(h));
    cairo_t* cr = canvas->cr();
    // Layers: a dark outline, then a frame gradient (gold when chosen, cyan for look 2, steel
    // otherwise), then the dark glass, which is darker at the top when pressed.
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 5);
    SetColour(cr, RgbHex(0x05060D));
    cairo_fill(cr);
    RoundedRect(cr, 1.2, 1.2, w - 2.4, h - 2.4, 4.5);
    if (chosen) {
        VerticalGradient(cr, 0, h, Lighter(palette::kGold, 0.6), palette::kGold);
    } else if (look == 2) {
        VerticalGradient(cr, 0, h, Lighter(palette::kCyan, 0.3), Darker(palette::kCyan, 0.3));
    } else {
        VerticalGradient(cr, 0, h, palette::kSteelLight, palette::kSteel);
    }
    cairo_fill(cr);
    const double inset = 2.6;
    const double iw = w - 2 * inset, ih = h - 2 * inset;
    RoundedRect(cr, inset, inset, iw, ih, 3);
    VerticalGradient(cr, inset, inset + ih, look == 1 ? RgbHex(0x05060D) : RgbHex(0x141A3C),
                     RgbHex(0x070914));
    cairo_fill(cr);

    cairo_save(cr);
    RoundedRect(cr, inset, inset, iw, ih, 3);
    cairo_clip(cr);
    const Mini mini = MiniFor(grid, iw);
    // One extra row covers the partial row. oy aligns the last row with the bottom of the glass;
    // grids 1 and 2 move down half a pitch so their raised columns stay in view.
    const int rows = static_cast<int>(ih / mini.pitch) + 1;
    const double oy = inset + ih - rows * mini.pitch + (grid == 0 ? 0 : mini.pitch / 2);
    const std::vector<int> cells = MiniContent(kind, mini, rows);
    // The pressed look moves the content 0.6 px down and right and darkens it with 25% black.
    const double shift = look == 1 ? 0.6 : 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < mini.columns; ++c) {
            const int colour = cells[static_cast<size_t>(r) * mini.columns + c];
            if (colour != 0) PasteCell(cr, mini, c, r, colour, inset + shift, oy + shift);
        }
    }
    if (look == 1) {
        cairo_rectangle(cr, 0, 0, w, h);
        SetColour(cr, {0, 0, 0}, 0.25);
        cairo_fill(cr);
    }
    if (chosen) {
        // A warm light from the top of the slot.
        cairo_pattern_t* light = cairo_pattern_create_linear(0, inset, 0, inset + ih * 0.6);
        cairo_pattern_add_color_stop_rgba(light, 0, 1.0, 0.8, 0.35, 0.45);
        cairo_pattern_add_color_stop_rgba(light, 1, 1.0, 0.8, 0.35, 0);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source(cr, light);
        cairo_fill(cr);
    }
    // Restoring drops the clip, so the gloss is drawn over the top 30 px of the glass without it.
    cairo_restore(cr);
    GlossOver(cr, inset, inset, iw, 30, 2, 0.16);
    return canvas;
}

}  // namespace

std::unique_ptr<Canvas> DrawGameButton(int number, int look, bool chosen) {
    return Draw(number, look, chosen);
}

// For each button and look, frame 0 is unchosen and frame 1 chosen. Each button is written to
// clp/sb<number>.clp, and the first failed write ends the loop with false.
bool WriteGameButtons(AssetOutput& out) {
    for (int number = 0; number < art::kGameButtonCount; ++number) {
        std::vector<std::vector<ClpImage>> looks;
        for (int look = 0; look < art::kButtonLooks; ++look) {
            looks.push_back({Draw(number, look, false)->ToMasked(kClpRawMask),
                             Draw(number, look, true)->ToMasked(kClpRawMask)});
        }
        if (!out.WriteClp("clp/sb" + std::to_string(number) + ".clp",
                          Looks(std::move(looks), art::kKeyNone))) {
            return false;
        }
    }
    return true;
}
