#pragma once

// The game controller of one game: it owns the glass, the figures, the input
// controller, the automatic player and the rules of the grid, and advances
// the game from the elapsed time the main game screen hands it. This class
// plays the falling kinds; RMosaicEngine the placement kinds.

#include <cstdint>

#include "board/RGameCore.h"

class GameHost;
class OConfig;
class RBaseQuadro;
class RController;

class RQuadroEngine : public RGameCore {
  public:
    RQuadroEngine(GameHost* host, int kind, int grid);
    RQuadroEngine(const RQuadroEngine&) = delete;
    RQuadroEngine& operator=(const RQuadroEngine&) = delete;

    // Slots, in order.
    ~RQuadroEngine() override;
    virtual void NewGame();
    virtual void EndGame();
    virtual void Tick(int elapsed_ms);
    virtual void KeyDown(int key, uint32_t flags);
    virtual void KeyUp(int key, uint32_t flags);
    virtual void PointerMoved(int x, int y);
    virtual void PointerClicked(int x, int y);
    virtual void ShowNextFigure();
    virtual void OnCollapse();
    virtual void OnRemove();
    virtual void OnCheck();
    virtual void OnEnter();
    virtual void OnFall();
    virtual void OnGuidedMove();
    virtual void StartThinker();
    virtual bool Save(OConfig& tree) const;
    virtual bool Load(OConfig& tree);

    void PlaySound(int id) override;

    void SetScore(int value);
    void SetLevel(int value);
    void SetElemCount(int value);
    // Takes over pause, demo and difficulty from the screen and derives the
    // timing values from the game speed.
    void ReloadSettings();
    // Scores n removal units of the present chain and raises the level.
    void AddRemoved(int n);
    void LevelUp();
    bool IsIdle() const { return state == StateIdle; }

    // The top-left corner and size of the next-figure preview box.
    static constexpr int kPreviewLeft = 525;
    static constexpr int kPreviewTop = 110;
    static constexpr int kPreviewWidth = 80;
    static constexpr int kPreviewHeight = 90;

    GameHost* screen = nullptr;
    RController* controller = nullptr;
    RBaseQuadro* rules = nullptr;
    int score = 0;
    int level = 1;
    bool paused = false;
    int elem_count = 0;
    bool demo = false;
    int current_elem_count = 0;
    int prev_elem_count = 0;
    int pictris_level_count = 0;

  protected:
    // Takes the figure off the screen and deletes it.
    static void DropFigure(RFigure*& figure);
    void ReleaseFigures();
    // Fixes the current figure into the glass after it landed or was placed.
    void FixCurrentFigure();
    // Game over: the game ends, and demo play starts the next one at once.
    void GameOver();
    void RunStateHandler();
    // The selection's entry of a per-selection table.
    int SelectionIndexNow() const;

  private:
    // Picture kind: starts the picture game, and handles a cleared picture
    // at the start of a check; true when it took over the check.
    void StartPictureGame();
    bool PictureCleared() const;
    void AdvancePicture();
    void ChoosePictrisColour();
    void BringNextFigureIntoPlay();
    // Brings a loaded state, timer and picture colour back into range.
    void SettleLoadedState();
};
