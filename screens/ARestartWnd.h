#pragma once

// The restart confirmation: yes ends a demonstration and has the main game
// screen start a new game, with a fresh random sequence; no (result 1)
// leaves the game as it is.

#include "screens/ASmallWnd.h"

class ARestartWnd : public ASmallWnd {
  public:
    using ASmallWnd::ASmallWnd;

    bool Build() override;
    void Confirm() override;
};
