#pragma once

// The exit confirmation: yes saves the game and ends the program; no goes
// back to the game.

#include "screens/ASmallWnd.h"

class AExitWnd : public ASmallWnd {
  public:
    using ASmallWnd::ASmallWnd;

    bool Build() override;
    void Confirm() override;
    // Closes with 0: the game screen does not react to this dialog.
    void Cancel() override;
};
