/*
 * Runs a dialog as a screen over the one it covers: Activate pictures the covered screen into the
 * frame image, hides the content and sets the doors opening. Update moves the screen in steps of
 * at most 10 ms and, once no door moves, DoorsStopped either shows the content or, when closing,
 * hands the pending result to the base Deactivate. Confirm, Cancel, Enter, Esc and the frame
 * buttons all close through Deactivate, which the closing flag lets act once per close. The frame
 * image's pixels are made at each activation and released after the last close.
 */
#include "screens/ADialogWnd.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/OMainWindow.h"
#include "gfx/OClipButton.h"

namespace {

constexpr double kContentDepth = -5;

// The signed speed that moves a door from `from` toward `to`, or 0 once it is there: from 30 to
// 100 at speed 10 gives +10, from 100 to 30 gives -10.
double Toward(int from, int to, double speed) {
    return from < to ? speed : from > to ? -speed : 0;
}

}  // namespace

ADialogWnd::ADialogWnd(OMainWindow* application, int px, int py, int w, int h, int body_image,
                       const Sounds& sounds)
    : OEngine(application, px, py, w, h),
      app(application),
      body_image_(body_image),
      sounds_(sounds) {}

ADialogWnd::~ADialogWnd() = default;

bool ADialogWnd::Build() {
    background_colour = 0;
    frame_image_ = new OBitmap(width, height);
    frame_ = new OClip();
    frame_->AddFrame(frame_image_);
    frame_->depth = kFrameDepth;
    AddClip(frame_);
    // The frame's pixels exist only while the dialog is open.
    frame_image_->Release();
    return true;
}

void ADialogWnd::SetCaption(OClip* clip) {
    if (!clip) return;
    caption = clip;
    // Centred by width: a caption 200 wide over a dialog 500 wide sits at x 150.
    caption->x = (width - caption->width) / 2;
    caption->y = 0;
    caption->depth = kCaptionDepth;
    AddClip(caption);
}

void ADialogWnd::Confirm() {
    Deactivate(0);
}

void ADialogWnd::Cancel() {
    Deactivate(1);
}

void ADialogWnd::AddDoor(int image, art::Placement closed, art::Placement open, double depth) {
    auto* door = new ADoor(app->Background(image), 0);
    door->x = closed.x;
    door->y = closed.y;
    // Doors start at their closed place; Activate also puts them back there before every opening.
    door->depth = depth;
    door->moving = true;
    AddClip(door);
    doors_.push_back({door, closed, open});
}

void ADialogWnd::AddButtons(int ok_image, art::Placement ok_at, int cancel_image,
                            art::Placement cancel_at) {
    if (ok_image >= 0) {
        ok_button = app->NewButton(ok_image, ok_at.x, ok_at.y, kContentDepth);
        AddControl(ok_button);
    }
    if (cancel_image >= 0) {
        cancel_button = app->NewButton(cancel_image, cancel_at.x, cancel_at.y, kContentDepth);
        AddControl(cancel_button);
    }
}

bool ADialogWnd::IsFramePiece(const OClip* clip) const {
    if (clip == frame_ || clip == caption) return true;
    return std::any_of(doors_.begin(), doors_.end(),
                       [clip](const DoorTrack& track) { return track.door == clip; });
}

bool ADialogWnd::DoorsMoving() const {
    return std::any_of(doors_.begin(), doors_.end(),
                       [](const DoorTrack& track) { return track.door->IsMoving(); });
}

// The covered screen as it stands, so the body's rounded corners show it,
// with the body over it.
void ADialogWnd::PictureCovered(const OEngine* covered) {
    frame_image_->fill_colour = background_colour;
    frame_image_->Fill();
    if (covered && covered->back_buffer)
        OBitmap::Draw(frame_image_, covered->back_buffer, covered->x - x, covered->y - y);
    const OClip* body = app->Background(body_image_);
    if (body && body->CurrentBitmap()) OBitmap::Draw(frame_image_, body->CurrentBitmap(), 0, 0);
}

