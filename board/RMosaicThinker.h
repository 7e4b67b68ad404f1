#pragma once

#include "board/RThinker.h"

// The placement kinds' player: tries the figure on every cell where it fits,
// prefers deep placements and removals, and glides the figure to the best.
class RMosaicThinker : public RThinker {
  public:
    void Begin() override;
    bool Next() override;
    void TryPlace() override;
    int Rate() override;
    void Remember() override;
    void PreparePath() override;
    bool Step() override;

    // The candidate cell; after PreparePath, the target pixel position.
    int cell_col = 0;
    int cell_row = 0;
    // The figure's pixel position while it glides.
    int move_x = 0;
    int move_y = 0;
    int removed = 0;

  protected:
    // The columns scanned: every one here; the triangle grid keeps parity.
    virtual int FirstScanColumn() const { return 0; }
    virtual int ScanColumnStep() const { return 1; }

  private:
    // Puts the figure on cell (col, row) and lays it out.
    void PlaceAt(int col, int row);
    // Moves the scan one cell on; false past the last row.
    bool Advance();
    int scan_col_ = 0;
    int scan_row_ = 0;
};
