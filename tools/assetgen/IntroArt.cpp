// The digits of the number displays and the intro window's pieces.

#include <cmath>
#include <string>

#include "gfx/OClip.h"
#include "screens/ArtCatalog.h"
#include "tools/assetgen/Art.h"
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/PanelArt.h"
#include "tools/assetgen/Prng.h"

namespace {

// The bottom of the digits' fill gradient; a lightened copy is used for the top.
constexpr Rgb kDigitColour = RgbHex(0xFFD35A);

// The glyph's ink box is centred with the text extents: x = w/2 - (x_bearing + width/2), and
// likewise for the baseline. y_shift then moves it. It is drawn into a group and painted once with
// alpha, so fill, outline and glow fade as one instead of showing through each other.
void DigitGlyph(cairo_t* cr, int digit, double y_shift, double alpha) {
    const double w = art::kDigitSize.width, h = art::kDigitSize.height;
    const std::string text(1, static_cast<char>('0' + digit));
    const Font font{"Liberation Sans", 22, true, false};
    UseFont(cr, font);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    const double x = w / 2 - (te.x_bearing + te.width / 2);
    const double baseline = h / 2 - (te.y_bearing + te.height / 2) + y_shift;
    cairo_push_group(cr);
    TextStyle style;
    style.fill = Lighter(kDigitColour, 0.65);
    style.fill_bottom = kDigitColour;
    style.outline = 1.3;
    style.outline_colour = RgbHex(0x2A1604);
    style.glow = 2;
    style.glow_colour = RgbHex(0xFF9A20);
    DrawText(cr, font, text, x, baseline, 0, style);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

std::unique_ptr<Canvas> Digit(int digit, int frame) {
    const double w = art::kDigitSize.width, h = art::kDigitSize.height;
    auto canvas = std::make_unique<Canvas>(static_cast<int>(w), static_cast<int>(h));
    cairo_t* cr = canvas->cr();
    // A smoked glass plate so the digits read over the blocks below.
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 4);
    VerticalGradient(cr, 0, h, RgbHex(0x101436), RgbHex(0x05060D));
    cairo_set_source_rgba(cr, 0.03, 0.04, 0.1, 0.62);
    cairo_fill(cr);
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 4);
    SetColour(cr, palette::kGold, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The clip keeps the rolling glyphs inside the plate. It is restored before the gloss so the
    // gloss is not cut by it.
    cairo_save(cr);
    RoundedRect(cr, 1, 1, w - 2, h - 2, 4);
    cairo_clip(cr);
    // Only the last frame shows the digit at rest; every earlier frame is part of the roll.
    const int last = art::kDigitFrames - 1;
    if (frame == last) {
        DigitGlyph(cr, digit, 0, 1.0);
    } else {
        // The wheel turns upwards: the previous digit leaves at the top while
        // this one comes in from below.
        const double t = (frame + 1.0) / art::kDigitFrames;
        // Ease-out: fast at first, slow at the end. With four frames, frame 1 gives t = 0.5 and
        // eased = 0.75. The previous digit is then 0.75h up at alpha 0.55, and this one is 0.25h
        // down at alpha 0.85.
        const double eased = 1 - (1 - t) * (1 - t);
        // (digit + 9) % 10 is the previous digit, wrapping 0 back to 9.
        DigitGlyph(cr, (digit + 9) % 10, -eased * h, 1 - eased * 0.6);
        DigitGlyph(cr, digit, (1 - eased) * h, 0.4 + eased * 0.6);
    }
    cairo_restore(cr);
    GlossOver(cr, 1, 1, w - 2, h * 0.9, 3, 0.18);
    return canvas;
}

// The intro: a title frame whose window shows the doors sliding behind it.
constexpr double kWindowLeft = 14, kWindowTop = 104, kWindowRight = 386, kWindowBottom = 386;

std::unique_ptr<Canvas> IntroPicture() {
    const double side = art::kIntroSide;
    auto canvas = std::make_unique<Canvas>(art::kIntroSide, art::kIntroSide);
    cairo_t* cr = canvas->cr();
    VerticalGradient(cr, 0, side, RgbHex(0x262C5E), RgbHex(0x0B0E22));
    cairo_paint(cr);
    // Seeded with a constant. The stars only fall in the band above the window's top edge.
    Prng random(77);
    for (int i = 0; i < 70; ++i) {
        cairo_arc(cr, random.Range(0, side), random.Range(0, kWindowTop), random.Range(0.3, 1.2), 0,
                  2 * M_PI);
        SetColour(cr, {1, 1, 1}, random.Range(0.2, 0.7));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 1.5, 1.5, side - 3, side - 3);
    SetColour(cr, palette::kGold, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    DrawLogoText(cr, side / 2, 78, 58);
    // Bezel around the window, then the window itself cut out.
    RoundedRect(cr, kWindowLeft - 5, kWindowTop - 5, kWindowRight - kWindowLeft + 10,
                kWindowBottom - kWindowTop + 10, 14);
    VerticalGradient(cr, kWindowTop - 5, kWindowBottom + 5, Lighter(palette::kGold, 0.5),
                     palette::kGoldDark);
    cairo_fill(cr);
    // CLEAR punches the window out as fully transparent pixels, so the doors pasted underneath
    // show through it. OVER is restored afterwards.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    RoundedRect(cr, kWindowLeft, kWindowTop, kWindowRight - kWindowLeft, kWindowBottom - kWindowTop,
                10);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    return canvas;
}

// A door half; the halves interlock with teeth along the 22-pixel overlap.
std::unique_ptr<Canvas> IntroDoor(bool upper) {
    const double w = art::kIntroDoorSize.width, h = art::kIntroDoorSize.height;
    constexpr double kOverlap = 22, kTooth = 38;
    auto canvas = std::make_unique<Canvas>(static_cast<int>(w), static_cast<int>(h));
    cairo_t* cr = canvas->cr();
    // The solid body, with teeth on the side that meets the other half.
    const double body_top = upper ? 0 : kOverlap, body_bottom = upper ? h - kOverlap : h;
    // Builds the body rectangle plus a row of 19-wide, 23-tall teeth. The upper half starts its
    // teeth at x 0 along its bottom, and the lower half starts at x 19 along its top, so the two
    // rows alternate with a period of 38. It is a lambda because clipping and stroking each
    // consume the path.
    const auto outline = [&]() {
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, body_top, w, body_bottom - body_top);
        for (double x = upper ? 0 : kTooth / 2; x < w; x += kTooth) {
            cairo_rectangle(cr, x, upper ? h - kOverlap - 1 : 0, kTooth / 2, kOverlap + 1);
        }
    };
    outline();
    cairo_clip(cr);
    // The panel is drawn 6 pixels beyond every edge so its border lies outside the clip and the
    // door reads as cut from a larger plate.
    MetalPanel(cr, -6, -6, w + 12, h + 12, 0, RgbHex(0x343C78), 0);
    // Grooves every 30 pixels: a dark 3-pixel line with a 1-pixel highlight under it.
    for (double y = upper ? 24 : 40; y < h - 20; y += 30) {
        cairo_rectangle(cr, 0, y, w, 3);
        SetColour(cr, {0, 0, 0}, 0.35);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, y + 3, w, 1);
        SetColour(cr, {1, 1, 1}, 0.12);
        cairo_fill(cr);
    }
    // Dark edges on the teeth show where the halves lock together;
    // the ring drawn over them stays whole.
    outline();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_line_width(cr, 3);
    SetColour(cr, RgbHex(0x05060D), 0.85);
    // The clip is still active, so only the inner half of this 3-pixel stroke shows along the
    // door's edges.
    cairo_stroke(cr);
    // Half of the jewel ring on each door, centred on the seam.
    const double seam = upper ? h - kOverlap / 2 : kOverlap / 2;
    const double cx = w / 2, radius = 74;
    cairo_arc(cr, cx, seam, radius + 6, 0, 2 * M_PI);
    VerticalGradient(cr, seam - radius, seam + radius, Lighter(palette::kGold, 0.5),
                     palette::kGoldDark);
    cairo_fill(cr);
    cairo_arc(cr, cx, seam, radius, 0, 2 * M_PI);
    VerticalGradient(cr, seam - radius, seam + radius, RgbHex(0x1C2250), RgbHex(0x0A0D22));
    cairo_fill(cr);
    static const uint32_t kJewels[6] = {0xE23A3A, 0xF4C21B, 0x36C25A, 0x2ED3E8, 0x3C6CF0, 0xB84EE0};
    static const int kEmblems[6] = {0, 3, 2, 4, 1, 5};
    for (int i = 0; i < 6; ++i) {
        // Jewels sit 30 degrees off the vertical, 60 degrees apart, at 0.62 of the 74 radius
        // (about 45.9). Those on the other side of the seam fall outside this door's clip.
        const double a = -M_PI / 2 + i * M_PI / 3 + M_PI / 6;
        const double jx = cx + std::cos(a) * radius * 0.62, jy = seam + std::sin(a) * radius * 0.62;
        const Rgb c = RgbHex(kJewels[i]);
        cairo_arc(cr, jx, jy, 15, 0, 2 * M_PI);
        // The highlight centre is offset 4 left and 5 up for a lit look. The pattern can be
        // destroyed right after the fill because the context keeps its own reference while it is
        // the source.
        cairo_pattern_t* gem = cairo_pattern_create_radial(jx - 4, jy - 5, 1, jx, jy, 15);
        const Rgb hot = Lighter(c, 0.6), deep = Darker(c, 0.45);
        cairo_pattern_add_color_stop_rgb(gem, 0, hot.r, hot.g, hot.b);
        cairo_pattern_add_color_stop_rgb(gem, 1, deep.r, deep.g, deep.b);
        cairo_set_source(cr, gem);
        cairo_fill(cr);
        cairo_pattern_destroy(gem);
        EmblemPath(cr, kEmblems[i], jx, jy, 12);
        SetColour(cr, Lighter(c, 0.75), 0.95);
        cairo_fill(cr);
    }
    cairo_reset_clip(cr);
    return canvas;
}

