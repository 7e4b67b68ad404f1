/*
 * Draws the cabinet artwork of the game screen with cairo and returns it as Canvas images.
 * DrawScreenBody paints one full-screen body in layers: an octagonal brushed plate with a gold
 * rim, the bezel around the glass column, then the left and right panel details. The frame, right
 * panel, left piece and middle foot are cut from a freshly drawn body on each call, by cropping or
 * by clipping. The backdrop, door plate, difficulty labels, glass titles and hint are drawn on
 * their own small canvases. Random details use fixed Prng seeds, so each call draws the same
 * image.
 */
#include "tools/assetgen/PanelArt.h"

#include <cmath>

#include "screens/ArtCatalog.h"
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Prng.h"

namespace {

// The middle column where the glass shows through the frame.
constexpr double kHoleLeft = 179, kHoleTop = 20, kHoleRight = 467, kHoleBottom = 580;

// Indexed by kind (0 to 5) in DrawLeftPanel, one name under each kind's group of three buttons.
const char* const kKindNames[6] = {"QUADRO",   "VIVORO",    "COLUMNS",
                                   "ZOZEZAZI", "RAZAVURAD", "MOSAIC"};

// Moves each vertex of art::kOctagon straight towards the screen centre by `inset` pixels. This is
// not a true parallel offset. An inset of 0 traces the outline itself. The path is left for the
// caller to fill, stroke or clip.
void OctagonPath(cairo_t* cr, double inset) {
    // Pull every corner towards the screen centre; good enough for a rim.
    const double cx = art::kScreenWidth / 2.0, cy = art::kScreenHeight / 2.0;
    cairo_new_path(cr);
    for (const auto& p : art::kOctagon) {
        const double dx = p[0] - cx, dy = p[1] - cy, length = std::hypot(dx, dy);
        cairo_line_to(cr, p[0] - dx / length * inset, p[1] - dy / length * inset);
    }
    cairo_close_path(cr);
}

// Lighter gold at the top shading to plain gold, with a thin dark outline. Used for the kind names
// and the NEXT label.
void GoldLabel(cairo_t* cr, const char* text, double cx, double baseline, double size) {
    TextStyle style;
    style.fill = Lighter(palette::kGold, 0.45);
    style.fill_bottom = palette::kGold;
    style.outline = 1.2;
    style.outline_colour = RgbHex(0x1A1208);
    DrawText(cr, Font{"Liberation Sans", size, true, false}, text, cx, baseline, 1, style);
}

// The fill gradient runs along the screen diagonal, from the top left corner to the bottom right.
void DrawBodyBase(cairo_t* cr) {
    OctagonPath(cr, 0);
    cairo_pattern_t* body =
        cairo_pattern_create_linear(0, 0, art::kScreenWidth, art::kScreenHeight);
    const Rgb a = RgbHex(0x2B3160), b = RgbHex(0x171B3A), c = RgbHex(0x0E1128);
    cairo_pattern_add_color_stop_rgb(body, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(body, 0.5, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(body, 1, c.r, c.g, c.b);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    // Fine diagonal brushing.
    cairo_save(cr);
    OctagonPath(cr, 0);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1);
    Prng random(7);
    // 1-pixel lines at 45 degrees, 3 pixels apart. Each runs from (i, 0) to (i + 600, 600), so
    // starting at -600 covers the bottom left corner as well. The clip keeps them inside the
    // octagon, and cairo_restore drops the clip before the rim.
    for (int i = -600; i < 700; i += 3) {
        SetColour(cr, {1, 1, 1}, 0.012 + random.Unit() * 0.025);
        cairo_move_to(cr, i, 0);
        cairo_line_to(cr, i + 600, 600);
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    // Rim: a gold edge inside a dark outline, lit from the top left.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The three rim strokes sit at insets 1.5, 4.5 and 7: a 3-pixel dark edge, a 2.5-pixel gold
    // line, and a 1-pixel half-black inner line.
    OctagonPath(cr, 1.5);
    cairo_set_line_width(cr, 3);
    SetColour(cr, RgbHex(0x05060D));
    cairo_stroke(cr);
    OctagonPath(cr, 4.5);
    cairo_pattern_t* rim =
        cairo_pattern_create_linear(0, 0, art::kScreenWidth * 0.6, art::kScreenHeight);
    const Rgb g1 = Lighter(palette::kGold, 0.5), g2 = palette::kGoldDark;
    cairo_pattern_add_color_stop_rgb(rim, 0, g1.r, g1.g, g1.b);
    cairo_pattern_add_color_stop_rgb(rim, 1, g2.r, g2.g, g2.b);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    OctagonPath(cr, 7);
    cairo_set_line_width(cr, 1);
    SetColour(cr, {0, 0, 0}, 0.5);
    cairo_stroke(cr);
}

// The panel extends 8 pixels past the hole on the sides and bottom and 14 on top (height + 22 = 14
// + 8), leaving room for the display labels.
void DrawGlassBezel(cairo_t* cr) {
    // A raised bevelled bezel around the middle column.
    MetalPanel(cr, kHoleLeft - 8, kHoleTop - 14, kHoleRight - kHoleLeft + 16,
               kHoleBottom - kHoleTop + 22, 8, palette::kSteel, 4);
    // Fills the hole plus 2 pixels near-black, so the gap between the bezel and the separately
    // drawn glass is dark.
    cairo_rectangle(cr, kHoleLeft - 2, kHoleTop - 2, kHoleRight - kHoleLeft + 4,
                    kHoleBottom - kHoleTop + 4);
    SetColour(cr, RgbHex(0x05060D));
    cairo_fill(cr);
    // Labels of the three displays above the glass.
    const Font font{"Liberation Sans", 8.5, true, false};
    TextStyle style;
    style.fill = palette::kCyan;
    style.fill_bottom = Darker(palette::kCyan, 0.2);
    DrawText(cr, font, "SCORE", 182 + 52, 15.5, 1, style);
    DrawText(cr, font, "LEVEL", 329 + 20, 15.5, 1, style);
    DrawText(cr, font, "LINES", 379 + 41, 15.5, 1, style);
}

// The six block colours set in a ring, each with its emblem.
void JewelRing(cairo_t* cr, double cx, double cy, double radius) {
    // Three concentric discs: a dark backing at radius + 4, a gold ring at radius + 2.5, and a
    // dark blue face at radius - 1.
    cairo_arc(cr, cx, cy, radius + 4, 0, 2 * M_PI);
    SetColour(cr, RgbHex(0x05060D), 0.9);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, radius + 2.5, 0, 2 * M_PI);
    VerticalGradient(cr, cy - radius, cy + radius, Lighter(palette::kGold, 0.5),
                     palette::kGoldDark);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, radius - 1, 0, 2 * M_PI);
    VerticalGradient(cr, cy - radius, cy + radius, RgbHex(0x1C2250), RgbHex(0x0A0D22));
    cairo_fill(cr);
    static const uint32_t kJewels[6] = {0xE23A3A, 0xF4C21B, 0x36C25A, 0x2ED3E8, 0x3C6CF0, 0xB84EE0};
    static const int kEmblems[6] = {0, 3, 2, 4, 1, 5};
    for (int i = 0; i < 6; ++i) {
        // Gems start at the top (-pi/2) and step 60 degrees. Centres are 0.6 * radius out, so
        // neighbours are 0.6 * radius apart. A gem radius of 0.27 * radius keeps them from
        // touching: with radius 28, that is 16.8 apart against 15.1 across.
        const double a = -M_PI / 2 + i * M_PI / 3;
        const double jx = cx + std::cos(a) * radius * 0.6, jy = cy + std::sin(a) * radius * 0.6;
        const double r = radius * 0.27;
        const Rgb c = RgbHex(kJewels[i]);
        // The highlight centre is shifted up and left of the gem centre, giving the gem a light
        // source at the top left.
        cairo_pattern_t* gem =
            cairo_pattern_create_radial(jx - r * 0.3, jy - r * 0.35, 0.5, jx, jy, r);
        const Rgb hot = Lighter(c, 0.6), deep = Darker(c, 0.45);
        cairo_pattern_add_color_stop_rgb(gem, 0, hot.r, hot.g, hot.b);
        cairo_pattern_add_color_stop_rgb(gem, 1, deep.r, deep.g, deep.b);
        cairo_arc(cr, jx, jy, r, 0, 2 * M_PI);
        cairo_set_source(cr, gem);
        cairo_fill(cr);
        cairo_pattern_destroy(gem);
        EmblemPath(cr, kEmblems[i], jx, jy, r * 0.9);
        SetColour(cr, Lighter(c, 0.75), 0.95);
        cairo_fill(cr);
    }
}

void DrawLeftPanel(cairo_t* cr) {
    // The slot is 8 pixels wider and 10 taller than the 108 by 36 door plate.
    JewelRing(cr, 128, 46, 28);
    // The slot the name plate sinks into.
    InsetWell(cr, art::kDoorPos.x - 4, art::kDoorPos.y - 4, 116, 46, 6, palette::kSteel);
    // A lamp deep in the slot, seen while the plate is down.
    cairo_pattern_t* lamp = cairo_pattern_create_radial(94, 108, 2, 94, 108, 40);
    cairo_pattern_add_color_stop_rgba(lamp, 0, palette::kCyan.r, palette::kCyan.g, palette::kCyan.b,
                                      0.7);
    cairo_pattern_add_color_stop_rgba(lamp, 1, palette::kCyan.r, palette::kCyan.g, palette::kCyan.b,
                                      0);
    cairo_rectangle(cr, 40, 90, 108, 36);
    cairo_set_source(cr, lamp);
    cairo_fill(cr);
    cairo_pattern_destroy(lamp);

    for (int kind = 0; kind < 6; ++kind) {
        // Kinds fill a 2-column, 3-row grid. Each kind owns three buttons, so column 0 uses button
        // X entries 0 to 2 and column 1 uses 3 to 5. The well spans from the first button's left
        // edge to the third button's right edge, with 4 pixels of margin.
        const int column = kind % 2, row = kind / 2;
        const double x = art::kGameButtonX[column * 3] - 4;
        const double y = art::kGameButtonY[row] - 4;
        const double w = art::kGameButtonX[column * 3 + 2] + art::kGameButtonSize.width + 4 - x;
        const double h = art::kGameButtonSize.height + 8;
        InsetWell(cr, x, y, w, h, 5, palette::kSteel);
        // The kind's name on a small plate under its three grids.
        RoundedRect(cr, x + 2, y + h + 2, w - 4, 14, 4);
        SetColour(cr, RgbHex(0x0A0C1C), 0.75);
        cairo_fill(cr);
        GoldLabel(cr, kKindNames[kind], x + w / 2, y + h + 12.5, 9);
    }
    Rivet(cr, 16, 140, 3, palette::kSteelLight);
    Rivet(cr, 168, 140, 3, palette::kSteelLight);
    Rivet(cr, 20, 540, 3, palette::kSteelLight);
    Rivet(cr, 164, 548, 3, palette::kSteelLight);
}

// Overloaded with the public DrawRightPanel(), which takes no arguments. The cairo_t* parameter
// makes DrawScreenBody call this one.
void DrawRightPanel(cairo_t* cr) {
    // Well of the small window buttons.
    InsetWell(cr, 475, 14, 84, 74, 10, palette::kSteel);
    // The next-figure window.
    const double px = art::kPreviewBoxPos.x, py = art::kPreviewBoxPos.y;
    // A 7-pixel metal frame around the preview box, then a 2-pixel dark well inside it.
    MetalPanel(cr, px - 7, py - 7, art::kPreviewBoxSize.width + 14,
               art::kPreviewBoxSize.height + 14, 8, palette::kSteel, 3);
    InsetWell(cr, px - 2, py - 2, art::kPreviewBoxSize.width + 4, art::kPreviewBoxSize.height + 4,
              5, RgbHex(0x202650));
    GoldLabel(cr, "NEXT", px + art::kPreviewBoxSize.width / 2.0, py - 10, 10);
    // Difficulty plate.
    InsetWell(cr, art::kDifficultyPos.x - 6, art::kDifficultyPos.y - 5, 128, 34, 8,
              palette::kSteel);
    // Well behind the game buttons.
    InsetWell(cr, 478, 261, 158, 150, 10, palette::kSteel);
    // The name, large, at the foot of the panel.
    DrawLogoText(cr, 556, 462, 25);
    TextStyle small;
    small.fill = palette::kSteelLight;
    small.fill_bottom = Darker(palette::kSteelLight, 0.3);
    DrawText(cr, Font{"Liberation Sans", 9, true, false}, "PUZZLE COLLECTION", 556, 480, 1, small);
    Rivet(cr, 560, 505, 3, palette::kSteelLight);
    Rivet(cr, 628, 430, 3, palette::kSteelLight);
    Rivet(cr, 628, 140, 3, palette::kSteelLight);
}

// Pastes the source shifted by (-x, -y), so the source point (x, y) lands at the piece's top left
// corner.
std::unique_ptr<Canvas> Crop(const Canvas& source, int x, int y, int width, int height) {
    auto piece = std::make_unique<Canvas>(width, height);
    piece->Paste(source, -x, -y);
    return piece;
}

}  // namespace

