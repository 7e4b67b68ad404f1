#pragma once

// The game-over dialog: shows the final score and, when it earns a place in
// the high-score table of its game, asks for the player's name. OK enters
// the result and opens the table over this dialog; closing the table closes
// this dialog too. Cancel enters nothing. Either way a new game follows.

#include <string>

#include "screens/AFramedWnd.h"

class AClipNum;
class OClipEdit;

class AGameOverWnd : public AFramedWnd {
  public:
    AGameOverWnd(OMainWindow* app, int x, int y, int width, int height);
    ~AGameOverWnd() override;

    bool Build() override;
    // Asks for the next game and saves, then shows the score and, for a
    // place, the name field with the focus; then the doors open.
    void Activate(OEngine** slot) override;
    // The name field is the one place for keys: Tab leaves the focus there.
    void OnKeyDown(int key, uint32_t modifiers) override;
    void Confirm() override;
    void Cancel() override;
    // The high-score table closed: so does this dialog, with its result.
    void OnChildClosed(OEngine* child, int result) override;

    bool AsksForName() const { return name_edit != nullptr; }

    AClipNum* score_display = nullptr;  // owns the digit images; its places are clips here
    OClipEdit* name_edit = nullptr;     // only while the score earns a place
    OClip* name_label = nullptr;        // shown with the name field

  private:
    void AskForName();
    void RemoveNameEntry();
    // The name to offer: the player's, or "Anonymous" (which then becomes
    // the player's) when it is empty or ends in a blank.
    std::string OfferName();
    void EnterResult();
};