void ADialogWnd::MoveDoors(bool open) {
    for (const DoorTrack& track : doors_) {
        const art::Placement to = open ? track.open : track.closed;
        ADoor* door = track.door;
        door->stop_x = to.x;
        door->stop_y = to.y;
        door->velocity_x = Toward(static_cast<int>(door->x), to.x, kDoorSpeed);
        door->velocity_y = Toward(static_cast<int>(door->y), to.y, kDoorSpeed);
    }
}

void ADialogWnd::SetContentVisible(bool visible) {
    content_shown_ = visible;
    for (OClip* clip : clips) {
        if (!IsFramePiece(clip)) clip->visible = visible;
    }
}

void ADialogWnd::Activate(OEngine** slot) {
    const OEngine* covered = slot ? *slot : nullptr;
    frame_image_->Create(width, height);
    // When the slot already holds this dialog there is no other screen to picture, so only the
    // fill and the body are drawn.
    PictureCovered(covered != this ? covered : nullptr);
    closing = false;
    pending_result = 0;
    SetContentVisible(false);
    for (const DoorTrack& track : doors_) {
        track.door->x = track.closed.x;
        track.door->y = track.closed.y;
    }
    MoveDoors(true);
    content_sound_pending_ = true;
    OEngine::Activate(slot);
    app->PlaySound(sounds_.opening);
}

void ADialogWnd::Deactivate(int result) {
    // A second close, or one while inactive, is ignored, so the first result stands.
    if (!IsActive() || closing) return;
    pending_result = result;
    closing = true;
    SetContentVisible(false);
    MoveDoors(false);
    app->PlaySound(sounds_.closing);
}

void ADialogWnd::Update(int elapsed_ms) {
    // Stops are acted on at the next update, so the doors' last step is seen.
    if (IsActive() && !DoorsMoving()) DoorsStopped();
    if (!IsActive()) return;
    // Example: a 35 ms update advances the screen by 10 ms only, so a door never jumps by more
    // than one step.
    OEngine::Update(std::min(elapsed_ms, kLongestStepMs));
}

void ADialogWnd::DoorsStopped() {
    if (closing) {
        closing = false;
        OEngine::Deactivate(pending_result);
        // Unless the screen below opened it again at once.
        if (!IsActive()) frame_image_->Release();
        app->PlaySound(sounds_.closed);
        app->StopSound(sounds_.silenced);
        return;
    }
    // Update calls this on every update while the doors are still; this return makes every call
    // after the first opening do nothing.
    if (content_shown_) return;
    SetContentVisible(true);
    if (content_sound_pending_) {
        content_sound_pending_ = false;
        app->PlaySound(sounds_.content_shown);
    }
}

void ADialogWnd::OnKeyDown(int key, uint32_t modifiers) {
    if (key == platform::vk::kReturn || key == platform::vk::kEscape) {
        // While closing, Enter and Esc are swallowed rather than passed to the base screen.
        if (closing) return;
        if (key == platform::vk::kReturn) {
            Confirm();
        } else {
            Cancel();
        }
        return;
    }
    OEngine::OnKeyDown(key, modifiers);
}

OClip* ADialogWnd::OnLButtonUp(int px, int py) {
    // Hidden or not is decided as the click lands: a page button that hides
    // itself on its own click still clicks audibly.
    std::vector<std::pair<const OClip*, double>> depths;
    depths.reserve(controls.size());
    for (const OClip* control : controls)
        depths.emplace_back(control, control->depth);
    // The base call runs the click, which may move the clicked control to depth 10; the saved
    // depths keep the sound tied to the depth it had before.
    OClip* clicked = OEngine::OnLButtonUp(px, py);
    const auto then = std::find_if(depths.begin(), depths.end(),
                                   [clicked](const auto& entry) { return entry.first == clicked; });
    if (clicked && then != depths.end() && then->second < kHiddenDepth) app->PlaySound(kSoundClick);
    return clicked;
}

void ADialogWnd::OnControlClick(OClip* control) {
    // Other controls are left to each dialog; nothing here reacts to them.
    if (closing) return;
    if (control == ok_button) {
        Confirm();
    } else if (control == cancel_button) {
        Cancel();
    }
}
