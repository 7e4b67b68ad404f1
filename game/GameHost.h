#pragma once

// What the game controller needs from the main game screen: where clips are
// shown, the displays and options, messages, the saved-game snapshot, sound
// effects, the sprite sets and the game data. The screen implements it;
// tests and headless runs use PlainGameHost.

class OConfig;
class OEngine;
class RSpriteSets;
struct GameTables;

class GameHost {
  public:
    virtual ~GameHost() = default;

    // The screen the glass and figures add their clips to; null headless.
    virtual OEngine* Scene() = 0;
    virtual const RSpriteSets* SpriteSets() const = 0;
    virtual const GameTables& Tables() const = 0;
    // The game data tree, where the picture levels are read from.
    virtual OConfig& GameData() = 0;
    // The tree the running game is saved into at every new figure.
    virtual OConfig& Snapshot() = 0;

    // Options the controller takes over when it reloads its settings.
    virtual bool Paused() const = 0;
    virtual bool Demo() const = 0;
    virtual int Difficulty() const = 0;
    virtual int GameSpeed() const = 0;

    // The score field and the level and count displays.
    virtual void ShowScore(int score) = 0;
    virtual void ShowLevel(int level) = 0;
    virtual void ShowCount(int count) = 0;

    virtual void PlaySound(int id) = 0;
    virtual void ShowMessage(const char* text) = 0;
    virtual void RequestRedraw() = 0;
};
