// The entry point: reads the command line, finds the game's data, installs
// the platform, then creates, shows and runs the application window.

#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/OMainWindow.h"
#include "platform/Paths.h"
#include "platform/SdlAudioDevice.h"
#include "platform/SdlPlatform.h"
#include "platform/SdlTextRasterizer.h"

namespace {

// The application object is one static instance, made before the entry runs.
OMainWindow application;

int Entry(int show_command) {
    application.background_colour = 0;
    application.no_caption = true;
    application.no_frame = true;
    if (!application.Create("Gravonia 2", "OMainWindow", 800, 600, show_command)) return 0;
    application.SetTickPeriod(10);
    application.Show();
    return application.Run();
}

// The game opens its data by relative names, so its data folder becomes the
// working directory. On failure *problem says what the player should know.
bool EnterDataFolder(std::string* problem) {
    const std::string program_folder = platform::ExecutableFolder();
    if (program_folder.empty()) {
        *problem = "Cannot find the game's data: the program's own folder is unknown.";
        return false;
    }
    const std::string data_folder = platform::FindDataFolder(program_folder);
    if (data_folder.empty()) {
        *problem = "Cannot find the game's data (main.dat) in " + program_folder +
                   "/../share/gravonia2 or in " + program_folder + ". Please reinstall the game.";
        return false;
    }
    if (!platform::ChangeDirectory(data_folder)) {
        *problem = "Cannot open the game's data folder " + data_folder + ".";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine command_line = ParseCommandLine(argc, argv);
    if (command_line.action != CommandLine::Action::kPlay) {
        return ReportCommandLine(command_line, stdout, stderr);
    }
    platform::SdlPlatform sdl;
    std::string problem;
    if (!EnterDataFolder(&problem)) {
        // A message box when there is a display to show one on; it also
        // writes the text to standard error.
        if (sdl.Initialize()) {
            sdl.ShowMessageBox("Gravonia 2", problem);
        } else {
            std::fprintf(stderr, "Gravonia 2: %s\n", problem.c_str());
        }
        return 1;
    }
    if (!sdl.Initialize()) return 1;
    sdl.SetWindowScale(command_line.scale);
    platform::Install(&sdl);
    // Text and sound back ends plug in before the window is created; each
    // falls back to a silent stand-in when it cannot start.
    sdl.SetTextRasterizer(platform::CreateSdlTextRasterizer());
    sdl.SetAudioDevice(platform::CreateSdlAudioDevice());
    const int exit_code = Entry(kShowNormal);
    platform::Install(nullptr);
    return exit_code;
}
