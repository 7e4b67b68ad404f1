#pragma once

// The real application on the fake platform, made and started the way the
// entry function does it and run on virtual time: RunFor moves it through the
// real window loop, tick by tick, and input arrives as the window would
// report it. The working directory must be the game folder. Used by the
// application tests and by the screen pictures program.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/OMainWindow.h"
#include "platform/FakeAudioDevice.h"
#include "platform/FakePlatform.h"
#include "platform/SdlTextRasterizer.h"
#include "ui/OEngine.h"

class AppSession {
  public:
    // Installs the fake platform with the real font engine and a recording
    // sound device.
    AppSession() {
        platform::Install(&fake);
        fake.SetTextRasterizer(platform::CreateSdlTextRasterizer());
        auto device = std::make_unique<platform::FakeAudioDevice>();
        audio = device.get();
        fake.SetAudioDevice(std::move(device));
    }

    ~AppSession() {
        Close();
        platform::Install(nullptr);
    }

    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    // Makes, shows and starts the application; false when start-up failed
    // (fake.EndedWith() then tells the code).
    bool Start() {
        app = std::make_unique<OMainWindow>();
        app->background_colour = 0;
        app->no_caption = true;
        app->no_frame = true;
        if (!app->Create("Gravonia 2", "OMainWindow", 800, 600, kShowNormal)) {
            ended = true;
            return false;
        }
        app->SetTickPeriod(10);
        app->Show();
        app->last_tick_ms = fake.Milliseconds();
        return true;
    }

    // Shuts a running application down as the end of the program does.
    void Close() {
        if (app && !ended) app->OnExit();
        app.reset();
    }

    // One pass of the real loop; at the quit message the shutdown runs, as
    // after Run.
    void Pump() {
        if (ended) return;
        if (!app->Pump(&exit_code)) {
            ended = true;
            app->OnExit();
        }
    }

    void RunFor(uint32_t ms) {
        const uint32_t until = fake.Milliseconds() + ms;
        while (!ended && fake.Milliseconds() < until)
            Pump();
    }

    // Runs until `done` holds; false when it did not within `limit_ms`.
    bool RunUntil(const std::function<bool()>& done, uint32_t limit_ms) {
        const uint32_t until = fake.Milliseconds() + limit_ms;
        while (!ended && !done()) {
            if (fake.Milliseconds() >= until) return false;
            Pump();
        }
        return done();
    }

    // Queues the event now and handles it, and whatever it queues, at once.
    void Send(const platform::Event& event) {
        fake.Script(fake.Milliseconds(), event);
        while (!ended && !fake.ScriptDone())
            Pump();
    }

    void PressKey(int key) {
        Send(platform::KeyDown(key));
        Send(platform::KeyUp(key));
    }

    void Type(const std::string& text) {
        for (const char ch : text)
            Send(platform::CharTyped(static_cast<unsigned char>(ch)));
    }

    void MoveMouse(int x, int y) {
        fake.SetCursor(x, y);
        Send(platform::MouseMove(x, y));
    }

    void Click(int x, int y) {
        MoveMouse(x, y);
        Send(platform::MouseEvent(platform::EventType::kLButtonDown, x, y));
        Send(platform::MouseEvent(platform::EventType::kLButtonUp, x, y));
    }

    // Clicks the middle of a clip of `screen` (window coordinates).
    void ClickOn(const OEngine* screen, const OClip* clip) {
        Click(screen->x + static_cast<int>(clip->x) + clip->width / 2,
              screen->y + static_cast<int>(clip->y) + clip->height / 2);
    }

    platform::FakePlatform fake;
    platform::FakeAudioDevice* audio = nullptr;
    std::unique_ptr<OMainWindow> app;
    bool ended = false;
    int exit_code = -1;
};
