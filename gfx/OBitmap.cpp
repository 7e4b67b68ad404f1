/*
 * Keeps 24-bit images in stores shared by reference and draws them into one another. Each OBitmap
 * points at an OBitmapData that other OBitmaps may share through Share. Each data sits in a
 * DibSection, either one of its own or an atlas that lays images side by side, and the last data
 * to leave a section deletes it. Pixels are three bytes, blue, green, red, in memory rows that run
 * bottom-up, so PixelAt, MaskAt and the Rows walkers flip the row index. Draw clips a source
 * against the destination with ClipSpan, then picks keyed copying, blending, a silhouette or mask
 * blending from the source's mask and transparency; DrawSmooth blends a masked source at a
 * fractional position with bilinear weights.
 */
#include "gfx/OBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Larger images are refused rather than attempted: no image of the game comes
// near these, and a hostile file must not make us try.
constexpr int kMaxSide = 1 << 15;
// Positions beyond this are far off any image.
constexpr int kMaxPosition = 1 << 30;
// DibSection::Create refuses stores larger than this many bytes (256 MiB).
constexpr int64_t kMaxBufferBytes = int64_t{1} << 28;
// Bytes beyond the spare row, so that the last pixel's right neighbour in the
// spare row and a 32-bit read of the last pixel stay inside the buffer.
constexpr int kTailBytes = 4;

// Assembles 0xRRGGBB from the blue, green and red bytes; WritePixel splits a colour the same way.
uint32_t ReadPixel(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (uint32_t{p[2]} << 16);
}

void WritePixel(uint8_t* p, uint32_t colour) {
    p[0] = static_cast<uint8_t>(colour);
    p[1] = static_cast<uint8_t>(colour >> 8);
    p[2] = static_cast<uint8_t>(colour >> 16);
}

// The 24-bit value of a pixel through one unaligned 32-bit read; the byte
// after the pixel always exists (row padding, next row, spare row or tail).
uint32_t ReadPixel32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v & 0xFFFFFF;
}

// d' = s + floor((d - s) * w / 256); w is the weight of what lies underneath.
uint8_t Blend(int d, int s, int w) {
    // Example: d = 200, s = 100, w = 128 gives 100 + (100 * 128 >> 8) = 150; w = 0 gives the
    // source itself.
    return static_cast<uint8_t>(s + (((d - s) * w) >> 8));
}

// The part of a source drawn into a destination at (x, y): source and
// destination top-left and the size, all inside both images.
struct Span {
    int src_col = 0;
    int src_row = 0;
    int dst_col = 0;
    int dst_row = 0;
    int width = 0;
    int height = 0;
};

// Narrows the whole image to the rect, whose right and bottom are exclusive, and returns inclusive
// edges; false when nothing is left, as for a rect wholly outside the image.
bool CutToImage(const OBitmap& image, const Rect* rect, int* left, int* top, int* right,
                int* bottom) {
    *left = 0;
    *top = 0;
    *right = image.Width() - 1;
    *bottom = image.Height() - 1;
    if (rect) {
        *left = std::max(rect->left, 0);
        *top = std::max(rect->top, 0);
        *right = std::min(image.Width(), rect->right) - 1;
        *bottom = std::min(image.Height(), rect->bottom) - 1;
    }
    return *left <= *right && *top <= *bottom;
}

bool ClipSpan(const OBitmap& destination, const OBitmap& source, int x, int y, const Rect* rect,
              Span* span) {
    int left, top, right, bottom;
    if (!CutToImage(source, rect, &left, &top, &right, &bottom)) return false;
    // Bounds are taken in 64 bits so x plus an edge cannot overflow int. Example: a source 20 wide
    // drawn at x = -5 into a destination 100 wide gives destination columns 0..14, src_col 5 and
    // width 15.
    const int64_t x0 = std::max<int64_t>(int64_t{x} + left, 0);
    const int64_t x1 = std::min<int64_t>(int64_t{x} + right, destination.Width() - 1);
    const int64_t y0 = std::max<int64_t>(int64_t{y} + top, 0);
    const int64_t y1 = std::min<int64_t>(int64_t{y} + bottom, destination.Height() - 1);
    if (x0 > x1 || y0 > y1) return false;
    span->dst_col = static_cast<int>(x0);
    span->dst_row = static_cast<int>(y0);
    span->src_col = static_cast<int>(x0 - x);
    span->src_row = static_cast<int>(y0 - y);
    span->width = static_cast<int>(x1 - x0 + 1);
    span->height = static_cast<int>(y1 - y0 + 1);
    return true;
}

