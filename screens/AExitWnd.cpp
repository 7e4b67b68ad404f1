/*
 * Sets the small dialog's question image to the exit question and maps its answers to saving then
 * closing, or to dismissing.
 */
#include "screens/AExitWnd.h"

#include "app/OMainWindow.h"
#include "screens/AMyGame.h"

bool AExitWnd::Build() {
    if (!ASmallWnd::Build()) return false;
    SetQuestion(art::kBgQuestionExit);
    return true;
}

void AExitWnd::Confirm() {
    app->game->SaveState();
    app->RequestClose();
}

void AExitWnd::Cancel() {
    Deactivate(0);
}
