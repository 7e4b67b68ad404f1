/*
 * Wraps a cairo ARGB32 image surface with its context: art code draws through cr(), then one of
 * the To* methods turns the pixels into a stored form. Every conversion flushes the surface first
 * so pending drawing reaches memory, then reads each pixel through PixelAt, which undoes cairo's
 * premultiplied alpha. ToOpaque and ToKeyed blend onto a matte colour, ToMasked keeps colours plus
 * an inverted alpha plane, and ToRgba keeps straight RGBA.
 */
#include "tools/assetgen/Canvas.h"

#include <algorithm>

#include "gfx/ClpReader.h"

// This interpolates linearly with no clamping: t = 0 gives a, t = 1 gives b, and values outside
// 0..1 extrapolate.
Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Lighter(const Rgb& c, double t) {
    return Mix(c, {1, 1, 1}, t);
}
Rgb Darker(const Rgb& c, double t) {
    return Mix(c, {0, 0, 0}, t);
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

// The context is destroyed before its surface. Copying is deleted so each is released exactly
// once.
Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::Paste(const Canvas& source, double x, double y, double alpha) {
    cairo_surface_flush(source.surface_);
    cairo_save(cr_);
    cairo_set_source_surface(cr_, source.surface_, x, y);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

// This reads the 32-bit native-order word cairo stores, with alpha in the top byte. It divides out
// alpha with rounding; for example, alpha 128 and stored red 64 gives (64·255+64)/128 = 128. Alpha
// 0 returns black, avoiding a division by zero.
void Canvas::PixelAt(int x, int y, uint8_t* r, uint8_t* g, uint8_t* b, uint8_t* a) const {
    const uint8_t* row = cairo_image_surface_get_data(surface_) +
                         static_cast<size_t>(y) * cairo_image_surface_get_stride(surface_);
    uint32_t pixel;
    std::copy(row + x * 4, row + x * 4 + 4, reinterpret_cast<uint8_t*>(&pixel));
    const uint32_t alpha = pixel >> 24;
    *a = static_cast<uint8_t>(alpha);
    if (alpha == 0) {
        *r = *g = *b = 0;
        return;
    }
    const auto unpremultiply = [alpha](uint32_t v) {
        return static_cast<uint8_t>(std::min<uint32_t>(255, (v * 255 + alpha / 2) / alpha));
    };
    *r = unpremultiply((pixel >> 16) & 0xFF);
    *g = unpremultiply((pixel >> 8) & 0xFF);
    *b = unpremultiply(pixel & 0xFF);
}

namespace {

// This is an integer blend with rounding. For example, top 200 over 0 at alpha 128 gives
// (25600+127)/255 = 100.
uint8_t Over(uint8_t top, uint8_t below, uint8_t alpha) {
    return static_cast<uint8_t>((top * alpha + below * (255 - alpha) + 127) / 255);
}

ClpImage EmptyImage(int width, int height, int32_t kind) {
    ClpImage image;
    image.width = width;
    image.height = height;
    image.kind = kind;
    image.bgr.resize(static_cast<size_t>(width) * height * 3);
    return image;
}

}  // namespace

ClpImage Canvas::ToOpaque(int32_t kind, uint32_t matte) const {
    cairo_surface_flush(surface_);
    ClpImage image = EmptyImage(width_, height_, kind);
    const uint8_t mr = (matte >> 16) & 0xFF, mg = (matte >> 8) & 0xFF, mb = matte & 0xFF;
    // Kinds with a mask get one that is all zero, meaning every pixel is opaque.
    if (clp::KindHasMask(kind)) image.mask.assign(static_cast<size_t>(width_) * height_, 0);
    uint8_t* out = image.bgr.data();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            uint8_t r, g, b, a;
            PixelAt(x, y, &r, &g, &b, &a);
            *out++ = Over(b, mb, a);
            *out++ = Over(g, mg, a);
            *out++ = Over(r, mr, a);
        }
    }
    return image;
}

ClpImage Canvas::ToMasked(int32_t kind) const {
    cairo_surface_flush(surface_);
    ClpImage image = EmptyImage(width_, height_, kind);
    image.mask.resize(static_cast<size_t>(width_) * height_);
    uint8_t* out = image.bgr.data();
    uint8_t* mask = image.mask.data();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            uint8_t r, g, b, a;
            PixelAt(x, y, &r, &g, &b, &a);
            *out++ = b;
            *out++ = g;
            *out++ = r;
            *mask++ = static_cast<uint8_t>(255 - a);
        }
    }
    return image;
}

ClpImage Canvas::ToKeyed(uint32_t key, uint32_t matte) const {
    cairo_surface_flush(surface_);
    ClpImage image = EmptyImage(width_, height_, kClpRaw);
    const uint8_t kr = (key >> 16) & 0xFF, kg = (key >> 8) & 0xFF, kb = key & 0xFF;
    const uint8_t mr = (matte >> 16) & 0xFF, mg = (matte >> 8) & 0xFF, mb = matte & 0xFF;
    uint8_t* out = image.bgr.data();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            uint8_t r, g, b, a;
            PixelAt(x, y, &r, &g, &b, &a);
            // Pixels with alpha 127 or less become the key colour.
            if (a < 128) {
                *out++ = kb;
                *out++ = kg;
                *out++ = kr;
                continue;
            }
            uint8_t ob = Over(b, mb, a), og = Over(g, mg, a), orr = Over(r, mr, a);
            // Flipping the lowest blue bit moves the colour one step off the key.
            if (ob == kb && og == kg && orr == kr) ob ^= 1;  // a drawn pixel never vanishes
            *out++ = ob;
            *out++ = og;
            *out++ = orr;
        }
    }
    return image;
}

platform::RgbaImage Canvas::ToRgba() const {
    cairo_surface_flush(surface_);
    platform::RgbaImage image;
    image.width = width_;
    image.height = height_;
    image.pixels.resize(static_cast<size_t>(width_) * height_ * 4);
    uint8_t* out = image.pixels.data();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            PixelAt(x, y, out, out + 1, out + 2, out + 3);
            out += 4;
        }
    }
    return image;
}