// Outline, shadow and glow scale with size. At 25 they come to about 1.8, 2.1 and 4.2 pixels.
void DrawLogoText(cairo_t* cr, double cx, double baseline, double size) {
    TextStyle style;
    style.fill = Lighter(palette::kGold, 0.6);
    style.fill_bottom = RgbHex(0xD08A1C);
    style.outline = size / 14;
    style.outline_colour = RgbHex(0x2A1404);
    style.shadow = size / 12;
    style.glow = size / 6;
    style.glow_colour = RgbHex(0xFFB040);
    DrawText(cr, Font{"Liberation Serif", size, true, true}, "Gravonia 2", cx, baseline, 1, style);
}

// The layer order matters: each step paints over the previous one, so the bezel and panels sit on
// top of the plate and its rim.
std::unique_ptr<Canvas> DrawScreenBody() {
    auto canvas = std::make_unique<Canvas>(art::kScreenWidth, art::kScreenHeight);
    cairo_t* cr = canvas->cr();
    DrawBodyBase(cr);
    DrawGlassBezel(cr);
    DrawLeftPanel(cr);
    DrawRightPanel(cr);
    return canvas;
}

// Redraws the whole body on every call, then keeps only the requested rectangle.
std::unique_ptr<Canvas> CropBody(int x, int y, int width, int height) {
    const auto body = DrawScreenBody();
    return Crop(*body, x, y, width, height);
}