// Row walkers: image rows go down while memory rows go up.
struct Rows {
    uint8_t* dst = nullptr;
    const uint8_t* src = nullptr;
    const uint8_t* mask = nullptr;  // source mask, null without one
    int dst_step = 0;
    int src_step = 0;
    int mask_step = 0;

    void Next() {
        dst -= dst_step;
        src -= src_step;
        if (mask) mask -= mask_step;
    }
};

// Starts at the span's top-left in both images; mask rows are bottom-up like the pixels, so image
// row src_row is mask row Height - 1 - src_row, and each step goes back one width.
Rows StartRows(OBitmap* destination, const OBitmap* source, const Span& span) {
    Rows rows;
    rows.dst = destination->PixelAt(span.dst_col, span.dst_row);
    rows.src = source->PixelAt(span.src_col, span.src_row);
    rows.dst_step = destination->Pitch();
    rows.src_step = source->Pitch();
    if (source->HasMask()) {
        const int w = source->Width();
        rows.mask = source->Mask() + (source->Height() - 1 - span.src_row) * w + span.src_col;
        rows.mask_step = w;
    }
    return rows;
}

constexpr int kChunk = 16;  // pixels examined at once

#if defined(__SSE2__)
// Tells whether 16 pixels (48 bytes) are all the key or all other colours,
// with three compares.
class KeyScanner {
  public:
    // The 48-byte pattern repeats the key's blue, green and red bytes sixteen times; since 48 is a
    // multiple of 3, each byte lines up with the matching byte of the pixel it is compared with.
    explicit KeyScanner(uint32_t key) {
        alignas(16) uint8_t pattern[48];
        for (int i = 0; i < 48; ++i)
            pattern[i] = static_cast<uint8_t>(key >> (8 * (i % 3)));
        for (int i = 0; i < 3; ++i)
            key_[i] = _mm_load_si128(reinterpret_cast<const __m128i*>(pattern + 16 * i));
    }
    bool AllKey(const uint8_t* p) const { return EqualBytes(p) == 0xFFFFFFFFFFFF; }
    bool NoKey(const uint8_t* p) const {
        const uint64_t equal = EqualBytes(p);
        // Bit 3k of the equality mask AND-ed with its shifts by one and two is set only when all
        // three bytes of pixel k equal the key; the constant keeps those sixteen bits, so zero
        // means no pixel in the chunk is the key.
        return (equal & (equal >> 1) & (equal >> 2) & 0x249249249249) == 0;
    }

  private:
    uint64_t EqualBytes(const uint8_t* p) const {
        uint64_t equal = 0;
        for (int i = 0; i < 3; ++i) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            const auto bits =
                static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, key_[i])));
            equal |= uint64_t{bits} << (16 * i);
        }
        return equal;
    }
    __m128i key_[3];
};
#else
// Without SSE2 both tests answer false, so CopyKeyedRow falls back to its pixel-by-pixel loops and
// gets the same result.
class KeyScanner {
  public:
    explicit KeyScanner(uint32_t) {}
    bool AllKey(const uint8_t*) const { return false; }
    bool NoKey(const uint8_t*) const { return false; }
};
#endif

// Copies the runs between key pixels, one memcpy per run; whole chunks of
// key or of other colours are passed over without looking at each pixel.
void CopyKeyedRow(uint8_t* d, const uint8_t* s, int n, uint32_t key, const KeyScanner& scanner) {
    // Each pass skips a run of key pixels, then finds the end of the run of other pixels after it
    // and copies that run. Example: with key K, the row A A K K B copies A A, then B, and leaves
    // the destination under K K as it was.
    int i = 0;
    while (i < n) {
        while (i + kChunk <= n && scanner.AllKey(s + 3 * i))
            i += kChunk;
        while (i < n && ReadPixel32(s + 3 * i) == key)
            ++i;
        const int start = i;
        while (i + kChunk <= n && scanner.NoKey(s + 3 * i))
            i += kChunk;
        while (i < n && ReadPixel32(s + 3 * i) != key)
            ++i;
        if (i > start) std::memmove(d + 3 * start, s + 3 * start, size_t{3} * (i - start));
    }
}

