#include "screens/AFramedWnd.h"

#include "app/OMainWindow.h"

namespace {

constexpr ADialogWnd::Sounds kTallSounds = {kSoundTallDialogOpens, kSoundDialogContentShown,
                                            kSoundDialogCloses, kSoundTallDialogClosed};

}  // namespace

AFramedWnd::AFramedWnd(OMainWindow* application, int px, int py, int w, int h)
    : ADialogWnd(application, px, py, w, h, art::kBgTallDialog, kTallSounds) {}

bool AFramedWnd::BuildFrame() {
    if (!ADialogWnd::Build()) return false;
    // Two halves meeting in the middle, opening to either side.
    const int half = width / 2;
    AddDoor(art::kBgTallDoorLeft, {0, 0}, {-half, 0});
    AddDoor(art::kBgTallDoorRight, {half, 0}, {width, 0});
    return true;
}

bool AFramedWnd::Build() {
    if (!BuildFrame()) return false;
    AddButtons(art::kButOk, art::kTallOkPos, art::kButCancel, art::kTallCancelPos);
    return true;
}
