#pragma once

// Random figures by kind for each grid. The difficulty and, for the picture
// kind, the picture colour are the game-wide values. Every random choice is
// rand() modulo the number of choices, drawn in a fixed order, so a seeded
// game is reproducible. The caller attaches the figure to its glass.

class RFigure;

RFigure* CreateSquareFigure(int kind);
RFigure* CreateHexagonFigure(int kind);
RFigure* CreateTriangleFigure(int kind);
// The factory of the grid.
RFigure* CreateFigure(int grid, int kind);
// One element of the grid's figure class, or of its placement class, with
// no shape or colour yet: what a saved figure is loaded into.
RFigure* CreateSingleElement(int grid, bool placement);

// Colours a figure as its kind wants: one colour for all, one each, or the
// picture colour.
void ApplyKindColors(RFigure* figure, int kind);

// Shape catalogue entries, for the factories and for tests that walk the
// catalogue. `index` is reduced into range.
constexpr int kSquareTetrominoes = 7;
constexpr int kSquarePentominoes = 16;
constexpr int kHexagonTetrominoes = 10;
constexpr int kTriangleTetrominoes = 4;
constexpr int kTrianglePentominoes = 6;

class RSquareFigure;
class RHexagonFigure;
class RTriangleFigure;

// Add the elements of catalogue entry `index` for `count` elements to `root`
// (count 3 on the square grid: index 0 straight, 1 corner).
void BuildSquareEntry(RSquareFigure* root, int count, int index);
void BuildHexagonEntry(RHexagonFigure* root, int count, int index);
void BuildTriangleEntry(RTriangleFigure* root, int count, int index);
