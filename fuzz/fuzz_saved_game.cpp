// Reads arbitrary text as a saved game: a glass and a figure of every grid
// are loaded from it, the figure is laid out, tested against the glass and
// moved, and both are saved again. The saved game lives in a user-writable
// file, so nothing in it may crash the loader or the figure code.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "board/FigureFactory.h"
#include "board/GlassFactory.h"
#include "board/GridGeometry.h"
#include "board/RFigure.h"
#include "board/RGlass.h"
#include "config/OConfig.h"

namespace {

std::unique_ptr<RGlass> MakeGlass(int grid) {
    std::unique_ptr<RGlass> glass(NewGlass(grid, false));
    LayOutGlass(glass.get(), grid);
    glass->Attach(nullptr);
    return glass;
}

std::unique_ptr<RFigure> MakeFigure(int grid, bool mosaic) {
    return std::unique_ptr<RFigure>(CreateSingleElement(grid, mosaic));
}

// What the game does with a figure once it is loaded.
void Play(RFigure& figure) {
    figure.Layout();
    figure.Fits();
    if (figure.CanMoveDown()) figure.MoveDown();
    if (figure.CanMoveLeft()) figure.MoveLeft();
    if (figure.CanMoveRight()) figure.MoveRight();
    if (figure.CanMoveUp()) figure.MoveUp();
    figure.Layout();
    figure.TryRotateCcw();
    figure.Layout();
    figure.TryRotateCw();
    figure.Layout();
    figure.Stamp();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OConfig tree;
    tree.Parse(std::string(reinterpret_cast<const char*>(data), size));
    for (int grid = kSquare; grid <= kTriangle; ++grid) {
        for (const bool mosaic : {false, true}) {
            std::unique_ptr<RGlass> glass = MakeGlass(grid);
            glass->Load(tree, "game.glass");
            std::unique_ptr<RFigure> figure = MakeFigure(grid, mosaic);
            figure->AttachToGlass(glass.get());
            if (!figure->Load(tree, "game.current_figure")) __builtin_trap();
            Play(*figure);

            OConfig saved;
            figure->Save(saved, "game.current_figure");
            glass->Save(saved, "game.glass");
            // What was saved loads back into the same figure.
            std::unique_ptr<RFigure> reloaded = MakeFigure(grid, mosaic);
            reloaded->AttachToGlass(glass.get());
            reloaded->Load(saved, "game.current_figure");
            if (reloaded->CountNodes() != figure->CountNodes()) __builtin_trap();
        }
    }
    return 0;
}
