/*
 * Plays the opening scene: the constructor loads five clips, adds them to the scene and places
 * them. The picture and the strips lie over two door halves that start off the window and slide
 * toward its middle. Update counts the time shown and closes the intro once the upper door is
 * still and more than kCloseAfterMs have passed. A key or a click closes it sooner, but only once
 * that door is still. Close deactivates the screen, frees the clips, builds the playlist and
 * activates the game screen.
 */
#include "screens/AIntroWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/OMainWindow.h"
#include "platform/Platform.h"
#include "screens/ADoor.h"
#include "screens/AMyGame.h"
#include "screens/ArtCatalog.h"

namespace {

constexpr double kDoorSpeed = 10;
// The halves meet in the middle overlapping by twice this.
constexpr int kHalfOverlap = 11;
// The strips at -2 cover even the picture at -1.
constexpr double kStripDepth = -2;
// Above the doors: the picture's window frames them sliding behind it.
constexpr double kPictureDepth = -1;
// A door slower than this counts as still.
constexpr double kStillSpeed = 0.1;

// Both axes must be below 0.1 for the door to count as still.
bool Still(const ADoor& door) {
    return std::fabs(door.velocity_x) < kStillSpeed && std::fabs(door.velocity_y) < kStillSpeed;
}

}  // namespace

AIntroWnd::AIntroWnd(OMainWindow* app, int px, int py, int w, int h)
    : OEngine(app, px, py, w, h), app_(app) {
    // PlacePieces dereferences every piece, so it runs only after all five have loaded.
    loaded_ = LoadPieces();
    if (loaded_) PlacePieces();
}

bool AIntroWnd::LoadPieces() {
    // Until all five load, the unique pointers own the clips and free each of them on an early
    // return.
    auto picture = std::make_unique<OClip>();
    auto upper_door = std::make_unique<ADoor>();
    auto lower_door = std::make_unique<ADoor>();
    auto top_strip = std::make_unique<OClip>();
    auto bottom_strip = std::make_unique<OClip>();
    // The file number picks the piece: i1 is the picture, i2 and i3 the upper and lower doors, i4
    // and i5 the top and bottom strips.
    OClip* const pieces[] = {picture.get(), upper_door.get(), lower_door.get(), top_strip.get(),
                             bottom_strip.get()};
    for (int number = 1; number <= 5; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "i%d.clp", number);
        const std::string path = std::string("clp/") + name;
        // The first missing file stops the loading, and the message names only the file, e.g.
        // "i3.clp".
        if (!pieces[number - 1]->Load(path.c_str())) {
            FailStartup(kExitMissingImage, "File %s not found!!!", name);
            return false;
        }
    }
    // The members and the scene take the clips only once every load has succeeded.
    picture_ = picture.release();
    upper_door_ = upper_door.release();
    lower_door_ = lower_door.release();
    top_strip_ = top_strip.release();
    bottom_strip_ = bottom_strip.release();
    for (OClip* piece : pieces)
        AddClip(piece);
    return true;
}

// The intro shows once: its images and start-up's buffers are not needed again.
void AIntroWnd::ReleasePieces() {
    OClip* const pieces[] = {picture_, upper_door_, lower_door_, top_strip_, bottom_strip_};
    for (OClip* piece : pieces)
        RemoveClip(piece, true);
    picture_ = nullptr;
    upper_door_ = nullptr;
    lower_door_ = nullptr;
    top_strip_ = nullptr;
    bottom_strip_ = nullptr;
    platform::Get().ReturnFreeMemory();
}

void AIntroWnd::PlacePieces() {
    const int middle = height / 2;
    picture_->SetColourKey(art::kKeyPanel);
    picture_->depth = kPictureDepth;

    upper_door_->x = 10;
    // With a height of 400 and a door 200 high, the upper door starts at -200 and stops at 11. The
    // lower door starts at 400 and stops at 189. Each travels 211, and they overlap by 22.
    upper_door_->y = -upper_door_->height;
    upper_door_->velocity_y = kDoorSpeed;
    upper_door_->velocity_depth = 1;
    upper_door_->stop_y = middle - upper_door_->height + kHalfOverlap;
    upper_door_->SetColourKey(art::kKeyIntroDoor);
    upper_door_->moving = true;

    lower_door_->x = 10;
    lower_door_->y = height;
    lower_door_->velocity_y = -kDoorSpeed;
    lower_door_->velocity_depth = 1;
    lower_door_->stop_y = middle - kHalfOverlap;
    lower_door_->moving = true;

    top_strip_->depth = kStripDepth;
    bottom_strip_->y = height - bottom_strip_->height;
    bottom_strip_->depth = kStripDepth;
}

bool AIntroWnd::DoorsStopped() const {
    // Only the upper door is checked. Both halves travel the same distance at the same speed when
    // the height is even.
    return upper_door_ && Still(*upper_door_);
}

void AIntroWnd::Activate(OEngine** slot) {
    // Each activation restarts the countdown to the automatic close.
    shown_ms_ = 0;
    OEngine::Activate(slot);
}

void AIntroWnd::Update(int elapsed_ms) {
    shown_ms_ += elapsed_ms;
    if (DoorsStopped() && shown_ms_ > kCloseAfterMs) {
        shown_ms_ = 0;
        Close();
        return;
    }
    // A 50 ms frame moves the doors only as far as 10 ms would, while shown_ms_ still counts the
    // full 50.
    OEngine::Update(std::min(elapsed_ms, kLongestStepMs));
}

OClip* AIntroWnd::OnLButtonDown(int /*x*/, int /*y*/) {
    if (DoorsStopped()) Close();
    return nullptr;
}

void AIntroWnd::OnKeyDown(int /*key*/, uint32_t /*modifiers*/) {
    if (DoorsStopped()) Close();
}

void AIntroWnd::Close() {
    // A click and the timeout can both ask to close; the guard keeps the clips from being released
    // twice.
    if (!IsActive()) return;
    Deactivate(0);
    ReleasePieces();
    if (app_->music) app_->music->BuildPlaylist(app_->music_on);
    // The intro was the first screen: nothing lies under the main screen.
    app_->current_screen = nullptr;
    if (app_->game) app_->game->Activate(&app_->current_screen);
}
