/*
 * Implements each GameHost call over public fields. The option getters return fields, the display
 * calls keep the last value, sounds and messages are appended in order, and redraw requests are
 * counted. Set the fields before building an engine, because its constructor reads the options
 * through ReloadSettings.
 */
#pragma once

// A game host without a screen: it keeps the options and the displayed
// values in plain fields and records sounds and messages, for tests and
// headless play.

#include <string>
#include <vector>

#include "config/GameData.h"
#include "config/OConfig.h"
#include "game/GameHost.h"

class PlainGameHost : public GameHost {
  public:
    PlainGameHost();

    OEngine* Scene() override { return scene; }
    const RSpriteSets* SpriteSets() const override { return sprite_sets; }
    const GameTables& Tables() const override { return tables; }
    OConfig& GameData() override { return game_data; }
    OConfig& Snapshot() override { return snapshot; }

    bool Paused() const override { return paused; }
    bool Demo() const override { return demo; }
    int Difficulty() const override { return difficulty; }
    int GameSpeed() const override { return game_speed; }

    void ShowScore(int value) override { score = value; }
    void ShowLevel(int value) override { level = value; }
    void ShowCount(int value) override { count = value; }

    void PlaySound(int id) override { sounds.push_back(id); }
    void ShowMessage(const char* text) override { messages.emplace_back(text); }
    void RequestRedraw() override { ++redraw_requests; }

    // Null by default, as a headless run allows for both the scene and the sprite sets.
    OEngine* scene = nullptr;
    const RSpriteSets* sprite_sets = nullptr;
    GameTables tables;
    OConfig game_data;
    OConfig snapshot;
    bool paused = false;
    bool demo = false;
    int difficulty = 0;
    int game_speed = 3;

    // The last values the engine displayed, readable after a run.
    int score = 0;
    int level = 0;
    int count = 0;
    std::vector<int> sounds;
    std::vector<std::string> messages;
    int redraw_requests = 0;
};
