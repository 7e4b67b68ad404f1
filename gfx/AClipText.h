#pragma once

// A text laid out into pages of a fixed size, word-wrapped and aligned, with an
// optional drop shadow. Each page is one frame; the background colour is the
// frames' colour key so that only the glyphs show.

#include <string_view>

#include "gfx/OClip.h"
#include "gfx/TextStyle.h"

class AClipText : public OClip {
  public:
    // Alignments of SetText; any other value justifies.
    enum Alignment : int {
        kAlignLeft = 0,
        kAlignCentre = 2,
        kAlignParagraphLine = 3,  // each paragraph one unbroken line
    };

    // Bold italic Times New Roman 14 in 0x004129 on white.
    static TextStyle DefaultStyle();

    // A page-sized element at (x, y); null style takes the default, and a
    // given text is laid out at once.
    AClipText(const TextStyle* style, int x, int y, int width, int height,
              const char* text = nullptr, int alignment = kAlignLeft);
    ~AClipText() override;

    // Appends the pages of `text` as frames.
    void SetText(const char* text, int alignment);

    TextStyle style;
    bool shadow = false;

  private:
    class Layout;
};
