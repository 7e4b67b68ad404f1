/*
 * Lays a text out into fixed-size page bitmaps and appends each page to the clip as a frame.
 * SetText splits the text at line feeds and hands each paragraph to a Layout. The Layout splits
 * the paragraph into words at spaces, packs the words into lines, places each line by the
 * alignment and starts a new page when the next line would not fit. Measuring and drawing both go
 * through the current page bitmap, so a page exists from the Layout's construction until Finish
 * hands the last one over.
 */
#include "gfx/AClipText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One space-separated piece of a paragraph; consecutive spaces give empty words of width zero.
struct Word {
    std::string text;
    size_t offset = 0;  // inside the paragraph
    int width = 0;
};

}  // namespace

// The state of one SetText run: the page being filled and where the next
// line goes.
class AClipText::Layout {
  public:
    // The first page is made before the space is measured, because measuring goes through the page
    // bitmap.
    explicit Layout(AClipText* owner) : owner_(*owner) {
        StartPage();
        int ignored = 0;
        space_width_ = Measure(" ", &ignored);
    }

    // The height of the whole text stands for every line; a text with no height, such as an empty
    // one, falls back to the height of a space.
    void MeasureLineHeight(const char* text) {
        Measure(text, &line_height_);
        if (line_height_ <= 0) Measure(" ", &line_height_);
    }

    void LayOutParagraph(std::string_view paragraph, int alignment) {
        // Paragraph-line mode draws the whole paragraph from the left edge, however wide it is,
        // and turns the page after the line once the next one would start at or past the bottom.
        if (alignment == kAlignParagraphLine) {
            DrawWord(std::string(paragraph), 0);
            y_ += line_height_;
            if (y_ >= owner_.height) NextPage();
            return;
        }
        // SplitWords always gives at least one word, so the do-while lays out an empty paragraph
        // as one blank line.
        const std::vector<Word> words = SplitWords(paragraph);
        size_t first = 0;
        do {
            size_t end = first;
            int accumulated = 0;
            // With width 200, space 5 and words 60, 70 and 60, the first two count 65 and 140; the
            // third would make 205, which is at least 200, so the line holds two words and the
            // third starts the next line.
            while (end < words.size()) {
                // Each word counts its width plus one space; an empty word left by doubled spaces
                // counts just a space.
                const int counted =
                    words[end].width > 0 ? words[end].width + space_width_ : space_width_;
                // A line takes at least one word, however wide.
                if (end > first && accumulated + counted >= owner_.width) break;
                accumulated += counted;
                ++end;
            }
            DrawLine(paragraph, words, first, end, accumulated, alignment);
            first = end;
        } while (first < words.size());
    }

    // Hands the last page to the clip and sets the clip's colour key to the background colour, so
    // that only the glyphs show.
    void Finish() {
        owner_.AddFrame(page_);
        page_ = nullptr;
        owner_.SetColourKey(owner_.style.back_colour);
    }

  private:
    // Fills a new page with the background colour and makes the owner's style the current text
    // style before anything is measured or drawn on the page.
    void StartPage() {
        page_ = new OBitmap();
        page_->Create(owner_.width, owner_.height, owner_.style.back_colour);
        CurrentTextStyle() = owner_.style;
        y_ = 0;
    }

    void NextPage() {
        owner_.AddFrame(page_);
        StartPage();
    }

    int Measure(const std::string& text, int* height) const {
        int width = 0;
        page_->TextExtent(text.c_str(), &width, height);
        return width;
    }

    std::vector<Word> SplitWords(std::string_view paragraph) const {
        std::vector<Word> words;
        size_t start = 0;
        while (true) {
            // Splits at every single space and keeps each word's byte offset, so that a centred
            // line can be measured as it stands in the text, spaces included.
            const size_t blank = paragraph.find(' ', start);
            const size_t end = blank == std::string_view::npos ? paragraph.size() : blank;
            Word word{std::string(paragraph.substr(start, end - start)), start, 0};
            int ignored = 0;
            word.width = Measure(word.text, &ignored);
            words.push_back(std::move(word));
            if (blank == std::string_view::npos) return words;
            start = blank + 1;
        }
    }

