#include "board/RTriangleMosaicThinker.h"

#include "board/RFigure.h"

void RTriangleMosaicThinker::Begin() {
    // Taken before the scan moves the figure about.
    parity_ = figure->col & 1;
    RMosaicThinker::Begin();
}

int RTriangleMosaicThinker::FirstScanColumn() const {
    return parity_;
}