// The top strip has its gold line along its bottom edge and the bottom strip along its top. Rivets
// start at x 20, repeat every 60, and sit 1 pixel off the centre line.
std::unique_ptr<Canvas> IntroStrip(bool top) {
    const double w = art::kIntroStripSize.width, h = art::kIntroStripSize.height;
    auto canvas = std::make_unique<Canvas>(static_cast<int>(w), static_cast<int>(h));
    cairo_t* cr = canvas->cr();
    VerticalGradient(cr, 0, h, top ? RgbHex(0x3A4584) : RgbHex(0x1E2450),
                     top ? RgbHex(0x1E2450) : RgbHex(0x0B0E22));
    cairo_paint(cr);
    cairo_rectangle(cr, 0, top ? h - 2 : 0, w, 2);
    VerticalGradient(cr, 0, h, Lighter(palette::kGold, 0.4), palette::kGoldDark);
    cairo_fill(cr);
    for (double x = 20; x < w; x += 60)
        Rivet(cr, x, h / 2 + (top ? -1 : 1), 2.2, palette::kSteelLight);
    return canvas;
}

}  // namespace

std::unique_ptr<Canvas> DrawDigit(int digit, int frame) {
    return Digit(digit, frame);
}

// Writes "clp/num0.clp" to "clp/num9.clp", each with every roll frame of that digit. It stops at
// the first failed write.
bool WriteDigits(AssetOutput& out) {
    for (int digit = 0; digit < 10; ++digit) {
        std::vector<ClpImage> frames;
        for (int frame = 0; frame < art::kDigitFrames; ++frame) {
            frames.push_back(Digit(digit, frame)->ToMasked(kClpRawMask));
        }
        // The roll runs once and rests on the digit.
        if (!out.WriteClp("clp/num" + std::to_string(digit) + ".clp",
                          OneAnimation(std::move(frames), art::kKeyNone, kActionStop))) {
            return false;
        }
    }
    return true;
}

