#pragma once

// The help dialog: the rules of the six kinds of game as a justified,
// shadowed text, one page at a time. The page buttons (and Up and Down) turn
// the pages; a button lies hidden under the body (depth 10) where there is no
// page to turn to. The close button is the frame's OK button.

#include "screens/AFramedWnd.h"

class AClipText;
class OClipButton;

class AHelpWnd : public AFramedWnd {
  public:
    static constexpr double kShownDepth = -10;
    static constexpr double kHiddenButtonDepth = 10;

    AHelpWnd(OMainWindow* app, int x, int y, int width, int height);

    bool Build() override;
    // Opens on the first page.
    void Activate(OEngine** slot) override;
    void OnKeyDown(int key, uint32_t modifiers) override;
    void OnControlClick(OClip* control) override;

    // Lays out `text` (paragraphs separated by line feeds) as the pages.
    void SetHelpText(const char* text);
    int Page() const;
    int PageCount() const;
    bool PreviousShown() const;
    bool NextShown() const;
    const OClipButton* PreviousButton() const { return previous_; }
    const OClipButton* NextButton() const { return next_; }

  private:
    void TurnTo(int page);
    void PlacePageButtons();

    AClipText* text_ = nullptr;
    OClipButton* previous_ = nullptr;
    OClipButton* next_ = nullptr;
};