// The frame canvas is 642 by 600.
std::unique_ptr<Canvas> DrawScreenFrame() {
    const auto body = DrawScreenBody();
    auto frame = std::make_unique<Canvas>(642, 600);
    cairo_t* cr = frame->cr();
    // Everything left of the right panel, less the middle column.
    cairo_rectangle(cr, 0, 0, kHoleRight - art::kScreenFramePos.x, 600);
    // The outer rectangle and the hole rectangle form one path. With the even-odd rule, the hole
    // becomes a gap in the clip, and this clip is set on the frame's context before the paste.
    cairo_rectangle(cr, kHoleLeft - 1, kHoleTop, kHoleRight - kHoleLeft, kHoleBottom - kHoleTop);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    frame->Paste(*body, -art::kScreenFramePos.x, -art::kScreenFramePos.y);
    return frame;
}

// Width 176, full screen height.
std::unique_ptr<Canvas> DrawRightPanel() {
    return CropBody(art::kRightPanelPos.x, art::kRightPanelPos.y, 176, 600);
}

std::unique_ptr<Canvas> DrawLeftPanelPiece() {
    return CropBody(art::kLeftPanelPos.x, art::kLeftPanelPos.y, 112, 40);
}

// The 20-pixel strip under the glass, from y 580 (kHoleBottom) to the bottom. It is 288 wide, the
// width of the hole.
std::unique_ptr<Canvas> DrawMiddleFoot() {
    return CropBody(art::kMiddleFootX, 580, 288, 20);
}