void DrawCopy(Rows rows, const Span& span, uint32_t key) {
    const size_t bytes = size_t{3} * span.width;
    // Keys above 0xFFFFFF can match no 24-bit pixel, so whole rows are copied.
    if (key > 0xFFFFFF) {
        for (int r = 0; r < span.height; ++r, rows.Next())
            std::memmove(rows.dst, rows.src, bytes);
        return;
    }
    const KeyScanner scanner(key);
    for (int r = 0; r < span.height; ++r, rows.Next())
        CopyKeyedRow(rows.dst, rows.src, span.width, key, scanner);
}

// w is the source's transparency, 1..255 from Draw, and is the weight the destination keeps; key
// pixels leave the destination untouched.
void DrawBlended(Rows rows, const Span& span, uint32_t key, int w) {
    for (int r = 0; r < span.height; ++r, rows.Next()) {
        uint8_t* d = rows.dst;
        const uint8_t* s = rows.src;
        for (int i = 0; i < span.width; ++i, d += 3, s += 3) {
            if (ReadPixel32(s) == key) continue;
            d[0] = Blend(d[0], s[0], w);
            d[1] = Blend(d[1], s[1], w);
            d[2] = Blend(d[2], s[2], w);
        }
    }
}

// Every non-key source pixel becomes the given colour; the source's own colours are not used.
void DrawSilhouette(Rows rows, const Span& span, uint32_t key, uint32_t colour) {
    const uint8_t b = static_cast<uint8_t>(colour);
    const uint8_t g = static_cast<uint8_t>(colour >> 8);
    const uint8_t red = static_cast<uint8_t>(colour >> 16);
    for (int r = 0; r < span.height; ++r, rows.Next()) {
        uint8_t* d = rows.dst;
        const uint8_t* s = rows.src;
        for (int i = 0; i < span.width; ++i, d += 3, s += 3) {
            if (ReadPixel32(s) == key) continue;
            d[0] = b;
            d[1] = g;
            d[2] = red;
        }
    }
}

// A weight of 255 or more, which a mask byte plus transparency can reach up to 510, leaves the
// destination; 0 copies the source; values between are mixed by Blend.
void BlendMaskedPixel(uint8_t* d, const uint8_t* s, int w) {
    if (w >= 255) return;
    if (w == 0) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        return;
    }
    d[0] = Blend(d[0], s[0], w);
    d[1] = Blend(d[1], s[1], w);
    d[2] = Blend(d[2], s[2], w);
}

void DrawMaskedRow(uint8_t* d, const uint8_t* s, const uint8_t* m, int n, int transparency) {
    int i = 0;
#if defined(__SSE2__)
    // Whole chunks that are opaque are copied, hidden ones skipped.
    const __m128i added = _mm_set1_epi8(static_cast<char>(transparency));
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi8(static_cast<char>(255));
    // The saturating add caps each weight at 255, so a chunk counts as wholly hidden even where
    // mask plus transparency goes beyond 255.
    for (; i + kChunk <= n; i += kChunk) {
        const __m128i w =
            _mm_adds_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(m + i)), added);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(w, full)) == 0xFFFF) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(w, zero)) == 0xFFFF) {
            std::memmove(d + 3 * i, s + 3 * i, size_t{3} * kChunk);
            continue;
        }
        for (int j = i; j < i + kChunk; ++j)
            BlendMaskedPixel(d + 3 * j, s + 3 * j, m[j] + transparency);
    }
#endif
    // The tail of fewer than 16 pixels, or the whole row without SSE2, goes pixel by pixel.
    for (; i < n; ++i)
        BlendMaskedPixel(d + 3 * i, s + 3 * i, m[i] + transparency);
}

