/*
 * Runs a one-line text field whose caret and scroll are indices into text. The key and character
 * handlers clamp both, edit the text, then let RedrawText rebuild the text layer from scroll
 * onward and PlaceCaret move the caret to the width of text[scroll, caret). Load and Copy take the
 * area from the clip's new size and rebuild the layer list. Focus adds or removes the caret layer,
 * and Update blinks it on a counter all fields share.
 */
#include "gfx/OClipEdit.h"

#include <algorithm>

#include "platform/Platform.h"

// One counter for all fields; each field's Update adds its elapsed time to it.
int OClipEdit::blink_elapsed_ = 0;

namespace {

constexpr int kLookNormal = 0;
constexpr int kLookPressed = 1;
constexpr int kLookHover = 2;
constexpr int kCaretWidth = 2;
constexpr int kCaretDrop = 3;  // pixels below the top of the text area

}  // namespace

OClipEdit::OClipEdit(DibSection* atlas) : OClipButton(atlas), style(CurrentTextStyle()) {
    // TextExtent measures only on a bitmap that has a pixel buffer, so a 1x1 store is enough to
    // measure against.
    measure_.Create(1, 1);
    layers.push_back(&text_bitmap);
    // The caret blinks and the text changes without the clip moving.
    always_redraw = true;
}

void OClipEdit::AdoptSize() {
    area_width = width;
    area_height = height;
    // A copy that changed nothing left the layers as they were: never list
    // the text or the caret twice.
    std::erase(layers, &text_bitmap);
    std::erase(layers, &caret_bitmap);
    layers.push_back(&text_bitmap);
    if (caret_shown) layers.push_back(&caret_bitmap);
    always_redraw = true;
}

bool OClipEdit::Load(const char* path) {
    const bool loaded = OClip::Load(path);
    AdoptSize();
    return loaded;
}

void OClipEdit::Copy(const OClip* source, int extra) {
    OClip::Copy(source, extra);
    AdoptSize();
}

void OClipEdit::Update(int elapsed_ms) {
    OClip::Update(elapsed_ms);
    blink_elapsed_ += elapsed_ms;
    // Swaps only once the count exceeds kBlinkMs: with 16 ms frames, on the 19th frame (304 ms),
    // not the 18th (288 ms).
    if (blink_elapsed_ <= kBlinkMs) return;
    blink_elapsed_ = 0;
    // Alternates the caret fill between the text and back colours; PlaceCaret makes the back
    // colour the caret's colour key.
    caret_bitmap.fill_colour =
        caret_bitmap.fill_colour == style.text_colour ? style.back_colour : style.text_colour;
    caret_bitmap.Fill();
}

bool OClipEdit::OnMouseMove(int px, int py, bool button_down) {
    if (!button_down && Hit(px, py)) {
        if (children.size() >= 3) ShowChild(kLookHover);
        return true;
    }
    ShowChild(kLookNormal);
    return false;
}

bool OClipEdit::OnButtonDown(int px, int py) {
    if (!Hit(px, py)) {
        SetFocus(false);
        SetFrame(0, -1);
        return false;
    }
    SetFocus(true);
    SetFrame(0, children.size() >= 2 ? kLookPressed : -1);
    return true;
}

bool OClipEdit::OnButtonUp(int px, int py) {
    return OnMouseMove(px, py, false);
}

void OClipEdit::SetFocus(bool on) {
    focused = on;
    if (!on) {
        if (caret_shown) std::erase(layers, &caret_bitmap);
        caret_shown = false;
        return;
    }
    if (!caret_shown) layers.push_back(&caret_bitmap);
    // Focusing always puts the caret at the start and scrolls home, redrawing only if the view had
    // moved.
    caret = 0;
    caret_shown = true;
    if (scroll != 0) {
        scroll = 0;
        RedrawText();
    }
    PlaceCaret();
}

void OClipEdit::ClampPositions() {
    const int length = static_cast<int>(text.size());
    caret = std::clamp(caret, 0, length);
    scroll = std::clamp(scroll, 0, length);
}

