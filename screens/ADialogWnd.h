#pragma once

// What every dialog shares: it stands over the screen it covers, opens and
// closes behind sliding doors with its sounds, shows its content only while
// the doors are open, and answers Enter with Confirm and Esc with Cancel.
// AFramedWnd (the tall dialogs) and ASmallWnd (the confirmations) give it
// its body, doors, buttons and sounds.
//
// The frame's own pieces are the frame image (a picture of the covered
// screen with the dialog's body drawn over it, depth 9), the doors and the
// caption (depth 0). Everything else a dialog adds is content: it is hidden
// while the doors move and made visible, all of it, once they have opened.
// Content at depth 10 or more lies under the body, out of view, and its
// clicks make no sound; so a dialog hides a piece by giving it depth 10.

#include <vector>

#include "screens/ADoor.h"
#include "screens/ArtCatalog.h"
#include "ui/OEngine.h"

class OClipButton;
class OMainWindow;

class ADialogWnd : public OEngine {
  public:
    // Door speed in pixels per tick period.
    static constexpr int kDoorSpeed = 10;
    // The longest time one update moves the doors by.
    static constexpr int kLongestStepMs = 10;
    static constexpr double kFrameDepth = 9;
    static constexpr double kCaptionDepth = 0;
    // Controls below this depth click audibly.
    static constexpr double kHiddenDepth = 10;

    // Sound ids of the doors' moments; -1 for none.
    struct Sounds {
        int opening = -1;        // the doors start to open
        int content_shown = -1;  // they have opened (once per activation)
        int closing = -1;        // they start to close
        int closed = -1;         // they have closed
    };

    ADialogWnd(OMainWindow* app, int x, int y, int width, int height, int body_image,
               const Sounds& sounds);
    ~ADialogWnd() override;

    // Slot 24: the body and the frame image; the doors and buttons come from
    // the frame classes, the content from each dialog.
    bool Build() override;
    // Slots 25 to 27.
    // Keeps `clip` as the caption, centred at the top, and adds it.
    virtual void SetCaption(OClip* clip);
    // Enter or the OK button; closes with result 0 unless a dialog says more.
    virtual void Confirm();
    // Esc or the Cancel button; closes with result 1 unless a dialog says more.
    virtual void Cancel();

    // Pictures the covered screen under the body, closes the doors over it,
    // hides the content and sets the doors opening.
    void Activate(OEngine** slot) override;
    // Starts closing: hides the content and closes the doors. The covered
    // screen is told the result once they have closed.
    void Deactivate(int result) override;
    // Moves the doors at most one step per update and acts when they stop.
    void Update(int elapsed_ms) override;
    void OnKeyDown(int key, uint32_t modifiers) override;
    OClip* OnLButtonUp(int x, int y) override;
    void OnControlClick(OClip* control) override;

    bool IsClosing() const { return closing; }
    bool DoorsMoving() const;
    int DoorCount() const { return static_cast<int>(doors_.size()); }
    const ADoor* DoorAt(int index) const { return doors_[index].door; }

    // The doors are still, open, and the content is on view.
    bool IsOpen() const { return IsActive() && !closing && content_shown_; }

    OClip* caption = nullptr;
    OClipButton* ok_button = nullptr;  // null where a dialog has none
    OClipButton* cancel_button = nullptr;

  protected:
    // A door that slides from `closed` to `open` (places in the dialog).
    void AddDoor(int image, art::Placement closed, art::Placement open, double depth);
    // The frame's OK and Cancel buttons; an image of -1 leaves one out.
    void AddButtons(int ok_image, art::Placement ok_at, int cancel_image, art::Placement cancel_at);
    bool IsFramePiece(const OClip* clip) const;

    OMainWindow* app;
    bool closing = false;
    int pending_result = 0;

  private:
    struct DoorTrack {
        ADoor* door;
        art::Placement closed;
        art::Placement open;
    };

    void PictureCovered(const OEngine* covered);
    void MoveDoors(bool open);
    void SetContentVisible(bool visible);
    void DoorsStopped();

    int body_image_;
    Sounds sounds_;
    OBitmap* frame_image_ = nullptr;  // owned by frame_
    OClip* frame_ = nullptr;
    std::vector<DoorTrack> doors_;
    bool content_shown_ = false;
    bool content_sound_pending_ = false;
};
