#pragma once

// Making the glass of a grid: the class that fits the kind and the grid's
// fixed layout. The rules objects, the tests and the tools share it.

class RGlass;

// A new glass of the grid: colour-group removal for the colour kinds, line
// removal otherwise. The caller owns it.
RGlass* NewGlass(int grid, bool colour_groups);

// Gives the glass its grid's cell size, board size and origin.
void LayOutGlass(RGlass* glass, int grid);
