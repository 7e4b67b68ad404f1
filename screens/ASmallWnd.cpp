#include "screens/ASmallWnd.h"

#include "app/OMainWindow.h"

namespace {

// Over the question, which the opening door uncovers.
constexpr double kDoorDepth = -1;

constexpr ADialogWnd::Sounds kSmallSounds = {kSoundSmallDialogOpens, -1, kSoundDialogCloses, -1};

}  // namespace

ASmallWnd::ASmallWnd(OMainWindow* application, int px, int py, int w, int h)
    : ADialogWnd(application, px, py, w, h, art::kBgSmallDialog, kSmallSounds) {}

bool ASmallWnd::Build() {
    if (!ADialogWnd::Build()) return false;
    // One door over the whole dialog, opening upwards.
    AddDoor(art::kBgSmallDoor, {0, 0}, {0, -height}, kDoorDepth);
    AddButtons(art::kButYes, art::kSmallOkPos, art::kButNo, art::kSmallCancelPos);
    return true;
}

void ASmallWnd::SetQuestion(int image) {
    SetCaption(app->NewBackground(image, 0, 0, 0));
}
