#pragma once

// The running game between runs. The controller saves itself into the
// snapshot tree whenever a new figure comes into play (never in demo play);
// Store copies that game into the options tree before the options are
// written, and Resume brings it back at start-up. The order of the calls
// around the options is written in config/PlayerOptions.h.

class OConfig;
class RQuadroEngine;

inline constexpr char kGameSavedKey[] = "GameSaved";

class SavedGame {
  public:
    // The snapshot tree belongs to the main game screen, the options tree to
    // the player's file; both outlive this object.
    SavedGame(OConfig& snapshot, OConfig& options_tree)
        : snapshot_(snapshot), options_(options_tree) {}

    // With autosave on and a game that is not over (demo play, or a
    // controller that is not idle), the controller goes back to the snapshot
    // and saves that into the options tree. Sets "GameSaved" to whether a
    // game was written. The running game is rewound to its last figure
    // entry: call it at exit or when the game is over.
    bool Store(RQuadroEngine* engine, bool autosave);

    // Whether the start-up may resume a saved game: autosave on, and the
    // options came from the file.
    static bool MayResume(bool autosave, bool options_from_file) {
        return autosave && options_from_file;
    }
    // After the screen has started a new game of the selected kind and grid:
    // with "GameSaved" set, the saved game replaces it and becomes the
    // snapshot. True when a saved game was loaded whole.
    bool Resume(RQuadroEngine& engine);

  private:
    OConfig& snapshot_;
    OConfig& options_;
};