void DrawMasked(Rows rows, const Span& span, int transparency) {
    for (int r = 0; r < span.height; ++r, rows.Next())
        DrawMaskedRow(rows.dst, rows.src, rows.mask, span.width, transparency);
}

// Transparency at or above 255 hides every pixel; clamping keeps the sum with
// a mask byte from wrapping.
int ClampedTransparency(uint32_t transparency) {
    return static_cast<int>(std::min<uint32_t>(transparency, 255));
}

}  // namespace

// --- DibSection --------------------------------------------------------------

bool DibSection::Create(int w, int h) {
    // Clears the old store and sizes first, so a failed Create leaves null bits with the requested
    // width and height.
    buffer_.reset();
    bits = nullptr;
    width = w;
    height = h;
    pitch = 0;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    pitch = PitchFor(w);
    // One spare row above the image plus kTailBytes: if PitchFor gives 300 for a 100 x 100 image,
    // the store takes 300 * 101 + 4 = 30304 bytes.
    const int64_t bytes = int64_t{pitch} * (int64_t{h} + 1) + kTailBytes;
    if (bytes > kMaxBufferBytes) return false;
    // The buffer is zero-filled, and an allocation failure gives null instead of throwing, which
    // Create reports as false.
    buffer_.reset(new (std::nothrow) uint8_t[bytes]());
    bits = buffer_.get();
    return bits != nullptr;
}

// Places the image at the next free column of the section's bottom memory row and counts it as a
// user; a section of its own holds one image at column 0.
void DibSection::Attach(OBitmapData* data) {
    data->dib = this;
    data->dib_x = next_x;
    data->dib_y = 0;
    next_x += data->width;
    ++users;
}

void DibSection::Detach(OBitmapData* data) {
    if (data->dib == this) --users;
}

bool DibSection::HasRoomFor(int image_width, int image_height) const {
    return image_width <= width - next_x && image_height <= height;
}

// The data deletes its section once no user is left, so every section it attaches to, atlases
// included, must have been made with new.
OBitmapData::~OBitmapData() {
    if (!dib) return;
    dib->Detach(this);
    if (dib->users <= 0) delete dib;
}

// --- OBitmap: store and sharing ---------------------------------------------

OBitmap::OBitmap(int width, int height, DibSection* atlas) {
    Create(width, height, kNoColourKey, atlas);
}

OBitmap::OBitmap(const OBitmap& other) {
    Share(&other);
}

OBitmap::~OBitmap() {
    Release();
}

// extra_refs counts the holders beyond the first; each Release drops one, and the holder that
// finds it at zero deletes the data.
void OBitmap::Release() {
    if (!data) return;
    if (data->extra_refs > 0) {
        --data->extra_refs;
    } else {
        delete data;
    }
    data = nullptr;
}

bool OBitmap::Create(int width, int height, uint32_t fill, DibSection* atlas) {
    Release();
    failed = false;
    // A side that is not positive, or an image too large for the atlas's remaining room, still
    // gets data and is attached with zero size, then the bitmap is marked failed.
    const bool fits = width > 0 && height > 0 && (!atlas || atlas->HasRoomFor(width, height));
    data = new OBitmapData;
    data->width = fits ? width : 0;
    data->height = fits ? height : 0;
    DibSection* section = atlas;
    if (!section) {
        // Without an atlas the bitmap gets its own section, which its data will delete; if that
        // section cannot be created, its bits stay null and Create fails.
        section = new DibSection;
        section->Create(width, height);
    }
    section->Attach(data);
    if (!fits || !section->bits) {
        failed = true;
        return false;
    }
    // kNoColourKey as the fill keeps the fill colour already set, which is what the constructor
    // passes.
    if (fill != kNoColourKey) fill_colour = fill;
    Fill();
    return true;
}

bool OBitmap::Share(const OBitmap* other) {
    if (!other) return false;
    if (other == this) return true;  // releasing first would free what we take
    Release();
    data = other->data;
    if (data) ++data->extra_refs;
    failed = other->failed;
    transparency = other->transparency;
    colour_key = other->colour_key;
    x_offset = other->x_offset;
    y_offset = other->y_offset;
    std::copy(std::begin(other->extra), std::end(other->extra), std::begin(extra));
    return true;
}