std::unique_ptr<Canvas> DrawMiddleBackdrop() {
    auto canvas = std::make_unique<Canvas>(288, 600);
    cairo_t* cr = canvas->cr();
    VerticalGradient(cr, 0, 600, RgbHex(0x141A3C), RgbHex(0x070914));
    cairo_paint(cr);
    // A soft aurora behind the glass.
    for (int i = 0; i < 3; ++i) {
        // Three glows step down and right, at (60, 140), (150, 290) and (240, 440). Each is
        // painted over the whole canvas, fading to zero alpha 170 pixels out.
        const double cx = 60 + i * 90, cy = 140 + i * 150;
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 5, cx, cy, 170);
        const Rgb c = i == 1 ? RgbHex(0x3A2A7A) : RgbHex(0x1C4A7A);
        cairo_pattern_add_color_stop_rgba(glow, 0, c.r, c.g, c.b, 0.55);
        cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
    }
    // Faint stars.
    Prng random(42);
    for (int i = 0; i < 90; ++i) {
        const double x = random.Range(0, 288), y = random.Range(0, 600), r = random.Range(0.3, 1.1);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        SetColour(cr, {1, 1, 1}, random.Range(0.15, 0.5));
        cairo_fill(cr);
    }
    return canvas;
}

std::unique_ptr<Canvas> DrawDoorPlate() {
    // The same 108 by 36 size that the left panel's slot is sized around. The logo is centred at x
    // 54.
    auto canvas = std::make_unique<Canvas>(108, 36);
    cairo_t* cr = canvas->cr();
    MetalPanel(cr, 0, 0, 108, 36, 6, RgbHex(0x4A3A18), 3);
    RoundedRect(cr, 4, 4, 100, 28, 4);
    SetColour(cr, RgbHex(0x120C04), 0.55);
    cairo_fill(cr);
    DrawLogoText(cr, 54, 25, 17);
    Rivet(cr, 7, 18, 2, palette::kGold);
    Rivet(cr, 101, 18, 2, palette::kGold);
    return canvas;
}

