/*
 * Holds the grid-independent steps that each grid's rules call: building and laying out the glass,
 * making figures, placing the current figure at the entry point and drawing the preview. For the
 * placement kinds it adds random turns and the test that the figure fits anywhere. Every step
 * works on the owning engine's glass, current figure, thinker and host.
 */
#include "game/RBaseQuadro.h"

#include <cstdlib>

#include "board/FigureFactory.h"
#include "board/GameWide.h"
#include "board/GlassFactory.h"
#include "board/GridGeometry.h"
#include "board/RFigure.h"
#include "board/RGlass.h"
#include "board/RSpriteSets.h"
#include "board/RThinker.h"
#include "game/GameHost.h"
#include "game/RQuadroEngine.h"

void RBaseQuadro::CreateGlass(int grid) {
    RGlass* glass = NewGlass(grid, IsColourKind(g_game_wide.kind));
    // The engine owns the glass from here and deletes it in its destructor.
    engine->glass = glass;
    LayOutGlass(glass, grid);
    const RSpriteSets* sets = engine->screen->SpriteSets();
    // Without sprite sets, as on a headless host, the glass gets no source set.
    glass->source_set = sets != nullptr ? sets->Full(grid) : nullptr;
    glass->Attach(engine->screen->Scene());
    glass->Refresh();
}

RFigure* RBaseQuadro::NewFigure(int grid) const {
    RFigure* figure = CreateFigure(grid, g_game_wide.kind);
    if (figure != nullptr) figure->AttachToGlass(engine->glass);
    return figure;
}

bool RBaseQuadro::PlaceAtEntry(int grid) {
    RFigure* figure = engine->current;
    const GridLayout& layout = LayoutOfGrid(grid);
    figure->CreateSprites(engine->glass->figure_set);
    engine->screen->RequestRedraw();
    figure->SetPosition(layout.entry_x, layout.entry_y);
    figure->Layout();
    // Sprites, redraw and layout are done even when the figure does not fit; the result only tells
    // whether play goes on.
    return figure->Fits();
}

void RBaseQuadro::ShowPreview(RFigure* figure, int grid) {
    figure->SetFlags(FIGURE_PREVIEW);
    const RSpriteSets* sets = engine->screen->SpriteSets();
    figure->CreateSprites(sets != nullptr ? sets->Preview(grid) : nullptr);
    engine->screen->RequestRedraw();
}

void RBaseQuadro::TurnRandomly(RFigure* figure, int turn_choices) {
    // turn_choices must be above 0; with 6, a figure gets 0 to 5 turns.
    const int turns = std::rand() % turn_choices;
    for (int i = 0; i < turns; ++i)
        figure->RotateCcw();
}

bool RBaseQuadro::PlacementExists() {
    RThinker* thinker = engine->thinker;
    thinker->figure = engine->current;
    thinker->glass = engine->glass;
    thinker->Begin();
    // The path leads back to where the figure entered; the first candidate
    // as target keeps it from a stale cell of the last figure.
    thinker->Remember();
    thinker->PreparePath();
    return !thinker->no_placement;
}
