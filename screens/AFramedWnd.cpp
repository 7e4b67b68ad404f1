#include "screens/AFramedWnd.h"

#include "app/OMainWindow.h"

namespace {

// Under the caption, which names the dialog on its closed doors.
constexpr double kDoorDepth = 1;

constexpr ADialogWnd::Sounds kTallSounds = {kSoundTallDialogOpens, kSoundDialogContentShown,
                                            kSoundDialogCloses, kSoundTallDialogClosed};

}  // namespace

AFramedWnd::AFramedWnd(OMainWindow* application, int px, int py, int w, int h)
    : ADialogWnd(application, px, py, w, h, art::kBgTallDialog, kTallSounds) {}

bool AFramedWnd::BuildFrame() {
    if (!ADialogWnd::Build()) return false;
    // Two halves meeting in the middle, opening to either side.
    const int half = width / 2;
    AddDoor(art::kBgTallDoorLeft, {0, 0}, {-half, 0}, kDoorDepth);
    AddDoor(art::kBgTallDoorRight, {half, 0}, {width, 0}, kDoorDepth);
    return true;
}

bool AFramedWnd::Build() {
    if (!BuildFrame()) return false;
    AddButtons(art::kButOk, art::kTallOkPos, art::kButCancel, art::kTallCancelPos);
    return true;
}