// `difficulty` indexes three-entry tables, so only 0, 1 and 2 are valid. Each level has its own
// glow colour, lightened at the top of the fill.
std::unique_ptr<Canvas> DrawDifficultyLabel(int difficulty) {
    static const char* const kNames[3] = {"NOVICE", "EXPERT", "MASTER"};
    static const uint32_t kGlow[3] = {0x5CFF8A, 0xFFD04A, 0xFF5A4A};
    auto canvas = std::make_unique<Canvas>(116, 24);
    TextStyle style;
    style.fill = Lighter(RgbHex(kGlow[difficulty]), 0.6);
    style.fill_bottom = RgbHex(kGlow[difficulty]);
    style.outline = 1;
    style.outline_colour = RgbHex(0x10101A);
    style.glow = 3;
    style.glow_colour = RgbHex(kGlow[difficulty]);
    DrawTextInBox(canvas->cr(), Font{"Liberation Sans", 15, true, false}, kNames[difficulty], 2, 1,
                  112, 22, style);
    return canvas;
}

namespace {

// A big glowing word over the glass, shown at y 250 with the hint at y 300.
std::unique_ptr<Canvas> GlassTitle(const char* word, Rgb glow) {
    // The text box leaves 6 pixels of margin on the sides and 2 pixels at the top and bottom for
    // the glow and outline.
    auto canvas = std::make_unique<Canvas>(240, 48);
    TextStyle style;
    style.fill = RgbHex(0xFFFFFF);
    style.fill_bottom = glow;
    style.outline = 2;
    style.outline_colour = RgbHex(0x061022);
    style.glow = 6;
    style.glow_colour = glow;
    DrawTextInBox(canvas->cr(), Font{"Liberation Sans", 40, true, false}, word, 6, 2, 228, 44,
                  style);
    return canvas;
}

}  // namespace

std::unique_ptr<Canvas> DrawPausedTitle() {
    return GlassTitle("PAUSED", palette::kCyan);
}

std::unique_ptr<Canvas> DrawDemoTitle() {
    return GlassTitle("DEMO", RgbHex(0xFFB040));
}

std::unique_ptr<Canvas> DrawPausedHint() {
    auto canvas = std::make_unique<Canvas>(240, 24);
    cairo_t* cr = canvas->cr();
    // A corner radius of 10 on a 20-pixel height rounds the ends fully into a pill.
    RoundedRect(cr, 8, 2, 224, 20, 10);
    SetColour(cr, palette::kNight, 0.7);
    cairo_fill(cr);
    TextStyle style;
    style.fill = palette::kInk;
    style.fill_bottom = Darker(palette::kInk, 0.15);
    DrawTextInBox(cr, Font{"Liberation Sans", 13, true, false}, "Press any key to go on", 12, 2,
                  216, 20, style);
    return canvas;
}
