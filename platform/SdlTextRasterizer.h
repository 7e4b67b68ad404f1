#pragma once

// The real font engine: SDL2_ttf glyphs from the faces fontconfig picks for a
// requested family, so "Arial" and "Times New Roman" come out as their
// metric-compatible free equivalents, or any sans or serif face.

#include <map>
#include <memory>
#include <string>

#include "platform/TextRasterizer.h"

typedef struct _TTF_Font TTF_Font;
typedef struct _FcConfig FcConfig;

namespace platform {

class SdlTextRasterizer : public TextRasterizer {
  public:
    SdlTextRasterizer();
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    bool Ready() const { return ready_; }

    bool Measure(const FontRequest& font, std::string_view latin1, int* width,
                 int* height) override;
    bool Render(const FontRequest& font, std::string_view latin1, TextCoverage* out) override;

    // The font file fontconfig chooses for the request, or "" when none.
    std::string ResolveFile(const FontRequest& font, bool* has_bold, bool* has_italic) const;

  private:
    // Opened fonts stay open: text is drawn in a handful of styles only.
    TTF_Font* OpenFont(const FontRequest& font);
    void CloseAll();

    bool ttf_started_ = false;
    bool ready_ = false;
    FcConfig* fonts_config_ = nullptr;  // our own, so that nothing outlives us
    std::map<std::string, TTF_Font*> fonts_;
};

// Null when SDL2_ttf cannot start.
std::unique_ptr<TextRasterizer> CreateSdlTextRasterizer();

}  // namespace platform
