#pragma once

// The main game screen's own pieces, all cut from one drawing of the whole
// screen so that neighbouring pieces meet without seams.

#include <memory>

#include "tools/assetgen/Canvas.h"

// The complete screen body (frame, panels, wells and labels) in screen
// coordinates, 643 x 600, with the middle column not yet cut out.
std::unique_ptr<Canvas> DrawScreenBody();
// A rectangle of the body as a piece of its own.
std::unique_ptr<Canvas> CropBody(int x, int y, int width, int height);

std::unique_ptr<Canvas> DrawScreenFrame();                    // bg0
std::unique_ptr<Canvas> DrawMiddleBackdrop();                 // bg1
std::unique_ptr<Canvas> DrawRightPanel();                     // bg2
std::unique_ptr<Canvas> DrawDoorPlate();                      // bg5
std::unique_ptr<Canvas> DrawLeftPanelPiece();                 // bg6
std::unique_ptr<Canvas> DrawMiddleFoot();                     // bg8
std::unique_ptr<Canvas> DrawDifficultyLabel(int difficulty);  // bg15
std::unique_ptr<Canvas> DrawPausedTitle();                    // bg32
std::unique_ptr<Canvas> DrawPausedHint();                     // bg33
std::unique_ptr<Canvas> DrawDemoTitle();                      // clp/demo.clp

// The name plate logo, shared by the door, the intro and the icon.
void DrawLogoText(cairo_t* cr, double cx, double baseline, double size);
