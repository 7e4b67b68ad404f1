/*
 * Builds the help dialog and pages through its text. Build adds the frame, caption, panel, close
 * button and two page buttons, then calls SetHelpText. SetHelpText swaps "~" for non-breaking
 * spaces, fits a justified, shadowed text clip between the caption and the close button, and
 * returns to the first page. The text clip's frames are the pages. TurnTo sets the frame and then
 * PlacePageButtons, which raises or buries each page button by comparing Page with PageCount. Up,
 * Down and the buttons turn a page only while the matching button is shown; any other input goes
 * to the frame.
 */
#include "screens/AHelpWnd.h"

#include <algorithm>
#include <string>

#include "app/OMainWindow.h"
#include "gfx/AClipText.h"
#include "gfx/OClipButton.h"

namespace {

// Paragraphs end at line feeds. Every line is justified, the last of a
// paragraph too, so its words are held together by non-breaking spaces
// (written "~" here): a one-word line stays at the left.
constexpr const char kHelpText[] =
    "In every game the goal is to keep the board from filling up for as long as you can "
    "while scoring as many points as possible. There are six types of the game:\n"
    "1. Quadro. The classic game: pieces of four blocks fall into the board, and you move"
    " and rotate them on their way down. A line filled from the left side to the right "
    "side vanishes, and the more lines vanish at once, the more points they bring. The "
    "board starts empty.\n"
    "2. Vivoro. Played like Quadro, but the pieces~are~made~of~two~to~five~blocks.\n"
    "3. Zozezazi. Every level starts with the board partly filled with special blocks. "
    "Remove~all~of~them~to~finish~the~level.\n"
    "4. Columns. The falling piece cannot be rotated, but its blocks can be switched "
    "round. Three or more blocks of~one~colour~that~share~a~side~vanish.\n"
    "5. Razavurad. Nothing falls here: each piece of one to four blocks waits for you to "
    "place it anywhere on the board, just as it is, without rotation. Full lines vanish.\n"
    "6. Mosaic. No falling pieces, no rotation and no switching: place each piece "
    "anywhere, and three or more blocks of one~colour~vanish,~as~in~Columns.\n"
    "All six can be played on a rectangular, a hexagonal and a triangular grid, which "
    "makes eighteen games, each at three difficulties. Try them all: every grid changes "
    "the way the pieces fit together.\n"
    "Left and Right move the piece, Up rotates it (in Columns it switches the blocks), "
    "Down moves it one row and Space drops it. In Razavurad and Mosaic click where the "
    "piece is to go, or steer it with the arrows and put it down with Space. Esc or Pause"
    " pauses the game, F1 switches the music off and~F2~leaves~full~screen.\n"
    "If you want to minimize the game quickly~just~press~F3.\n"
    "HAVE~FUN~!!!";

constexpr char kNoBreakSpace = '\xA0';
constexpr int kGapBelowCaption = 5;
constexpr int kGapAboveClose = 20;
// The text (-2) lies over the panel (-1), and a shown page button (-10) lies over both.
constexpr int kTextDepth = -2;
constexpr int kPanelDepth = -1;

// A white, bold, 12-point face on the colour-key background.
TextStyle HelpStyle() {
    TextStyle style;
    style.SetFace("Times New Roman");
    style.size = 12;
    style.style_flags = kTextBold;
    style.text_colour = 0xFFFFFF;
    style.back_colour = 0x000100;  // the key: only the glyphs show
    style.charset = 1;
    return style;
}

}  // namespace

AHelpWnd::AHelpWnd(OMainWindow* application, int px, int py, int w, int h)
    : AFramedWnd(application, px, py, w, h) {}

