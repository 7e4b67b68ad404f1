/*
 * Turns Latin-1 lines into 8-bit coverage with SDL2_ttf, using the font file that fontconfig
 * matches to each requested family, weight and slant. OpenFont resolves a request through
 * ResolveFile, opens the file with the em as its point size, adds engine styles for what the
 * matched face lacks, and keeps the handle in a map keyed by CacheKey. Measure and Render both go
 * through OpenFont, so the second lookup in Render finds the cached handle. The constructor starts
 * SDL2_ttf and a private fontconfig configuration; the destructor closes every cached font before
 * shutting both down.
 */
#include "platform/SdlTextRasterizer.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace platform {

namespace {

// Beyond this the glyph surfaces grow absurd; such requests fail instead.
constexpr int kMaxEm = 2048;
// A sanity bound on the cache; the game uses a few styles only.
constexpr size_t kMaxOpenFonts = 64;

// The newline keeps the face apart from the size, and the flags follow in a fixed order, so Arial
// at 13 pixels, bold and underlined, gives "Arial\n13bu".
std::string CacheKey(const FontRequest& font) {
    return font.face + '\n' + std::to_string(font.em_pixels) + (font.bold ? "b" : "") +
           (font.italic ? "i" : "") + (font.underline ? "u" : "");
}

}  // namespace

// Ready only when both libraries started; the destructor still releases whichever of the two did
// start.
SdlTextRasterizer::SdlTextRasterizer() {
    ttf_started_ = TTF_Init() == 0;
    fonts_config_ = FcInitLoadConfigAndFonts();
    ready_ = ttf_started_ && fonts_config_ != nullptr;
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // Fonts are closed first, while SDL2_ttf is still running.
    CloseAll();
    if (fonts_config_ != nullptr) FcConfigDestroy(fonts_config_);
    if (ttf_started_) TTF_Quit();
}

void SdlTextRasterizer::CloseAll() {
    for (auto& [key, handle] : fonts_)
        TTF_CloseFont(handle);
    fonts_.clear();
}

// An empty face adds no family, so fontconfig's default substitution picks one. The matched face's
// own weight and slant set has_bold and has_italic; where the match does not report them they stay
// regular and roman. Any slant other than roman, oblique included, counts as italic.
std::string SdlTextRasterizer::ResolveFile(const FontRequest& font, bool* has_bold,
                                           bool* has_italic) const {
    FcPattern* pattern = ready_ ? FcPatternCreate() : nullptr;
    if (pattern == nullptr) return {};
    if (!font.face.empty()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.face.c_str()));
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(fonts_config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(fonts_config_, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return {};

    std::string file;
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
        file = reinterpret_cast<const char*>(path);
    }
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    *has_bold = weight >= FC_WEIGHT_BOLD;
    *has_italic = slant != FC_SLANT_ROMAN;
    FcPatternDestroy(match);
    return file;
}

TTF_Font* SdlTextRasterizer::OpenFont(const FontRequest& font) {
    // Sizes outside 1 to 2048 fail before any lookup, and nothing is cached for them.
    if (!ready_ || font.em_pixels <= 0 || font.em_pixels > kMaxEm) return nullptr;
    const std::string key = CacheKey(font);
    if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;

    bool has_bold = false;
    bool has_italic = false;
    const std::string file = ResolveFile(font, &has_bold, &has_italic);
    if (file.empty()) return nullptr;
    // At 72 dots per inch a point is a pixel, so the em is em_pixels high.
    TTF_Font* handle = TTF_OpenFont(file.c_str(), font.em_pixels);
    if (handle == nullptr) return nullptr;

    // Where no real bold or italic face exists, the engine slants or emboldens.
    int style = TTF_STYLE_NORMAL;
    // Example: bold is asked and fontconfig matched a regular face, so the engine emboldens it;
    // had it matched a real bold face, the style would stay normal and the face would not be
    // emboldened twice.
    if (font.bold && !has_bold) style |= TTF_STYLE_BOLD;
    if (font.italic && !has_italic) style |= TTF_STYLE_ITALIC;
    if (font.underline) style |= TTF_STYLE_UNDERLINE;
    TTF_SetFontStyle(handle, style);

    // When 64 fonts are open, all are closed and the map emptied before the new handle is kept, so
    // the cache restarts from one entry.
    if (fonts_.size() >= kMaxOpenFonts) CloseAll();
    fonts_.emplace(key, handle);
    return handle;
}

bool SdlTextRasterizer::Measure(const FontRequest& font, std::string_view latin1, int* width,
                                int* height) {
    TTF_Font* handle = OpenFont(font);
    if (handle == nullptr) return false;
    // Only the text before the first NUL byte counts; when nothing is left, the font's line height
    // is still reported, so an empty line keeps its cell height.
    const std::string text(latin1.substr(0, latin1.find('\0')));
    if (text.empty()) {
        *width = 0;
        *height = TTF_FontHeight(handle);
        return true;
    }
    return TTF_SizeText(handle, text.c_str(), width, height) == 0;
}

bool SdlTextRasterizer::Render(const FontRequest& font, std::string_view latin1,
                               TextCoverage* out) {
    int width = 0;
    int height = 0;
    if (!Measure(font, latin1, &width, &height)) return false;
    out->width = width;
    out->height = height;
    // The coverage starts all zero at the measured size, so any part the rendered surface does not
    // reach stays background.
    out->alpha.assign(static_cast<size_t>(width) * height, 0);
    if (width == 0) return true;

    const std::string text(latin1.substr(0, latin1.find('\0')));
    // White on black through the antialiased 8-bit renderer: the palette
    // entry's red channel of each pixel is its coverage.
    SDL_Surface* surface = TTF_RenderText_Shaded(
        OpenFont(font), text.c_str(), SDL_Color{255, 255, 255, 255}, SDL_Color{0, 0, 0, 255});
    if (surface == nullptr) return false;
    const SDL_Palette* palette = surface->format->palette;
    if (surface->format->BytesPerPixel != 1 || palette == nullptr) {
        SDL_FreeSurface(surface);
        return false;
    }
    SDL_LockSurface(surface);
    // Copying only the smaller of the two sizes keeps both the coverage buffer and the surface
    // within bounds.
    const int rows = std::min(height, surface->h);
    const int cols = std::min(width, surface->w);
    for (int row = 0; row < rows; ++row) {
        const uint8_t* source = static_cast<const uint8_t*>(surface->pixels) + row * surface->pitch;
        uint8_t* target = &out->alpha[static_cast<size_t>(row) * width];
        for (int col = 0; col < cols; ++col) {
            const uint8_t index = source[col];
            // A pixel whose index lies outside the palette counts as background.
            target[col] = index < palette->ncolors ? palette->colors[index].r : 0;
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

std::unique_ptr<TextRasterizer> CreateSdlTextRasterizer() {
    auto rasterizer = std::make_unique<SdlTextRasterizer>();
    // Callers get null rather than a rasterizer whose every call would fail.
    if (!rasterizer->Ready()) return nullptr;
    return rasterizer;
}

}  // namespace platform
