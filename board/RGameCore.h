#pragma once

// The part of the game controller that the input controllers drive: its
// state and timer, the glass, the figures and the thinker, and the sound
// effects. The game controller derives from it.

class RFigure;
class RGlass;
class RThinker;

// States of the game controller.
enum GameState : int {
    StateIdle = 0,
    StateCheck = 1,
    StateFall = 2,
    StateDrop = 3,
    StateRemove = 4,
    StateCollapse = 5,
    StateEnter = 6,
    StateGuided = 7,
};

// Game sound effects by number.
enum GameSound : int {
    kSoundLanded = 0,
    kSoundFigureReady = 1,
    kSoundRemoval = 2,
    kSoundRefused = 3,
    kSoundAccepted = 4,
    kSoundLevelUp = 5,
};

class RGameCore {
  public:
    virtual ~RGameCore() = default;
    virtual void PlaySound(int id) = 0;

    RGlass* glass = nullptr;
    RFigure* current = nullptr;
    RFigure* next = nullptr;
    RFigure* marker = nullptr;
    RThinker* thinker = nullptr;
    int state = StateIdle;
    int timer = 0;
};
