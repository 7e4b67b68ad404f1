#include "screens/ARestartWnd.h"

#include <cstdlib>
#include <ctime>

#include "app/OMainWindow.h"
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
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    app->start_request = true;
}