bool AHelpWnd::Build() {
    // A frame that fails to build fails Build before any clip of the dialog exists.
    if (!BuildFrame()) return false;
    SetCaption(app->NewBackground(art::kBgCaptionHelp, 0, 0, 0));
    AddClip(app->NewBackground(art::kBgHelpPanel, art::kHelpPanelPos.x, art::kHelpPanelPos.y,
                               kPanelDepth));
    // The close button must exist before SetHelpText, which subtracts its height from the text
    // area.
    AddButtons(art::kButClose, art::kTallClosePos, -1, {});
    // Both page buttons start buried; the TurnTo(0) inside SetHelpText decides which of them
    // rises.
    previous_ = app->NewButton(art::kButPreviousPage, art::kHelpPreviousPos.x,
                               art::kHelpPreviousPos.y, kHiddenButtonDepth);
    next_ = app->NewButton(art::kButNextPage, art::kHelpNextPos.x, art::kHelpNextPos.y,
                           kHiddenButtonDepth);
    AddControl(previous_);
    AddControl(next_);
    // Comes last because the text area is measured from the caption and the close button.
    SetHelpText(kHelpText);
    return true;
}

void AHelpWnd::SetHelpText(const char* text) {
    // A second call replaces the old text clip instead of stacking another one over it.
    if (text_) RemoveClip(text_, true);
    // A caption at y 0 and 40 high gives a top of 45; without a caption the top is 5.
    const int top =
        (caption ? static_cast<int>(caption->y) + caption->height : 0) + kGapBelowCaption;
    const int close_height = ok_button ? ok_button->height : 0;
    const TextStyle style = HelpStyle();
    // The text starts 10 in and ends 9 short of the right edge. With a height of 400, a close
    // button 30 high and a top of 45, the text gets 400 - 30 - 20 - 45 = 305.
    text_ =
        new AClipText(&style, 10, top, width - 19, height - close_height - kGapAboveClose - top);
    text_->shadow = true;
    text_->depth = kTextDepth;
    // A null text lays out as an empty string.
    std::string laid_out = text ? text : "";
    std::replace(laid_out.begin(), laid_out.end(), '~', kNoBreakSpace);
    text_->SetText(laid_out.c_str(), 1);  // justified
    // Pages are frames: they turn only when the reader turns them.
    text_->stopped = true;
    AddClip(text_);
    TurnTo(0);
}

int AHelpWnd::Page() const {
    // Both queries report 0 before any text exists.
    return text_ ? text_->current_frame : 0;
}

int AHelpWnd::PageCount() const {
    return text_ ? text_->frame_count : 0;
}

bool AHelpWnd::PreviousShown() const {
    // A button counts as shown only while its depth is negative; a buried one sits at +10.
    return previous_ && previous_->depth < 0;
}

bool AHelpWnd::NextShown() const {
    return next_ && next_->depth < 0;
}

void AHelpWnd::Activate(OEngine** slot) {
    // Reopening always starts from the first page, wherever the reader left off.
    TurnTo(0);
    AFramedWnd::Activate(slot);
}

void AHelpWnd::OnKeyDown(int key, uint32_t modifiers) {
    // Turning only while the button is shown keeps Page() - 1 at 0 or more and Page() + 1 below
    // PageCount().
    if (key == platform::vk::kUp && PreviousShown()) {
        TurnTo(Page() - 1);
        Redraw();
    } else if (key == platform::vk::kDown && NextShown()) {
        TurnTo(Page() + 1);
        Redraw();
    } else {
        AFramedWnd::OnKeyDown(key, modifiers);
    }
}

void AHelpWnd::OnControlClick(OClip* control) {
    // A click on a buried button falls through to the frame.
    if (control == previous_ && PreviousShown()) {
        TurnTo(Page() - 1);
        Redraw();
    } else if (control == next_ && NextShown()) {
        TurnTo(Page() + 1);
        Redraw();
    } else {
        AFramedWnd::OnControlClick(control);
    }
}

void AHelpWnd::TurnTo(int page) {
    if (text_) text_->SetFrame(page, 0);
    PlacePageButtons();
}

void AHelpWnd::PlacePageButtons() {
    if (!previous_ || !next_) return;
    // With 3 pages: page 0 buries Previous and shows Next, page 1 shows both, and page 2 shows
    // Previous and buries Next. With 0 pages, 0 < -1 fails, so both stay buried.
    previous_->depth = Page() > 0 ? kShownDepth : kHiddenButtonDepth;
    next_->depth = Page() < PageCount() - 1 ? kShownDepth : kHiddenButtonDepth;
    // Depth orders the drawing only once sorted.
    SortByDepth();
}