int OClipEdit::OnKeyDown(int key, uint32_t /*modifiers*/) {
    ClampPositions();
    const int length = static_cast<int>(text.size());
    switch (key) {
        case platform::vk::kLeft:
            if (caret > 0) {
                // At the left edge of the view, scroll back one character so the caret stays in
                // view.
                if (caret == scroll) {
                    --scroll;
                    RedrawText();
                }
                --caret;
                PlaceCaret();
            }
            break;
        case platform::vk::kRight:
            if (caret < length) {
                // TooWide measures text[scroll, caret); once that is wider than the area, the view
                // shifts one character right.
                if (TooWide()) {
                    ++scroll;
                    RedrawText();
                }
                ++caret;
                PlaceCaret();
            }
            break;
        case platform::vk::kDelete:
            if (caret < length) {
                text.erase(static_cast<size_t>(caret), 1);
                RedrawText();
            }
            break;
        case platform::vk::kHome:
            caret = 0;
            scroll = 0;
            RedrawText();
            PlaceCaret();
            break;
        case platform::vk::kEnd:
            caret = length;
            ScrollToCaret();
            RedrawText();
            PlaceCaret();
            break;
        default:
            break;
    }
    return 0;
}

void OClipEdit::OnCharacter(int ch, uint32_t /*modifiers*/) {
    ClampPositions();
    if (ch == platform::vk::kBack) {
        if (text.empty() || caret <= 0) return;
        text.erase(static_cast<size_t>(caret - 1), 1);
        --caret;
        ScrollToCaret();
        RedrawText();
        PlaceCaret();
        return;
    }
    // Takes codes 32 to 127 only while the text is under max_length: with 255, a 256th character
    // is dropped.
    if (ch < 32 || ch > 127 || static_cast<int>(text.size()) >= max_length) return;
    text.insert(text.begin() + caret, static_cast<char>(ch));
    ++caret;
    if (TooWide()) ++scroll;
    RedrawText();
    PlaceCaret();
}

// Takes the first scroll at which text[scroll, caret) fits, then steps back one. With 8 px
// characters, a 40 px view and caret 10, the text fits at scroll 5, so scroll ends at 4.
void OClipEdit::ScrollToCaret() {
    scroll = 0;
    while (scroll < caret && TooWide())
        ++scroll;
    if (scroll > 0) --scroll;
}

void OClipEdit::SetText(const std::string& new_text) {
    // A negative max_length counts as 0, which leaves the text empty.
    text = new_text.substr(0, static_cast<size_t>(std::max(max_length, 0)));
    caret = std::min(caret, static_cast<int>(text.size()));
    scroll = 0;
    RedrawText();
    if (caret_shown) PlaceCaret();
}

int OClipEdit::TextWidth(int from, int to) {
    if (to <= from) return 0;
    // TextExtent reads the current style, so the field's style is made current and stays current
    // after the call.
    CurrentTextStyle() = style;
    const int count = std::min(to - from, kMeasuredChars);
    const std::string part = text.substr(static_cast<size_t>(from), static_cast<size_t>(count));
    int text_width = 0;
    measure_.TextExtent(part.c_str(), &text_width, nullptr);
    return text_width;
}

void OClipEdit::RedrawText() {
    // The layer covers the area inside the margins and is at least 1x1.
    text_bitmap.Create(std::max(1, area_width - margin_x), std::max(1, area_height - margin_y));
    text_bitmap.x_offset = margin_x;
    text_bitmap.y_offset = margin_y;
    TextStyle drawn = style;
    // Text is blended over the layer's own fill colour, not the style's back colour.
    drawn.back_colour = text_bitmap.fill_colour;
    CurrentTextStyle() = drawn;
    const size_t from = std::min(static_cast<size_t>(std::max(scroll, 0)), text.size());
    text_bitmap.DrawText(text.c_str() + from, 0, 0);
    text_bitmap.SetColourKey(kNoColourKey);
}

void OClipEdit::PlaceCaret() {
    caret_bitmap.Create(kCaretWidth, std::max(1, static_cast<int>(style.size)), style.text_colour);
    caret_bitmap.colour_key = style.back_colour;
    caret_bitmap.x_offset = margin_x + (text.empty() ? 0 : TextWidth(scroll, caret));
    caret_bitmap.y_offset = margin_y + kCaretDrop;
}
