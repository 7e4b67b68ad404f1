#pragma once

// Values shared by the whole program while a game runs: what is being played,
// how fast it falls and the timing the game speed option derives. The game
// controller writes them; figures, the glass and the thinkers read them.

// The game speed option runs from 0 (slowest) to 5.
constexpr int kSlowestSpeed = 0;
constexpr int kFastestSpeed = 5;

struct GameWide {
    // Indices of the selection: difficulty 0..2, kind 0..5, grid 0..2.
    int difficulty = 0;
    int kind = 0;
    int grid = 0;

    // Milliseconds between two falling steps of the current figure.
    int figure_fall_time = 1000;
    // Colour 1..6 of every block of the player's figures in the picture kind.
    int PictrisColour = 1;

    // Derived from the game speed option whenever the settings are reloaded.
    int MinFallTime = 30;
    int GuideStepTime = 100;
    int RemoveDelay = 500;
    int CollapseStepTime = 80;
    int MosaicStepTime = 10;
    // Glide steps in pixels of the placement thinker, per axis.
    int mosaic_step_x = 10;
    int mosaic_step_y = 10;

    // Back to the values before any game (tests start from here).
    void Reset() { *this = GameWide{}; }
};

inline GameWide g_game_wide;