uint32_t OBitmap::SetColourKey(uint32_t key) {
    // Asking for kNoColourKey on a usable bitmap keys on the top-left pixel's colour instead; the
    // key kept is returned.
    if (key == kNoColourKey && IsUsable()) key = GetPixel(0, 0);
    colour_key = key;
    return colour_key;
}

void OBitmap::FreeMask() {
    // Swapping with an empty vector gives the memory back, which clear would keep.
    if (data) std::vector<uint8_t>().swap(data->mask);
}

uint8_t* OBitmap::CreateMask() {
    if (!IsUsable()) return nullptr;
    const size_t w = data->width;
    // Every byte starts at 255, transparent; the extra row and byte past the image are what
    // DrawSmooth reads above the top row and right of the last column.
    data->mask.assign(w * data->height + w + 1, 255);
    return data->mask.data();
}

bool OBitmap::IsUsable() const {
    return !failed && data && data->dib && data->dib->bits && data->width > 0 && data->height > 0;
}

uint8_t* OBitmap::Bits() const {
    if (!data || !data->dib || !data->dib->bits) return nullptr;
    const DibSection& dib = *data->dib;
    // Points at the image's lowest memory row, which holds its bottom image row, at the image's
    // column in the section.
    return dib.bits + static_cast<ptrdiff_t>(dib.pitch) * data->dib_y + 3 * data->dib_x;
}

uint8_t* OBitmap::PixelAt(int col, int row) const {
    // Row 0 is the top image row and lies height - 1 pitches above Bits: in a 10-row image row 0
    // is 9 pitches up and row 9 is at Bits itself. No bounds are checked, so callers keep col and
    // row inside the image.
    return Bits() + static_cast<ptrdiff_t>(Pitch()) * (data->height - 1 - row) + 3 * col;
}

uint8_t OBitmap::MaskAt(int col, int row) const {
    // Without a mask every pixel reads as 0, fully opaque.
    if (!HasMask()) return 0;
    return data->mask[static_cast<size_t>(data->height - 1 - row) * data->width + col];
}

void OBitmap::SetMaskAt(int col, int row, uint8_t value) {
    if (!HasMask()) return;
    data->mask[static_cast<size_t>(data->height - 1 - row) * data->width + col] = value;
}

uint32_t OBitmap::GetPixel(int col, int row) const {
    return ReadPixel(PixelAt(col, row));
}

void OBitmap::SetPixel(int col, int row, uint32_t colour) {
    WritePixel(PixelAt(col, row), colour);
}

platform::ImageView OBitmap::View() const {
    platform::ImageView view;
    // An unusable bitmap gives a default-constructed view.
    if (!IsUsable()) return view;
    view.bits = Bits();
    view.pitch = Pitch();
    view.width = Width();
    view.height = Height();
    return view;
}

// --- OBitmap: drawing ----------------------------------------------------------

void OBitmap::Fill(const Rect* rect) {
    if (!IsUsable()) return;
    int left, top, right, bottom;
    if (!CutToImage(*this, rect, &left, &top, &right, &bottom)) return;
    // Paint the first row pixel by pixel, then copy it to the others.
    uint8_t* first = PixelAt(left, top);
    const int count = right - left + 1;
    for (int i = 0; i < count; ++i)
        WritePixel(first + 3 * i, fill_colour);
    const size_t bytes = size_t{3} * count;
    for (int row = top + 1; row <= bottom; ++row)
        std::memcpy(PixelAt(left, row), first, bytes);
}

void OBitmap::Draw(OBitmap* destination, const OBitmap* source, int x, int y, const Rect* rect) {
    if (!source || !destination || !source->IsUsable() || !destination->IsUsable()) return;
    // A source starting right of or below the destination draws nothing; ClipSpan handles the
    // other sides.
    if (x >= destination->Width() || y >= destination->Height()) return;
    Span span;
    if (!ClipSpan(*destination, *source, x, y, rect, &span)) return;
    const Rows rows = StartRows(destination, source, span);
    // A mask takes precedence, and then transparency only adds to each mask byte and the key is
    // unused. Without a mask, 0 copies with the key, 1..255 blends with that weight for the
    // destination, and 256 or more paints the source's shape in the destination's fill colour.
    const uint32_t key = source->colour_key;
    if (source->HasMask()) {
        const int transparency = ClampedTransparency(source->transparency);
        if (transparency < 255) DrawMasked(rows, span, transparency);
    } else if (source->transparency == 0) {
        DrawCopy(rows, span, key);
    } else if (source->transparency < 256) {
        DrawBlended(rows, span, key, static_cast<int>(source->transparency));
    } else {
        DrawSilhouette(rows, span, key, destination->fill_colour);
    }
}

