// The shared buttons: pills with labels, round jewels with symbols, check
// boxes, the slider, the name field and the arrows. Looks: 0 normal,
// 1 pressed, 2 under the pointer.

#include <cmath>
#include <string>

#include "screens/ArtCatalog.h"
#include "tools/assetgen/Art.h"
#include "tools/assetgen/Draw.h"

namespace {

// Pill, Jewel and NameField compare the look directly against these values. Check boxes and radios
// instead get look / 2 from Draw, which yields the same 0, 1, 2 meaning.
enum Look { kNormal = 0, kPressed = 1, kHover = 2 };

// These are the base face colours. LookColour derives the pressed and hover shades from them, so
// each button colour needs only one constant here.
constexpr Rgb kButtonBlue = RgbHex(0x3A4C9C);
constexpr Rgb kButtonGreen = RgbHex(0x2E8A52);
constexpr Rgb kButtonRed = RgbHex(0xB0302E);
constexpr Rgb kButtonGold = RgbHex(0xA87A1E);

// Pressed darkens the face 30% towards black and hover lightens it 22% towards white. For example,
// a channel of 0.5 becomes 0.35 pressed and 0.61 under the pointer. Any other look value,
// including out-of-range ones, falls through to the base colour.
Rgb LookColour(const Rgb& base, int look) {
    if (look == kPressed) return Darker(base, 0.3);
    if (look == kHover) return Lighter(base, 0.22);
    return base;
}

// A rounded pill with a gold rim, a glossy face and a label.
void Pill(cairo_t* cr, double w, double h, const Rgb& base, int look, const std::string& label) {
    // The corner radius is half the height, capped at 12. A 20-pixel-high pill therefore gets
    // fully round ends (r = 10), while a 30-pixel-high one keeps 12-pixel corners.
    const double r = std::min(h / 2, 12.0);
    const Rgb face = LookColour(base, look);
    // Dark outer edge, then a thin gold rim.
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, r);
    SetColour(cr, RgbHex(0x05060D), 0.9);
    cairo_fill(cr);
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, r - 1);
    VerticalGradient(cr, 1.5, h - 1.5, Lighter(palette::kGold, 0.4), palette::kGoldDark);
    cairo_fill(cr);
    const double inset = 3;
    RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, r - 2);
    VerticalGradient(cr, inset, h - inset, Lighter(face, 0.3), Darker(face, 0.35));
    cairo_fill(cr);
    // A pressed pill gets no gloss highlight, which separates it from the normal look beyond the
    // darker face.
    if (look != kPressed) GlossOver(cr, inset, inset, w - 2 * inset, h - 2 * inset, r - 3, 0.45);
    // The cyan hover ring is stroked half a pixel inside the face outline, on top of the gloss.
    if (look == kHover) {
        RoundedRect(cr, inset + 0.5, inset + 0.5, w - 2 * inset - 1, h - 2 * inset - 1, r - 2);
        SetColour(cr, palette::kCyan, 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // Every Pill call in Draw passes a non-empty label. An empty one would leave only the body.
    if (label.empty()) return;
    TextStyle style;
    // Under the pointer the text runs from white down to pale cyan; otherwise it uses ink that
    // darkens slightly towards the bottom. The outline is the face darkened by 75%, so it follows
    // the button colour.
    style.fill = look == kHover ? RgbHex(0xFFFFFF) : palette::kInk;
    style.fill_bottom = look == kHover ? Lighter(palette::kCyan, 0.5) : Darker(palette::kInk, 0.12);
    style.outline = 1.1;
    style.outline_colour = Darker(face, 0.75);
    // A pressed label moves one pixel right and down. The font is 40% of the height, bold, and the
    // text box is the face inset by 3 more pixels at the sides and 1 at the bottom.
    const double shift = look == kPressed ? 1 : 0;
    DrawTextInBox(cr, Font{"Liberation Sans", h * 0.4, true, false}, label, inset + 3 + shift,
                  inset + shift, w - 2 * inset - 6, h - 2 * inset - 1, style);
}

// A round or pill-shaped jewel with a symbol drawn by `symbol`.
template <typename Symbol>
void Jewel(cairo_t* cr, double w, double h, const Rgb& base, int look, Symbol symbol) {
    // The rim layers match Pill, but the radius is half the smaller side. A square button
    // therefore becomes a circle, and a wider one a pill with fully round ends.
    const Rgb face = LookColour(base, look);
    const double r = std::min(w, h) / 2;
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, r);
    SetColour(cr, RgbHex(0x05060D), 0.9);
    cairo_fill(cr);
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, r - 1);
    VerticalGradient(cr, 1.5, h - 1.5, Lighter(palette::kGold, 0.4), palette::kGoldDark);
    cairo_fill(cr);
    // The body is a radial gradient whose hot spot sits up and left of the centre, at (0.4w,
    // 0.35h), and which darkens out to radius r. Cairo keeps its own reference while the pattern
    // is the source, so releasing it after the fill is enough.
    cairo_pattern_t* body = cairo_pattern_create_radial(w * 0.4, h * 0.35, 1, w / 2, h / 2, r);
    const Rgb hot = Lighter(face, 0.45), deep = Darker(face, 0.4);
    cairo_pattern_add_color_stop_rgb(body, 0, hot.r, hot.g, hot.b);
    cairo_pattern_add_color_stop_rgb(body, 1, deep.r, deep.g, deep.b);
    RoundedRect(cr, 3, 3, w - 6, h - 6, r - 3);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    if (look != kPressed) GlossOver(cr, 3, 3, w - 6, h - 6, r - 4, 0.5);
    if (look == kHover) {
        RoundedRect(cr, 3.5, 3.5, w - 7, h - 7, r - 3);
        SetColour(cr, palette::kCyan, 0.85);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // The save/restore pair keeps the pressed offset and the round caps and joins from carrying
    // over to later drawing on this context.
    cairo_save(cr);
    if (look == kPressed) cairo_translate(cr, 0.7, 0.7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Symbol: a dark halo under a light stroke.
    for (int pass = 0; pass < 2; ++pass) {
        // Clearing the path also clears the current point, so a symbol that starts with
        // cairo_line_to, such as ArrowSymbol, begins there as if with a move.
        cairo_new_path(cr);
        symbol(cr, w, h);
        cairo_set_line_width(cr, pass == 0 ? 4.2 : 2.2);
        SetColour(cr, pass == 0 ? Darker(face, 0.75) : palette::kInk, pass == 0 ? 0.8 : 1.0);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// This draws an open chevron of three points, scaled by s, which is 20% of the smaller side. On a
// 30x30 jewel s = 6, so left becomes (18.6,9) to (15−3.6=11.4,15) to (18.6,21). The direction
// indexes pts directly and must be 0..3.
void ArrowSymbol(cairo_t* cr, double w, double h, int direction) {
    // direction: 0 left, 1 right, 2 up, 3 down
    const double cx = w / 2, cy = h / 2, s = std::min(w, h) * 0.2;
    // Horizontal arrows are narrower (±0.6s across), and vertical ones are flatter (tip 0.6s and
    // arms 0.5s from the centre).
    const double pts[4][3][2] = {
        {{cx + s * 0.6, cy - s}, {cx - s * 0.6, cy}, {cx + s * 0.6, cy + s}},
        {{cx - s * 0.6, cy - s}, {cx + s * 0.6, cy}, {cx - s * 0.6, cy + s}},
        {{cx - s, cy + s * 0.5}, {cx, cy - s * 0.6}, {cx + s, cy + s * 0.5}},
        {{cx - s, cy - s * 0.5}, {cx, cy + s * 0.6}, {cx + s, cy - s * 0.5}}};
    for (const auto& p : pts[direction])
        cairo_line_to(cr, p[0], p[1]);
}

// Corners have radius 5, or the shape is a full circle when round. The frame gradient runs
// gold-dark at the top to light at the bottom, the reverse of the Pill and Jewel rims.
void Box(cairo_t* cr, double size, bool round, bool checked, int press_hover) {
    // press_hover: 0 plain, 1 pressed, 2 under the pointer
    const double r = round ? size / 2 : 5;
    RoundedRect(cr, 0.5, 0.5, size - 1, size - 1, r);
    VerticalGradient(cr, 0, size, palette::kGoldDark, Lighter(palette::kGold, 0.3));
    cairo_fill(cr);
    RoundedRect(cr, 2.5, 2.5, size - 5, size - 5, r - 2);
    // In the well, pressing darkens the top colour and hover lightens the bottom colour. Draw
    // passes look / 2 as press_hover.
    VerticalGradient(cr, 2.5, size - 2.5, press_hover == 1 ? RgbHex(0x04050A) : RgbHex(0x0A0D1E),
                     press_hover == 2 ? RgbHex(0x26305E) : RgbHex(0x1A1F40));
    cairo_fill(cr);
    if (press_hover == 2) {
        RoundedRect(cr, 2.5, 2.5, size - 5, size - 5, r - 2);
        SetColour(cr, palette::kCyan, 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    if (!checked) return;
    // A checked radio gets a gold dot of radius 0.26·size with its highlight up and left. The
    // early return skips the tick code, including its cap and join settings.
    if (round) {
        cairo_pattern_t* dot = cairo_pattern_create_radial(size * 0.42, size * 0.4, 0.5, size / 2,
                                                           size / 2, size * 0.28);
        const Rgb hot = Lighter(palette::kGold, 0.7), deep = palette::kGoldDark;
        cairo_pattern_add_color_stop_rgb(dot, 0, hot.r, hot.g, hot.b);
        cairo_pattern_add_color_stop_rgb(dot, 1, deep.r, deep.g, deep.b);
        cairo_arc(cr, size / 2, size / 2, size * 0.26, 0, 2 * M_PI);
        cairo_set_source(cr, dot);
        cairo_fill(cr);
        cairo_pattern_destroy(dot);
        return;
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The tick is stroked twice like a jewel symbol: 4.5 wide in dark brown, then 2.6 wide in
    // light gold. Each pass starts again with move_to because the stroke cleared the path.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, size * 0.25, size * 0.52);
        cairo_line_to(cr, size * 0.43, size * 0.72);
        cairo_line_to(cr, size * 0.78, size * 0.27);
        cairo_set_line_width(cr, pass == 0 ? 4.5 : 2.6);
        SetColour(cr, pass == 0 ? RgbHex(0x2A1800) : Lighter(palette::kGold, 0.5));
        cairo_stroke(cr);
    }
}

// The size comes from the catalog entry for the slider. The position indexes kSliderStops without
// a check, so it must be 0..kSliderPositions−1.
void Slider(cairo_t* cr, int position) {
    const art::Size size = art::kButtonSize[art::kButSlider];
    const double w = size.width, h = size.height, cy = h / 2;
    // Groove with six notches.
    RoundedRect(cr, 6, cy - 4, w - 12, 8, 4);
    VerticalGradient(cr, cy - 4, cy + 4, RgbHex(0x04050A), RgbHex(0x2A3160));
    cairo_fill(cr);
    for (int i = 0; i < art::kSliderPositions; ++i) {
        const double x = art::kSliderStops[i];
        cairo_rectangle(cr, x - 0.75, cy + 6, 1.5, 5);
        // Notches up to and including the knob are gold and the rest are steel. For example,
        // position 2 lights notches 0, 1 and 2.
        SetColour(cr, i <= position ? palette::kGold : palette::kSteelLight, 0.8);
        cairo_fill(cr);
    }
    // Lit part of the groove up to the knob.
    RoundedRect(cr, 8, cy - 2, art::kSliderStops[position] - 8, 4, 2);
    VerticalGradient(cr, cy - 2, cy + 2, Lighter(palette::kCyan, 0.4), Darker(palette::kCyan, 0.3));
    cairo_fill(cr);
    // Knob.
    const double x = art::kSliderStops[position];
    // The knob is 14 wide, centred on the stop, and runs from y = 2 to h − 6. Its outline is built
    // a second time because the fill consumed the first path.
    RoundedRect(cr, x - 7, 2, 14, h - 8, 5);
    VerticalGradient(cr, 2, h - 6, Lighter(palette::kGold, 0.55), palette::kGoldDark);
    cairo_fill(cr);
    RoundedRect(cr, x - 7, 2, 14, h - 8, 5);
    SetColour(cr, RgbHex(0x2A1800), 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Three grip lines are spaced 3.5 pixels apart around the middle of the canvas.
    for (int i = -1; i <= 1; ++i) {
        cairo_rectangle(cr, x - 3.5, h / 2 - 3 + i * 3.5, 7, 1);
        SetColour(cr, RgbHex(0x5A3A08), 0.8);
        cairo_fill(cr);
    }
}

// This is a gold frame around a pale well. Any look other than 0 adds a ring: gold when pressed,
// cyan for every other non-zero value.
void NameField(cairo_t* cr, int look) {
    const art::Size size = art::kButtonSize[art::kButNameField];
    const double w = size.width, h = size.height;
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 6);
    VerticalGradient(cr, 0, h, palette::kGoldDark, Lighter(palette::kGold, 0.3));
    cairo_fill(cr);
    RoundedRect(cr, 2.5, 2.5, w - 5, h - 5, 4);
    VerticalGradient(cr, 2.5, h - 2.5, RgbHex(0xD8DCEC), RgbHex(0xFFFFFF));
    cairo_fill(cr);
    if (look != kNormal) {
        RoundedRect(cr, 2.5, 2.5, w - 5, h - 5, 4);
        SetColour(cr, look == kPressed ? palette::kGold : palette::kCyan, 1);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

// The cone is a closed polygon. The wave arc, centred at cx+3 and spanning ±0.8 radians, is a
// separate sub-path so no line joins it to the cone. The cx is shifted 3 left so cone and wave
// together sit near the middle.
void Speaker(cairo_t* cr, double w, double h) {
    const double cx = w / 2 - 3, cy = h / 2;
    cairo_move_to(cr, cx - 5, cy - 3);
    cairo_line_to(cr, cx - 2, cy - 3);
    cairo_line_to(cr, cx + 2, cy - 7);
    cairo_line_to(cr, cx + 2, cy + 7);
    cairo_line_to(cr, cx - 2, cy + 3);
    cairo_line_to(cr, cx - 5, cy + 3);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + 3, cy, 6, -0.8, 0.8);
}

// The sub-path before the arc keeps it from being joined to any earlier point. The head has radius
// 2.5 at cx−4, so its right edge is at cx−1.5, exactly where the stem rises before the flag slants
// right.
void Note(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx - 4, cy + 5, 2.5, 0, 2 * M_PI);
    cairo_move_to(cr, cx - 1.5, cy + 5);
    cairo_line_to(cr, cx - 1.5, cy - 7);
    cairo_line_to(cr, cx + 5, cy - 4);
}

// The canvas size comes from the catalog entry for the number. An unknown number reaches default
// and returns a fully transparent canvas. The meaning of look depends on the control: 0..2 for
// most, 0..5 for check boxes and radios, and the knob position for the slider.
std::unique_ptr<Canvas> Draw(int number, int look) {
    const art::Size size = art::kButtonSize[number];
    auto canvas = std::make_unique<Canvas>(size.width, size.height);
    cairo_t* cr = canvas->cr();
    const double w = size.width, h = size.height;
    switch (number) {
        case art::kButNewGame:
            Pill(cr, w, h, kButtonGreen, look, "New Game");
            break;
        case art::kButOptions:
            Pill(cr, w, h, kButtonBlue, look, "Options");
            break;
        case art::kButHighScores:
            Pill(cr, w, h, kButtonBlue, look, "Scores");
            break;
        case art::kButDemo:
            Pill(cr, w, h, kButtonBlue, look, "Demo");
            break;
        case art::kButPause:
            Pill(cr, w, h, kButtonGold, look, "Pause");
            break;
        case art::kButOk:
            Pill(cr, w, h, kButtonGreen, look, "OK");
            break;
        case art::kButCancel:
            Pill(cr, w, h, kButtonRed, look, "Cancel");
            break;
        case art::kButClose:
            Pill(cr, w, h, kButtonBlue, look, "Close");
            break;
        case art::kButClearTable:
            Pill(cr, w, h, kButtonRed, look, "Clear");
            break;
        case art::kButYes:
            Pill(cr, w, h, kButtonGreen, look, "Yes");
            break;
        case art::kButNo:
            Pill(cr, w, h, kButtonRed, look, "No");
            break;
        case art::kButExit:
            // The cross is two 10-pixel diagonals through the centre.
            Jewel(cr, w, h, kButtonRed, look, [](cairo_t* c, double bw, double bh) {
                cairo_move_to(c, bw / 2 - 5, bh / 2 - 5);
                cairo_line_to(c, bw / 2 + 5, bh / 2 + 5);
                cairo_move_to(c, bw / 2 + 5, bh / 2 - 5);
                cairo_line_to(c, bw / 2 - 5, bh / 2 + 5);
            });
            break;
        case art::kButMinimise:
            Jewel(cr, w, h, kButtonBlue, look, [](cairo_t* c, double bw, double bh) {
                cairo_move_to(c, bw / 2 - 6, bh / 2 + 5);
                cairo_line_to(c, bw / 2 + 6, bh / 2 + 5);
            });
            break;
        case art::kButHelp:
            Jewel(cr, w, h, kButtonBlue, look, [](cairo_t* c, double bw, double bh) {
                // The arc draws the hook of the question mark, and the line continues it down to
                // the stem. The final 0.1-long segment becomes a round dot because Jewel sets
                // round caps.
                cairo_arc(c, bw / 2, bh / 2 - 3.5, 4.5, M_PI * 1.05, M_PI * 2.35);
                cairo_line_to(c, bw / 2, bh / 2 + 3);
                cairo_move_to(c, bw / 2, bh / 2 + 7.5);
                cairo_line_to(c, bw / 2, bh / 2 + 7.6);
            });
            break;
        case art::kButWindowMode:
            // Four corner marks: the window grows to the whole screen and back.
            Jewel(cr, w, h, kButtonBlue, look, [](cairo_t* c, double bw, double bh) {
                const double x0 = bw / 2 - 7, x1 = bw / 2 + 7, y0 = bh / 2 - 6, y1 = bh / 2 + 6;
                const double arm = 4;
                cairo_move_to(c, x0, y0 + arm);
                cairo_line_to(c, x0, y0);
                cairo_line_to(c, x0 + arm, y0);
                cairo_move_to(c, x1 - arm, y0);
                cairo_line_to(c, x1, y0);
                cairo_line_to(c, x1, y0 + arm);
                cairo_move_to(c, x1, y1 - arm);
                cairo_line_to(c, x1, y1);
                cairo_line_to(c, x1 - arm, y1);
                cairo_move_to(c, x0 + arm, y1);
                cairo_line_to(c, x0, y1);
                cairo_line_to(c, x0, y1 - arm);
            });
            break;
        case art::kButSoundToggle:
            Jewel(cr, w, h, kButtonBlue, look, Speaker);
            break;
        case art::kButMusicToggle:
            Jewel(cr, w, h, kButtonBlue, look, Note);
            break;
        case art::kButPreviousPage:
        case art::kButNextPage:
        case art::kButScrollUp:
        case art::kButScrollDown: {
            // This maps the four controls onto ArrowSymbol's directions 0..3. The lambda captures
            // direction by value.
            const int direction = number == art::kButPreviousPage ? 0
                                  : number == art::kButNextPage   ? 1
                                  : number == art::kButScrollUp   ? 2
                                                                  : 3;
            Jewel(cr, w, h, kButtonBlue, look, [direction](cairo_t* c, double bw, double bh) {
                ArrowSymbol(c, bw, bh, direction);
            });
            break;
        }
        case art::kButCheckBox:
        case art::kButRadio: {
            // Looks 0..5: unchecked, checked, each pressed, each under the pointer.
            const bool checked = look % 2 == 1;
            Box(cr, w, number == art::kButRadio, checked, look / 2);
            break;
        }
        case art::kButSlider:
            // For the slider, the look value is the knob position.
            Slider(cr, look);
            break;
        case art::kButNameField:
            NameField(cr, look);
            break;
        default:
            break;
    }
    return canvas;
}

// This is the number of looks WriteButtons draws for each control. The slider's 1 is unused there,
// because WriteButtons handles the slider separately.
int LookCount(int number) {
    if (number == art::kButCheckBox || number == art::kButRadio) return art::kCheckBoxLooks;
    if (number == art::kButSlider) return 1;
    return art::kButtonLooks;
}

}  // namespace

// For the slider, frame picks the knob position and look is ignored. Every other control ignores
// frame.
std::unique_ptr<Canvas> DrawButton(int number, int look, int frame) {
    return Draw(number, number == art::kButSlider ? frame : look);
}

// Each control is written to clp/but<n>.clp as masked images with no colour key. The loop stops at
// the first failed write and returns false; files written before that stay written.
bool WriteButtons(AssetOutput& out) {
    for (int number = 0; number < art::kButtonCount; ++number) {
        const std::string name = "clp/but" + std::to_string(number) + ".clp";
        // The slider is one look whose kSliderPositions frames are the knob positions, in stop
        // order.
        if (number == art::kButSlider) {
            std::vector<ClpImage> positions;
            for (int p = 0; p < art::kSliderPositions; ++p) {
                positions.push_back(Draw(number, p)->ToMasked(kClpRawMask));
            }
            // One animation: the control shows the frame of its position.
            std::vector<std::vector<ClpImage>> one;
            one.push_back(std::move(positions));
            if (!out.WriteClp(name, Looks(std::move(one), art::kKeyNone))) return false;
            continue;
        }
        std::vector<std::vector<ClpImage>> looks;
        for (int look = 0; look < LookCount(number); ++look) {
            // Every other control gets one single-frame look per look index.
            looks.push_back({Draw(number, look)->ToMasked(kClpRawMask)});
        }
        if (!out.WriteClp(name, Looks(std::move(looks), art::kKeyNone))) return false;
    }
    return true;
}
