#include "game/SavedGame.h"

#include "config/OConfig.h"
#include "game/RQuadroEngine.h"

bool SavedGame::Store(RQuadroEngine* engine, bool autosave) {
    bool saved = false;
    const bool over = engine != nullptr && !engine->demo && engine->IsIdle();
    if (engine != nullptr && autosave && !over) {
        // A snapshot that does not load holds no game (demo play since the
        // start): the game the controller holds now is not the player's.
        saved = engine->Load(snapshot_) && engine->Save(options_);
    }
    options_.SetInt(kGameSavedKey, saved ? 1 : 0);
    return saved;
}

bool SavedGame::Resume(RQuadroEngine& engine) {
    if (options_.GetInt(kGameSavedKey, 0) == 0) return false;
    engine.NewGame();
    const bool loaded = engine.Load(options_);
    engine.Save(snapshot_);
    return loaded;
}
