#pragma once

#include "board/RMosaicThinker.h"

// On the triangle grid the scan keeps the parity of the figure's column, so
// its triangles keep pointing the same way.
class RTriangleMosaicThinker : public RMosaicThinker {
  public:
    void Begin() override;

  protected:
    int FirstScanColumn() const override;
    int ScanColumnStep() const override { return 2; }

  private:
    int parity_ = 0;
};