// The picture keeps a mask so its transparent window survives, while its colour is stored at JPEG
// quality 92. The doors are keyed on the sky's dark colour. Because of &&, a failed file skips all
// later ones.
bool WriteIntro(AssetOutput& out) {
    std::vector<ClpImage> picture;
    picture.push_back(IntroPicture()->ToMasked(kClpJpegMask));
    picture.back().jpeg_quality = 92;
    std::vector<ClpImage> upper, lower, top, bottom;
    upper.push_back(IntroDoor(true)->ToKeyed(art::kKeyIntroDoor, 0x0B0E22));
    lower.push_back(IntroDoor(false)->ToKeyed(art::kKeyIntroDoor, 0x0B0E22));
    top.push_back(IntroStrip(true)->ToOpaque(kClpRaw));
    bottom.push_back(IntroStrip(false)->ToOpaque(kClpRaw));
    return out.WriteClp("clp/i1.clp",
                        OneAnimation(std::move(picture), art::kKeyPanel, kActionStop)) &&
           out.WriteClp("clp/i2.clp",
                        OneAnimation(std::move(upper), art::kKeyIntroDoor, kActionStop)) &&
           out.WriteClp("clp/i3.clp",
                        OneAnimation(std::move(lower), art::kKeyIntroDoor, kActionStop)) &&
           out.WriteClp("clp/i4.clp", OneAnimation(std::move(top), art::kKeyNone, kActionStop)) &&
           out.WriteClp("clp/i5.clp", OneAnimation(std::move(bottom), art::kKeyNone, kActionStop));
}

// Both doors are at x 10. The lower door's top is at h/2 - 11, so its seam (11 down) falls on h/2.
// The upper door's top is at h/2 - door + 11, so its seam (door - 11 down) meets the same line.
// The picture is pasted after the doors so its cleared window shows them.
std::unique_ptr<Canvas> ComposeIntroMockup() {
    // The intro window with the doors closed, as the intro screen places them.
    const int h = art::kIntroSide, door = art::kIntroDoorSize.height;
    auto screen = std::make_unique<Canvas>(art::kIntroSide, art::kIntroSide);
    cairo_t* cr = screen->cr();
    cairo_set_source_rgb(cr, 0xC8 / 255.0, 0xC8 / 255.0, 0xC8 / 255.0);
    cairo_paint(cr);
    screen->Paste(*IntroDoor(false), 10, h / 2 - 11);
    screen->Paste(*IntroDoor(true), 10, h / 2 - door + 11);
    screen->Paste(*IntroPicture(), 0, 0);
    screen->Paste(*IntroStrip(true), 0, 0);
    screen->Paste(*IntroStrip(false), 0, h - art::kIntroStripSize.height);
    return screen;
}
