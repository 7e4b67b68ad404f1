#pragma once

// The rules of one grid: the glass it plays on, how figures are made, how a
// figure enters the game and how the next one is previewed. The game
// controller works through these without knowing the grid.

class RFigure;
class RGlass;
class RQuadroEngine;

class RBaseQuadro {
  public:
    explicit RBaseQuadro(RQuadroEngine* owner) : engine(owner) {}
    RBaseQuadro(const RBaseQuadro&) = delete;
    RBaseQuadro& operator=(const RBaseQuadro&) = delete;

    // Slots, in order.
    // A new random figure of the kind being played, attached to the glass;
    // the caller owns it.
    virtual RFigure* MakeFigure() { return nullptr; }
    // Puts the current figure at the entry point; false when play cannot go on.
    virtual bool BringIntoPlay() { return false; }
    // Draws `figure` small as the next one.
    virtual void ShowAsNext(RFigure* /*figure*/) {}
    virtual ~RBaseQuadro() = default;

    RQuadroEngine* engine;

  protected:
    // Makes the glass of `grid` (a colour glass for the colour kinds), lays
    // it out, hands it to the engine and attaches it to the screen.
    void CreateGlass(int grid);
    // A figure of the current kind from the grid's factory, attached.
    RFigure* NewFigure(int grid) const;
    // The entry steps shared by every grid; returns whether the figure fits.
    bool PlaceAtEntry(int grid);
    void ShowPreview(RFigure* figure, int grid);
    // Placement kinds: a random number of counter-clockwise turns.
    static void TurnRandomly(RFigure* figure, int turn_choices);
    // Placement kinds: false when the figure fits nowhere on the board.
    bool PlacementExists();
};
