/*
 * Binds the base rules to the square grid: the constructor makes a square glass, and making,
 * entering and previewing figures all pass kSquare.
 */
#include "game/RSquareQuadro.h"

#include "config/Selection.h"

RSquareQuadro::RSquareQuadro(RQuadroEngine* owner) : RBaseQuadro(owner) {
    CreateGlass(kSquare);
}

RFigure* RSquareQuadro::MakeFigure() {
    return NewFigure(kSquare);
}

bool RSquareQuadro::BringIntoPlay() {
    return PlaceAtEntry(kSquare);
}

void RSquareQuadro::ShowAsNext(RFigure* figure) {
    ShowPreview(figure, kSquare);
}
