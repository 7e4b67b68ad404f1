/*
 * Binds the base rules to the triangle grid: the constructor makes a triangle glass, and making,
 * entering and previewing figures all pass kTriangle.
 */
#include "game/RTriangleQuadro.h"

#include "config/Selection.h"

RTriangleQuadro::RTriangleQuadro(RQuadroEngine* owner) : RBaseQuadro(owner) {
    CreateGlass(kTriangle);
}

RFigure* RTriangleQuadro::MakeFigure() {
    return NewFigure(kTriangle);
}

bool RTriangleQuadro::BringIntoPlay() {
    return PlaceAtEntry(kTriangle);
}

void RTriangleQuadro::ShowAsNext(RFigure* figure) {
    ShowPreview(figure, kTriangle);
}
