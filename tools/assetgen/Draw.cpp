/*
 * Cairo drawing helpers for the asset pictures, in three groups. Path builders (RoundedRect,
 * Polygon, EmblemPath) only add subpaths and leave filling to the caller. SetColour and
 * VerticalGradient only set the source. The composite pieces (MetalPanel, InsetWell, Rivet,
 * GlossOver) fill at once and wrap their work in save/restore, so source, clip and line width do
 * not leak to the caller. UseFont leaves its font on the context, which TextWidth and DrawText
 * rely on, and DrawTextInBox first shrinks the font and then centres the text.
 */
#include "tools/assetgen/Draw.h"

#include <cmath>

void SetColour(cairo_t* cr, const Rgb& c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Clamps the radius so opposite corner arcs never overlap; for example w=10, h=4, r=5 gives
    // r=2, which makes the short sides fully round.
    r = std::min(r, std::min(w, h) / 2);
    // A fresh subpath keeps the first arc from being joined to any earlier current point. Each
    // later cairo_arc is joined to the previous arc's end by a straight line, which forms the
    // edges: top-right, bottom-right, bottom-left, top-left.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Polygon(cairo_t* cr, const double (*points)[2], int count) {
    // With no current point, the first cairo_line_to acts as a move_to. A count of 0 adds only an
    // empty closed subpath.
    cairo_new_sub_path(cr);
    for (int i = 0; i < count; ++i)
        cairo_line_to(cr, points[i][0], points[i][1]);
    cairo_close_path(cr);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom) {
    // The gradient varies only along y, so it applies at any x.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(pattern, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(pattern, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, pattern);
    // The context keeps its own reference to the source pattern, so the pattern can be released
    // straight after being set.
    cairo_pattern_destroy(pattern);
}