int OBitmap::SmoothOrigin(double position) {
    // Truncation toward zero becomes a step down for negatives: 2.7 gives 2 and -2.5 gives -3.
    // Infinite or far-off positions give -kMaxPosition or kMaxPosition, and NaN gives
    // kMaxPosition.
    if (!(std::fabs(position) < kMaxPosition)) return position < 0 ? -kMaxPosition : kMaxPosition;
    return static_cast<int>(position < 0 ? position - 1 : position);
}

void OBitmap::DrawSmooth(OBitmap* destination, const OBitmap* source, double x, double y,
                         const Rect* rect) {
    // Far-off or undefined positions draw nothing (and never reach the
    // integer conversions below).
    if (!(std::fabs(x) < kMaxPosition && std::fabs(y) < kMaxPosition)) return;
    // Example: x = -2.5 becomes -3.5, so ix = -3 and fx = -0.5 + 1 = 0.5; x = 2.25 gives ix = 2
    // and fx = 0.25.
    if (x < 0) x -= 1;
    if (y < 0) y -= 1;
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    double fx = x - ix;
    double fy = y - iy;
    if (x < 0) fx += 1;
    if (y < 0) fy += 1;

    if (!source || !destination || !source->IsUsable() || !destination->IsUsable()) return;
    // Only masked sources are drawn here; an unmasked one draws nothing.
    if (!source->HasMask()) return;
    if (destination->Width() <= x || destination->Height() <= y) return;
    Span span;
    if (!ClipSpan(*destination, *source, ix, iy, rect, &span)) return;

    // Bilinear weights out of 256, each truncated, so they sum to 256 or a little less. For fx =
    // 0.25 and fy = 0 they are a = 192, b = 64, c = d = 0.
    const int a = static_cast<int>(256 * (1 - fx) * (1 - fy));
    const int b = static_cast<int>(256 * fx * (1 - fy));
    const int c = static_cast<int>(256 * (1 - fx) * fy);
    const int d = static_cast<int>(256 * fx * fy);
    const int transparency = ClampedTransparency(source->transparency);
    if (transparency >= 255) return;

    // Neighbours of source pixel (col, row): (col + 1, row) weighs a,
    // (col, row) b, (col + 1, row - 1) c and (col, row - 1) d. The row above
    // the top row is the spare row of the store and the 255 bytes of the mask.
    const int pitch = source->Pitch();
    const int mask_pitch = source->Width();
    Rows rows = StartRows(destination, source, span);
    for (int r = 0; r < span.height; ++r, rows.Next()) {
        uint8_t* out = rows.dst;
        const uint8_t* s = rows.src;
        const uint8_t* m = rows.mask;
        for (int i = 0; i < span.width; ++i, out += 3, s += 3, ++m) {
            // Memory rows run up, so one pitch forward is the image row above.
            const uint8_t* above = s + pitch;
            // The & 255 keeps the weighted mask within a byte; mask plus transparency at 255 or
            // more leaves the destination pixel.
            const int mask =
                ((m[1] * a + m[0] * b + m[mask_pitch + 1] * c + m[mask_pitch] * d) >> 8) & 255;
            const int w = mask + transparency;
            if (w >= 255) continue;
            for (int ch = 0; ch < 3; ++ch) {
                const int value =
                    (s[3 + ch] * a + s[ch] * b + above[3 + ch] * c + above[ch] * d) >> 8;
                // A weight of 0 writes the interpolated colour; otherwise the destination keeps
                // weight w, as in BlendMaskedPixel.
                out[ch] = w == 0 ? static_cast<uint8_t>(value) : Blend(out[ch], value & 255, w);
            }
        }
    }
}
