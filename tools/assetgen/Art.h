#pragma once

// The picture writers. Each draws its files from the art catalogue and hands
// them to the output; the drawing functions are shared with the screen
// mock-up.

#include <memory>
#include <string>

#include "tools/assetgen/AssetOutput.h"
#include "tools/assetgen/Canvas.h"

bool WriteCellSets(AssetOutput& out);
bool WriteBackgrounds(AssetOutput& out);
bool WriteButtons(AssetOutput& out);
bool WriteGameButtons(AssetOutput& out);
bool WriteDigits(AssetOutput& out);
bool WriteIntro(AssetOutput& out);
bool WriteIcon(AssetOutput& out);
// The desktop icons in the hicolor theme's layout: "<side>x<side>/apps/<name>.png"
// for every usual side and "scalable/apps/<name>.svg".
bool WriteDesktopIcons(AssetOutput& out, const std::string& name);

// Pieces the mock-up places.
std::unique_ptr<Canvas> DrawBackground(int number, int frame = 0);
std::unique_ptr<Canvas> DrawButton(int number, int look, int frame = 0);
std::unique_ptr<Canvas> DrawGameButton(int number, int look, bool chosen);
std::unique_ptr<Canvas> DrawDigit(int digit, int frame);
// grid 0..2, child 0..8 (triangle: 0..17), half-size when `small`.
std::unique_ptr<Canvas> DrawCell(int grid, int child, int frame, bool small);
// The same cell drawn as shapes onto `cr` at its current transform, so that
// it stays sharp at any scale.
void DrawCellShape(cairo_t* cr, int grid, int child, int frame, bool small);

// The main game screen composed from the pieces at their places, with a game
// in progress on the given grid, paused or not.
std::unique_ptr<Canvas> ComposeMockup(int grid, bool paused);
// The intro window with its doors closed.
std::unique_ptr<Canvas> ComposeIntroMockup();
// The dialogs with their controls at the catalogue's places.
std::unique_ptr<Canvas> ComposeDialogMockup();
// Every button look, label and small piece side by side, for review.
std::unique_ptr<Canvas> ComposeOverview();