    void DrawLine(std::string_view paragraph, const std::vector<Word>& words, size_t first,
                  size_t end, int accumulated, int alignment) {
        // A page too small for even one line still gets its line rather
        // than a blank page in front of it.
        if (y_ > 0 && y_ + line_height_ >= owner_.height) NextPage();
        const int count = static_cast<int>(end - first);
        int x = 0;
        int gap = space_width_;
        // A centred line is measured from its first word's start to its last word's end, original
        // spaces included, and starts at half the leftover width; a line wider than the page gets
        // a negative x.
        if (alignment == kAlignCentre) {
            const Word& last = words[end - 1];
            const size_t from = words[first].offset;
            const std::string line(paragraph.substr(from, last.offset + last.text.size() - from));
            int ignored = 0;
            x = (owner_.width - Measure(line, &ignored)) / 2;
        } else if (alignment != kAlignLeft) {
            gap = std::max(space_width_,
                           ((owner_.width - accumulated) + (count - 1) * space_width_) / count);
        }
        for (size_t i = first; i < end; ++i) {
            DrawWord(words[i].text, x);
            // Empty words still advance by the gap, so doubled spaces show as wider gaps.
            x += words[i].width + gap;
        }
        y_ += line_height_;
    }

    void DrawWord(const std::string& text, int x) {
        if (text.empty()) return;
        if (!owner_.shadow) {
            page_->DrawText(text.c_str(), x, y_);
            return;
        }
        // The shadow is drawn in black two pixels down and to the right, and the owner's style is
        // restored before the word itself is measured and drawn.
        TextStyle shade = owner_.style;
        shade.text_colour = 0x000000;
        CurrentTextStyle() = shade;
        page_->DrawText(text.c_str(), x + 2, y_ + 2);
        CurrentTextStyle() = owner_.style;

        // The word itself goes on through a keyed copy so that its opaque
        // background does not cover the shadow.
        int word_height = 0;
        const int word_width = Measure(text, &word_height);
        OBitmap word;
        // If the keyed copy cannot be made, only the shadow of this word stays on the page.
        if (!word.Create(word_width + 5, word_height + 5, owner_.style.back_colour)) return;
        word.SetColourKey(owner_.style.back_colour);
        word.DrawText(text.c_str(), 0, 0);
        OBitmap::Draw(page_, &word, x, y_);
    }

    AClipText& owner_;
    OBitmap* page_ = nullptr;
    int y_ = 0;
    int line_height_ = 0;
    int space_width_ = 0;
};

TextStyle AClipText::DefaultStyle() {
    TextStyle style;
    style.SetFace("Times New Roman");
    style.size = 14;
    style.style_flags = kTextBold | kTextItalic;
    style.text_colour = 0x004129;
    style.back_colour = 0xFFFFFF;
    style.charset = 1;
    return style;
}

AClipText::AClipText(const TextStyle* text_style, int x_pos, int y_pos, int page_width,
                     int page_height, const char* text, int alignment)
    : style(text_style != nullptr ? *text_style : DefaultStyle()) {
    // The position and size are set before SetText, because SetText reads width and height for
    // every page.
    x = x_pos;
    y = y_pos;
    width = page_width;
    height = page_height;
    if (text != nullptr) SetText(text, alignment);
}

AClipText::~AClipText() = default;

void AClipText::SetText(const char* text, int alignment) {
    // Null text, or a page with no width or height, adds no frames; otherwise each call appends
    // its pages after the frames already held.
    if (text == nullptr || width < 1 || height < 1) return;
    Layout layout(this);
    layout.MeasureLineHeight(text);
    const std::string_view all(text);
    size_t start = 0;
    while (true) {
        // A trailing line feed leaves an empty last paragraph, which still takes a blank line.
        const size_t feed = all.find('\n', start);
        const size_t end = feed == std::string_view::npos ? all.size() : feed;
        layout.LayOutParagraph(all.substr(start, end - start), alignment);
        if (feed == std::string_view::npos) break;
        start = feed + 1;
    }
    layout.Finish();
}
