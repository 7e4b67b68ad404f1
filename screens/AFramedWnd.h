#pragma once

// The tall dialogs (288 by 560: options, high scores, game over, help): two
// doors slide apart sideways, sounds 101 on opening, 102 when the content
// shows, 108 on closing and 109 once closed. Build adds the OK and Cancel
// buttons at the foot; dialogs add their content after calling it.

#include "screens/ADialogWnd.h"

class AFramedWnd : public ADialogWnd {
  public:
    AFramedWnd(OMainWindow* app, int x, int y, int width, int height);

    bool Build() override;

  protected:
    // The body and the doors without the standard buttons (for the help,
    // whose only button is its close button).
    bool BuildFrame();
};
