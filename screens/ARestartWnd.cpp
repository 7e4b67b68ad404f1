/*
 * Asks whether to restart; yes ends any running demonstration, closes the dialog with result 0,
 * reseeds rand from calendar seconds and sets the start request.
 */
#include "screens/ARestartWnd.h"

#include <cstdlib>

#include "app/OMainWindow.h"
#include "platform/Platform.h"
#include "screens/AMyGame.h"

bool ARestartWnd::Build() {
    if (!ASmallWnd::Build()) return false;
    SetQuestion(art::kBgQuestionRestart);
    return true;
}

void ARestartWnd::Confirm() {
    AGameWnd* game = app->game;
    if (game->demo) {
        game->EndDemo();
        game->demo = false;
    }
    Deactivate(0);
    std::srand(platform::Get().CalendarSeconds());
    app->start_request = true;
}
