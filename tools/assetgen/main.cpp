// Generates every data file the game opens into the folder given as the
// first argument: pictures (clp/), sounds (wav/), tunes (music/), the game data
// file and the window icon. With --mockup FILE.png it instead writes a review
// picture: the main game screen, the intro or the dialogs composed from the
// generated pieces at their places, or every small piece side by side. With
// --icons it writes the desktop's icons in the hicolor theme's layout.

#include <cstdio>
#include <cstring>
#include <string>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/AssetOutput.h"
#include "tools/assetgen/GameDataFile.h"
#include "tools/assetgen/Music.h"
#include "tools/assetgen/Sounds.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: assetgen GAME_FOLDER\n"
                 "       assetgen --mockup OUT.png [VIEW]\n"
                 "       assetgen --icons ICON_FOLDER NAME\n"
                 "VIEW: 0, 1, 2 the game screen on that grid (default 0), 5 paused,\n"
                 "      -1 every small piece, 3 the intro, 4 the dialogs\n");
    return 2;
}

int WriteMockup(const std::string& path, int grid) {
    // 0..2 the main screen on that grid, -1 the small pieces, 3 the intro,
    // 4 the dialogs, 5 the main screen paused.
    const auto picture = grid < 0    ? ComposeOverview()
                         : grid == 3 ? ComposeIntroMockup()
                         : grid == 4 ? ComposeDialogMockup()
                         : grid == 5 ? ComposeMockup(0, true)
                                     : ComposeMockup(grid, false);
    if (!platform::WritePng(path, picture->ToRgba())) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

// The exit status of a run, with the first failure told on standard error.
int Finish(const AssetOutput& out) {
    if (out.Ok()) return 0;
    std::fprintf(stderr, "assetgen: %s\n", out.Error().c_str());
    return 1;
}

int WriteIcons(const char* folder, const char* name) {
    AssetOutput out(folder);
    if (out.MakeFolder("")) WriteDesktopIcons(out, name);
    return Finish(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--mockup") == 0) {
        return WriteMockup(argv[2], argc >= 4 ? std::atoi(argv[3]) : 0);
    }
    if (argc == 4 && std::strcmp(argv[1], "--icons") == 0) return WriteIcons(argv[2], argv[3]);
    if (argc != 2) return Usage();

    AssetOutput out(argv[1]);
    using Writer = bool (*)(AssetOutput&);
    const Writer writers[] = {WriteCellSets, WriteBackgrounds, WriteButtons, WriteGameButtons,
                              WriteDigits,   WriteIntro,       WriteIcon,    WriteSounds,
                              WriteMusic,    WriteGameData};
    if (out.MakeFolder("") && out.MakeFolder("clp")) {
        for (const Writer writer : writers) {
            if (!writer(out)) break;
        }
    }
    return Finish(out);
}
