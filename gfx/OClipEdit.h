#pragma once

// A one-line text field over a background clip: it draws its text into a
// layer of its own, shows a blinking caret while focused, scrolls when the
// text is wider than its area and takes printable ASCII characters.

#include <string>

#include "gfx/OClipButton.h"
#include "gfx/TextStyle.h"

class OClipEdit : public OClipButton {
  public:
    // Takes the current text style.
    explicit OClipEdit(DibSection* atlas = nullptr);

    bool Load(const char* path) override;
    void Copy(const OClip* source, int extra) override;
    void Update(int elapsed_ms) override;
    bool OnMouseMove(int px, int py, bool button_down) override;
    bool OnButtonDown(int px, int py) override;
    bool OnButtonUp(int px, int py) override;
    int OnKeyDown(int key, uint32_t modifiers) override;
    void OnCharacter(int ch, uint32_t modifiers) override;
    void SetFocus(bool on) override;

    // Replaces the text (cut to max_length) and shows it from its start.
    void SetText(const std::string& new_text);
    void RedrawText();
    void PlaceCaret();

    // Caret blink period, in milliseconds of the counter all fields share.
    static constexpr int kBlinkMs = 300;
    // Text widths are measured on at most this many characters.
    static constexpr int kMeasuredChars = 1000;

    std::string text;
    int caret = 0;
    int max_length = 255;
    int margin_x = 0;
    int margin_y = 0;
    int area_width = 0;
    int area_height = 0;
    TextStyle style;
    OBitmap text_bitmap;
    OBitmap caret_bitmap;
    bool caret_shown = false;
    int scroll = 0;

  private:
    // The blink counter: one for all fields, so their carets keep one rhythm.
    static int blink_elapsed_;

    void AdoptSize();
    // Keeps caret and scroll inside the text, whatever a caller set them to.
    void ClampPositions();
    // Width of text[from, to) in the field's style.
    int TextWidth(int from, int to);
    int VisibleWidth() const { return area_width - margin_x; }
    bool TooWide() { return TextWidth(scroll, caret) > VisibleWidth(); }
    // Scrolls so that the caret at the end of a too-wide text stays near view.
    void ScrollToCaret();

    OBitmap measure_;  // a scratch store that text can be measured against
};
