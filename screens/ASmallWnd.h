#pragma once

// The short confirmation dialogs (288 by 161: exit, restart, clear the
// high-score table): one door slides up, sound 107 on opening and 108 on
// closing. Build adds the Yes (OK) and
// No (Cancel) buttons; the question is the caption, set by each dialog.

#include "screens/ADialogWnd.h"

class ASmallWnd : public ADialogWnd {
  public:
    ASmallWnd(OMainWindow* app, int x, int y, int width, int height);

    bool Build() override;

  protected:
    // The question image (a shared background) as the caption, at the top.
    void SetQuestion(int image);
};
