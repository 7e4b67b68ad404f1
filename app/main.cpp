// The entry point: installs the platform, then creates, shows and runs the
// application window.

#include "app/OMainWindow.h"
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

}  // namespace

int main() {
    platform::SdlPlatform sdl;
    if (!sdl.Initialize()) return 1;
    platform::Install(&sdl);
    // Text and sound back ends plug in before the window is created; each
    // falls back to a silent stand-in when it cannot start.
    sdl.SetTextRasterizer(platform::CreateSdlTextRasterizer());
    sdl.SetAudioDevice(platform::CreateSdlAudioDevice());
    const int exit_code = Entry(kShowNormal);
    platform::Install(nullptr);
    return exit_code;
}