void MetalPanel(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& base,
                double bevel) {
    cairo_save(cr);
    // Outer rim: light from the top left, dark to the bottom right.
    cairo_pattern_t* rim = cairo_pattern_create_linear(x, y, x + w * 0.4, y + h);
    const Rgb light = Lighter(base, 0.55), dark = Darker(base, 0.6);
    cairo_pattern_add_color_stop_rgb(rim, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(rim, 0.5, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(rim, 1, dark.r, dark.g, dark.b);
    RoundedRect(cr, x, y, w, h, r);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    // Face: a soft vertical sheen.
    const double fx = x + bevel, fy = y + bevel, fw = w - 2 * bevel, fh = h - 2 * bevel;
    cairo_pattern_t* face = cairo_pattern_create_linear(0, fy, 0, fy + fh);
    const Rgb top = Lighter(base, 0.18), mid = base, bottom = Darker(base, 0.22);
    cairo_pattern_add_color_stop_rgb(face, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(face, 0.45, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(face, 1, bottom.r, bottom.g, bottom.b);
    RoundedRect(cr, fx, fy, fw, fh, std::max(0.0, r - bevel));
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // Fine brushed lines.
    RoundedRect(cr, fx, fy, fw, fh, std::max(0.0, r - bevel));
    cairo_clip(cr);
    cairo_set_line_width(cr, 1);
    // Lines sit every 3 px starting at 1.5. With a width of 1 and an integer fy, each line covers
    // exactly one pixel row.
    for (double ly = fy + 1.5; ly < fy + fh; ly += 3) {
        // Deterministic variation: the fractional part of ly*7.31 scaled by 0.05 gives an alpha
        // between 0.02 and 0.07. For example, ly=4.5 gives 32.895, then 0.895*0.05 ≈ 0.045, so
        // alpha ≈ 0.065.
        const double shade = std::fmod(ly * 7.31, 1.0) * 0.05;
        SetColour(cr, {1, 1, 1}, 0.02 + shade);
        cairo_move_to(cr, fx, ly);
        cairo_line_to(cr, fx + fw, ly);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void InsetWell(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& base) {
    cairo_save(cr);
    // The rim runs dark at the top left and light at the lower right, the reverse of MetalPanel.
    cairo_pattern_t* rim = cairo_pattern_create_linear(x, y, x + w * 0.3, y + h);
    const Rgb dark = Darker(base, 0.7), light = Lighter(base, 0.35);
    cairo_pattern_add_color_stop_rgb(rim, 0, dark.r, dark.g, dark.b);
    cairo_pattern_add_color_stop_rgb(rim, 1, light.r, light.g, light.b);
    RoundedRect(cr, x, y, w, h, r);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    // The interior sits 2 px inside the rim and grows less dark towards the bottom.
    VerticalGradient(cr, y, y + h, Darker(base, 0.55), Darker(base, 0.25));
    RoundedRect(cr, x + 2, y + 2, w - 4, h - 4, std::max(0.0, r - 2));
    cairo_fill(cr);
    // Inner shadow along the top edge.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, y + 2, 0, y + 10);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.55);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
    RoundedRect(cr, x + 2, y + 2, w - 4, h - 4, std::max(0.0, r - 2));
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
}

void Rivet(cairo_t* cr, double cx, double cy, double radius, const Rgb& base) {
    cairo_save(cr);
    // The radial gradient runs from a small circle offset up-left by 0.35 of the radius out to the
    // full circle, which puts the highlight at the upper left.
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.35,
                                                        radius * 0.1, cx, cy, radius);
    const Rgb light = Lighter(base, 0.7), dark = Darker(base, 0.55);
    cairo_pattern_add_color_stop_rgb(body, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(body, 0.6, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(body, 1, dark.r, dark.g, dark.b);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    cairo_restore(cr);
}

void GlossOver(cairo_t* cr, double x, double y, double w, double h, double r, double strength) {
    cairo_save(cr);
    // The gloss fades over the top 55% of h onto a shape 88% wide and half as tall. For example,
    // w=100 and h=30 give a rectangle from x+6 to x+94, starting at y+1.2 and 15 px tall.
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y, 0, y + h * 0.55);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, strength);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, strength * 0.08);
    RoundedRect(cr, x + w * 0.06, y + h * 0.04, w * 0.88, h * 0.5, r);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
}

void EmblemPath(cairo_t* cr, int emblem, double cx, double cy, double size) {
    // s is half of `size`; each shape is built around (cx, cy) within roughly ±s, and any emblem
    // number above 4 or below 0 draws the cross.
    const double s = size / 2;
    switch (emblem) {
        case 0:
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, s * 0.85, 0, 2 * M_PI);
            break;
        case 1:
            cairo_rectangle(cr, cx - s * 0.75, cy - s * 0.75, s * 1.5, s * 1.5);
            break;
        case 2: {
            const double p[4][2] = {{cx, cy - s}, {cx + s, cy}, {cx, cy + s}, {cx - s, cy}};
            Polygon(cr, p, 4);
            break;
        }
        case 3: {
            const double p[3][2] = {{cx, cy - s * 0.95},
                                    {cx + s * 0.95, cy + s * 0.75},
                                    {cx - s * 0.95, cy + s * 0.75}};
            Polygon(cr, p, 3);
            break;
        }
        case 4: {
            double p[10][2];
            for (int i = 0; i < 10; ++i) {
                // Ten points 36° apart, starting straight up (y grows downwards), alternate
                // between radius s and 0.42s. Every point is then lowered by 0.08s.
                const double a = -M_PI / 2 + i * M_PI / 5;
                const double rr = (i % 2 == 0) ? s : s * 0.42;
                p[i][0] = cx + rr * std::cos(a);
                p[i][1] = cy + rr * std::sin(a) + s * 0.08;
            }
            Polygon(cr, p, 10);
            break;
        }
        default: {
            // The cross arms are 2t wide; the twelve corners go clockwise from the top-left corner
            // of the upper arm.
            const double t = s * 0.32;
            const double p[12][2] = {{cx - t, cy - s}, {cx + t, cy - s}, {cx + t, cy - t},
                                     {cx + s, cy - t}, {cx + s, cy + t}, {cx + t, cy + t},
                                     {cx + t, cy + s}, {cx - t, cy + s}, {cx - t, cy + t},
                                     {cx - s, cy + t}, {cx - s, cy - t}, {cx - t, cy - t}};
            Polygon(cr, p, 12);
            break;
        }
    }
}

void UseFont(cairo_t* cr, const Font& font) {
    cairo_select_font_face(cr, font.family,
                           font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font.size);
    // cairo_set_font_options copies the options, so they can be destroyed right away.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double TextWidth(cairo_t* cr, const Font& font, const std::string& text) {
    UseFont(cr, font);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // This is the advance width rather than the ink width, so it includes side bearings and
    // trailing spaces. As a side effect, the font is left selected on the context.
    return extents.x_advance;
}

void DrawText(cairo_t* cr, const Font& font, const std::string& text, double x, double y, int align,
              const TextStyle& style) {
    cairo_save(cr);
    // TextWidth selects the font inside this save, so the font change is undone by the restore at
    // the end.
    const double width = TextWidth(cr, font, text);
    // 0 means left and 1 centred; any other value aligns right. For example, width 40 at x=100
    // with align 1 gives left=80.
    const double left = align == 0 ? x : align == 1 ? x - width / 2 : x - width;
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    if (style.glow > 0) {
        // A soft halo built from widening, fading outlines.
        for (int i = 4; i >= 1; --i) {
            cairo_new_path(cr);
            cairo_move_to(cr, left, y);
            cairo_text_path(cr, text.c_str());
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr, style.glow * i / 2.0);
            SetColour(cr, style.glow_colour, 0.12);
            cairo_stroke(cr);
        }
    }
    if (style.shadow > 0) {
        // Three passes at the shadow offset, stroke widths 3.4, 2.2 then 1.0, each also filled, so
        // the 0.28 alpha stacks up towards the glyph body.
        for (int i = 2; i >= 0; --i) {
            cairo_new_path(cr);
            cairo_move_to(cr, left + style.shadow, y + style.shadow);
            cairo_text_path(cr, text.c_str());
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr, 1.0 + i * 1.2);
            SetColour(cr, {0, 0, 0}, 0.28);
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
        }
    }
    // Discards the glow and shadow paths so only the main glyph outline is filled.
    cairo_new_path(cr);
    cairo_move_to(cr, left, y);
    cairo_text_path(cr, text.c_str());
    if (style.outline > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Doubled width because the fill drawn afterwards covers the inner half of the stroke;
        // stroke_preserve keeps the path for that fill.
        cairo_set_line_width(cr, style.outline * 2);
        SetColour(cr, style.outline_colour);
        cairo_stroke_preserve(cr);
    }
    // The gradient spans from 0.8 of the font ascent above the baseline down to the baseline and
    // pads beyond both ends.
    VerticalGradient(cr, y - fe.ascent * 0.8, y, style.fill, style.fill_bottom);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawTextInBox(cairo_t* cr, Font font, const std::string& text, double x, double y, double w,
                   double h, const TextStyle& style) {
    // Shrinks in 0.5 steps and stops once the text fits or the size is no longer above 6. The font
    // is a copy, so the caller's value is unchanged.
    while (font.size > 6 && TextWidth(cr, font, text) > w)
        font.size -= 0.5;
    UseFont(cr, font);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    // Centre the ink box vertically: cap height for caps, x-height otherwise.
    const double baseline = y + h / 2 - (te.y_bearing + te.height / 2);
    DrawText(cr, font, text, x + w / 2, baseline, 1, style);
}
