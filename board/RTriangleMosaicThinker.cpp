#include "board/RTriangleMosaicThinker.h"

#include "board/RFigure.h"

int RTriangleMosaicThinker::FirstScanColumn() const {
    return figure->col & 1;
}
