#pragma once

// The application: the program's one window. Until the screens exist it only
// opens on its black background and runs the loop.

#include "app/OWindow.h"

class OMainWindow : public OWindow {
  public:
    bool OnCreate() override { return true; }
};
