/*
 * Builds the picture levels for each grid. A fixed list of small pictures is drawn with cairo,
 * without antialiasing, into a 200 x 400 canvas scaled 2x from 100 x 200 units. Each grid's cell
 * centres are then sampled as fractions of that box. A sampled pixel becomes a letter only if it
 * is fully opaque and exactly one of six pure colours; anything else becomes '.'. MakePlayable
 * then clears the top four rows and opens at least two cells in every other row, so every grid
 * gets the same pictures sampled at its own layout.
 */
#include "tools/assetgen/Levels.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/assetgen/Canvas.h"

namespace {

// Pictures are drawn in a 100 x 200 box that stands for the visible glass.
constexpr int kScale = 2;
constexpr int kBoxWidth = 100;
constexpr int kBoxHeight = 200;

struct Letter {
    char name;
    uint32_t rgb;
};
// Colours are pure primaries and their mixes. With antialiasing off, a sampled pixel either
// matches one exactly or is empty.
constexpr Letter kLetters[6] = {{'R', 0xFF0000}, {'B', 0x0000FF}, {'G', 0x00FF00},
                                {'Y', 0xFFFF00}, {'C', 0x00FFFF}, {'M', 0xFF00FF}};

// A letter not in the table leaves the current source unchanged.
void Paint(cairo_t* cr, char letter) {
    for (const Letter& l : kLetters) {
        if (l.name == letter) {
            cairo_set_source_rgb(cr, ((l.rgb >> 16) & 0xFF) / 255.0, ((l.rgb >> 8) & 0xFF) / 255.0,
                                 (l.rgb & 0xFF) / 255.0);
        }
    }
}

void Disc(cairo_t* cr, char letter, double x, double y, double r) {
    Paint(cr, letter);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

void Box(cairo_t* cr, char letter, double x, double y, double w, double h) {
    Paint(cr, letter);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// On a fresh path the first cairo_line_to acts as a move, so the list needs no separate start
// point.
void Shape(cairo_t* cr, char letter, std::initializer_list<std::pair<double, double>> points) {
    Paint(cr, letter);
    cairo_new_path(cr);
    for (const auto& [x, y] : points)
        cairo_line_to(cr, x, y);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The only helper that strokes. It sets the line width each time because the width persists on the
// context.
void Ring(cairo_t* cr, char letter, double x, double y, double r, double a0, double a1,
          double width) {
    Paint(cr, letter);
    cairo_new_path(cr);
    cairo_set_line_width(cr, width);
    cairo_arc(cr, x, y, r, a0, a1);
    cairo_stroke(cr);
}

using Picture = std::function<void(cairo_t*)>;

// Built once on first use. The order is the level order, and callers may index it directly. Later
// shapes in a lambda paint over earlier ones in the same box.
const std::vector<Picture>& Pictures() {
    static const std::vector<Picture> pictures = {
        // Heart
        [](cairo_t* cr) {
            Disc(cr, 'R', 32, 120, 19);
            Disc(cr, 'R', 68, 120, 19);
            Shape(cr, 'R', {{14, 128}, {86, 128}, {50, 178}});
            Disc(cr, 'M', 27, 113, 7);
        },
        // Smiling face
        [](cairo_t* cr) {
            Disc(cr, 'Y', 50, 140, 38);
            Disc(cr, 'B', 36, 126, 6);
            Disc(cr, 'B', 64, 126, 6);
            Ring(cr, 'R', 50, 140, 22, 0.35, M_PI - 0.35, 7);
        },
        // House
        [](cairo_t* cr) {
            Shape(cr, 'R', {{8, 122}, {50, 84}, {92, 122}});
            Box(cr, 'Y', 18, 122, 64, 62);
            Box(cr, 'B', 26, 134, 16, 16);
            Box(cr, 'G', 56, 146, 16, 38);
            Box(cr, 'R', 66, 90, 10, 20);
        },
        // Apple tree
        [](cairo_t* cr) {
            Disc(cr, 'G', 50, 112, 34);
            Disc(cr, 'G', 30, 132, 20);
            Disc(cr, 'G', 70, 132, 20);
            Box(cr, 'Y', 43, 145, 14, 45);
            Disc(cr, 'R', 36, 106, 6);
            Disc(cr, 'R', 64, 118, 6);
            Disc(cr, 'R', 48, 134, 6);
        },
        // Mushroom
        [](cairo_t* cr) {
            Paint(cr, 'R');
            cairo_new_path(cr);
            cairo_arc(cr, 50, 140, 40, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            cairo_fill(cr);
            Disc(cr, 'C', 34, 122, 7);
            Disc(cr, 'C', 62, 114, 8);
            Disc(cr, 'C', 76, 132, 5);
            Box(cr, 'Y', 38, 140, 24, 44);
        },
        // Fish
        [](cairo_t* cr) {
            Paint(cr, 'C');
            // The unit circle is scaled to a 34 x 22 ellipse while the path is built. Restoring
            // before the fill keeps the path, which cairo has already stored in device space.
            cairo_save(cr);
            cairo_translate(cr, 44, 138);
            cairo_scale(cr, 34, 22);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_fill(cr);
            Shape(cr, 'Y', {{72, 138}, {96, 118}, {96, 158}});
            Shape(cr, 'Y', {{36, 118}, {52, 102}, {58, 120}});
            Disc(cr, 'B', 24, 134, 5);
        },
        // Sailboat
        [](cairo_t* cr) {
            Shape(cr, 'Y', {{52, 84}, {52, 150}, {86, 150}});
            Shape(cr, 'C', {{46, 96}, {46, 150}, {16, 150}});
            Box(cr, 'Y', 47, 80, 5, 76);
            Shape(cr, 'R', {{8, 156}, {92, 156}, {78, 176}, {22, 176}});
            Box(cr, 'B', 0, 182, 100, 10);
        },
        // Flower
        [](cairo_t* cr) {
            Box(cr, 'G', 46, 120, 8, 72);
            Shape(cr, 'G', {{50, 170}, {20, 150}, {30, 172}});
            Shape(cr, 'G', {{50, 160}, {82, 142}, {72, 166}});
            for (int i = 0; i < 6; ++i) {
                const double a = i * M_PI / 3;
                Disc(cr, 'M', 50 + 20 * std::cos(a), 106 + 20 * std::sin(a), 12);
            }
            Disc(cr, 'Y', 50, 106, 12);
        },
        // Cherries
        [](cairo_t* cr) {
            Ring(cr, 'G', 80, 170, 52, M_PI * 1.05, M_PI * 1.4, 5);
            Ring(cr, 'G', 16, 132, 52, -0.42, 0.15, 5);
            Shape(cr, 'G', {{58, 92}, {86, 84}, {74, 102}});
            Disc(cr, 'R', 30, 164, 17);
            Disc(cr, 'R', 68, 158, 17);
            Disc(cr, 'M', 25, 158, 5);
        },
        // Rocket
        [](cairo_t* cr) {
            Shape(cr, 'R', {{50, 70}, {64, 96}, {36, 96}});
            Box(cr, 'C', 36, 96, 28, 60);
            Disc(cr, 'B', 50, 116, 8);
            Shape(cr, 'R', {{36, 132}, {36, 160}, {20, 168}});
            Shape(cr, 'R', {{64, 132}, {64, 160}, {80, 168}});
            Shape(cr, 'Y', {{38, 158}, {62, 158}, {50, 190}});
        },
        // Cat face
        [](cairo_t* cr) {
            Shape(cr, 'Y', {{16, 116}, {22, 84}, {42, 108}});
            Shape(cr, 'Y', {{84, 116}, {78, 84}, {58, 108}});
            Disc(cr, 'Y', 50, 140, 36);
            Disc(cr, 'G', 36, 132, 7);
            Disc(cr, 'G', 64, 132, 7);
            Shape(cr, 'M', {{42, 150}, {58, 150}, {50, 162}});
            Box(cr, 'B', 6, 156, 22, 4);
            Box(cr, 'B', 72, 156, 22, 4);
        },
        // Moon and star
        [](cairo_t* cr) {
            Disc(cr, 'Y', 42, 140, 34);
            cairo_set_source_rgb(cr, 0, 0, 0);
            // CLEAR bites a transparent disc out of the yellow one, leaving a crescent whose
            // cut-away pixels later sample as empty.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_arc(cr, 58, 128, 28, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            Shape(cr, 'C',
                  {{76, 96},
                   {80, 108},
                   {92, 108},
                   {82, 116},
                   {86, 128},
                   {76, 120},
                   {66, 128},
                   {70, 116},
                   {60, 108},
                   {72, 108}});
            Disc(cr, 'B', 80, 160, 6);
        },
        // Umbrella
        [](cairo_t* cr) {
            Paint(cr, 'M');
            cairo_new_path(cr);
            cairo_arc(cr, 50, 126, 42, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            cairo_fill(cr);
            Shape(cr, 'C', {{50, 84}, {36, 126}, {64, 126}});
            Box(cr, 'Y', 47, 126, 6, 52);
            Ring(cr, 'Y', 40, 178, 10, 0, M_PI, 6);
            Disc(cr, 'B', 20, 186, 4);
            Disc(cr, 'B', 78, 172, 4);
        },
        // Star
        [](cairo_t* cr) {
            Paint(cr, 'Y');
            cairo_new_path(cr);
            for (int i = 0; i < 10; ++i) {
                // Ten points alternating radius 44 and 19, starting straight up, make a
                // five-pointed star.
                const double a = -M_PI / 2 + i * M_PI / 5;
                const double r = i % 2 == 0 ? 44 : 19;
                cairo_line_to(cr, 50 + r * std::cos(a), 140 + r * std::sin(a));
            }
            cairo_close_path(cr);
            cairo_fill(cr);
            Disc(cr, 'R', 50, 142, 9);
        },
        // Sun behind a cloud
        [](cairo_t* cr) {
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4;
                Disc(cr, 'R', 40 + 34 * std::cos(a), 124 + 34 * std::sin(a), 5);
            }
            Disc(cr, 'Y', 40, 124, 24);
            Disc(cr, 'C', 56, 160, 14);
            Disc(cr, 'C', 74, 152, 16);
            Box(cr, 'C', 46, 160, 44, 14);
        },
        // Butterfly
        [](cairo_t* cr) {
            Disc(cr, 'M', 28, 118, 20);
            Disc(cr, 'M', 72, 118, 20);
            Disc(cr, 'R', 32, 156, 14);
            Disc(cr, 'R', 68, 156, 14);
            Disc(cr, 'C', 26, 116, 7);
            Disc(cr, 'C', 74, 116, 7);
            Box(cr, 'B', 45, 100, 10, 72);
        },
    };
    return pictures;
}

// Where the centre of visible cell (c, r) lies in the picture box.
void CellCentre(int grid, int c, int r, double* u, double* v) {
    switch (grid) {
        case 0:
            *u = (c + 0.5) / 10;
            *v = (r + 0.5) / 20;
            break;
        case 1: {
            const double top = 36.0 * r + (c % 2 == 0 ? 18 : 0);
            *u = (30.0 * c + 20) / 280;
            *v = (top + 18) / 558;
            break;
        }
        default: {
            const double left = 32.0 * (c / 2);
            const double top = 40.0 * r + 20 - ((c % 4 == 1 || c % 4 == 2) ? 20 : 0);
            *u = (left + (c % 2 == 0 ? 32.0 / 3 : 64.0 / 3)) / 288;
            *v = (top + 20) / 540;
            break;
        }
    }
}

// Fractions become pixels, clamped to the canvas so u or v of 1.0 reads the last pixel. The
// surface is flushed so cairo's pending drawing is in the data. The pixel is read as one
// native-order 32-bit word with alpha in the top byte; only alpha 255 can match a letter.
char LetterAt(const Canvas& canvas, double u, double v) {
    const int x = std::clamp(static_cast<int>(u * canvas.Width()), 0, canvas.Width() - 1);
    const int y = std::clamp(static_cast<int>(v * canvas.Height()), 0, canvas.Height() - 1);
    cairo_surface_flush(canvas.surface());
    const uint8_t* row = cairo_image_surface_get_data(canvas.surface()) +
                         static_cast<size_t>(y) * cairo_image_surface_get_stride(canvas.surface());
    uint32_t pixel;
    std::copy(row + x * 4, row + x * 4 + 4, reinterpret_cast<uint8_t*>(&pixel));
    if ((pixel >> 24) < 255) return '.';
    for (const Letter& l : kLetters) {
        if ((pixel & 0xFFFFFF) == l.rgb) return l.name;
    }
    return '.';
}

// Keeps every line clearable and figures free to enter: the top rows stay
// empty and every row keeps at least two empty cells.
void MakePlayable(LevelMatrix& level) {
    for (int r = 0; r < level.height; ++r) {
        char* row = &level.cells[static_cast<size_t>(r) * level.width];
        if (r < 4) {
            std::fill(row, row + level.width, '.');
            continue;
        }
        int empty = static_cast<int>(std::count(row, row + level.width, '.'));
        // Open the row at its edges first, where the picture matters least.
        for (int i = 0; empty < 2 && i < level.width; ++i) {
            const int c = i % 2 == 0 ? i / 2 : level.width - 1 - i / 2;
            if (row[c] != '.') {
                row[c] = '.';
                ++empty;
            }
        }
    }
}

}  // namespace

int PictureCount() {
    return static_cast<int>(Pictures().size());
}

// grid indexes the three-entry column and row tables, so only 0 to 2 are valid. Each picture gets
// a fresh canvas. Antialiasing is off so edge pixels are never blends that match no letter.
std::vector<LevelMatrix> PictureLevels(int grid) {
    std::vector<LevelMatrix> levels;
    for (const Picture& picture : Pictures()) {
        Canvas canvas(kBoxWidth * kScale, kBoxHeight * kScale);
        cairo_t* cr = canvas.cr();
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_scale(cr, kScale, kScale);
        picture(cr);
        LevelMatrix level;
        level.width = kGridColumns[grid];
        level.height = kGridVisibleRows[grid];
        level.cells.assign(static_cast<size_t>(level.width) * level.height, '.');
        for (int r = 0; r < level.height; ++r) {
            for (int c = 0; c < level.width; ++c) {
                double u, v;
                CellCentre(grid, c, r, &u, &v);
                level.cells[static_cast<size_t>(r) * level.width + c] = LetterAt(canvas, u, v);
            }
        }
        MakePlayable(level);
        levels.push_back(std::move(level));
    }
    return levels;
}
