#pragma once

// The real application on the fake platform, started as the entry function
// starts it and run on virtual time, with input sent as the window would
// report it and the window's picture saved as the player sees it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/OMainWindow.h"
#include "platform/FakePlatform.h"

class OClip;
class OEngine;

class AppSession {
  public:
    // Installs the fake platform with the real font engine and a silent
    // sound device; the working directory must be the game folder.
    AppSession();
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    // Makes, shows and starts the application; false when start-up failed.
    bool Start();
    bool Ended() const { return ended_; }

    void RunFor(uint32_t ms);
    // Runs until `done` holds; false when it did not within `limit_ms`.
    bool RunUntil(const std::function<bool()>& done, uint32_t limit_ms);

    void PressKey(int key);
    void Type(const std::string& text);
    void MoveMouse(int x, int y);
    void Click(int x, int y);
    // Clicks the middle of a clip of `screen`.
    void ClickOn(const OEngine* screen, const OClip* clip);

    // The window's client area as PNG; outside the window's shape the
    // picture is transparent.
    bool SavePicture(const std::string& path, std::string* error) const;

    OMainWindow& App() const { return *app_; }
    platform::FakePlatform& Fake() { return fake_; }

  private:
    // One pass of the real loop; at the quit message the shutdown runs.
    void Pump();
    // Queues the event now and handles it, and whatever it queues, at once.
    void Send(const platform::Event& event);

    platform::FakePlatform fake_;
    std::unique_ptr<OMainWindow> app_;
    bool ended_ = false;
    int exit_code_ = -1;
};
