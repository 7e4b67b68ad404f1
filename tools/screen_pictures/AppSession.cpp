#include "tools/screen_pictures/AppSession.h"

#include <vector>

#include "platform/FakeAudioDevice.h"
#include "platform/PngFile.h"
#include "platform/PolygonMask.h"
#include "platform/SdlTextRasterizer.h"
#include "ui/OEngine.h"

AppSession::AppSession() {
    platform::Install(&fake_);
    fake_.SetTextRasterizer(platform::CreateSdlTextRasterizer());
    fake_.SetAudioDevice(std::make_unique<platform::FakeAudioDevice>());
}

AppSession::~AppSession() {
    if (app_ && !ended_) app_->OnExit();
    app_.reset();
    platform::Install(nullptr);
}

bool AppSession::Start() {
    app_ = std::make_unique<OMainWindow>();
    app_->background_colour = 0;
    app_->no_caption = true;
    app_->no_frame = true;
    if (!app_->Create("Gravonia 2", "OMainWindow", 800, 600, kShowNormal)) {
        ended_ = true;
        return false;
    }
    app_->SetTickPeriod(10);
    app_->Show();
    app_->last_tick_ms = fake_.Milliseconds();
    return true;
}

void AppSession::Pump() {
    if (ended_) return;
    if (!app_->Pump(&exit_code_)) {
        ended_ = true;
        app_->OnExit();
    }
}

void AppSession::RunFor(uint32_t ms) {
    const uint32_t until = fake_.Milliseconds() + ms;
    while (!ended_ && fake_.Milliseconds() < until)
        Pump();
}

bool AppSession::RunUntil(const std::function<bool()>& done, uint32_t limit_ms) {
    const uint32_t until = fake_.Milliseconds() + limit_ms;
    while (!ended_ && !done()) {
        if (fake_.Milliseconds() >= until) return false;
        Pump();
    }
    return !ended_ && done();
}

void AppSession::Send(const platform::Event& event) {
    fake_.Script(fake_.Milliseconds(), event);
    while (!ended_ && !fake_.ScriptDone())
        Pump();
}

void AppSession::PressKey(int key) {
    Send(platform::KeyDown(key));
    Send(platform::KeyUp(key));
}

void AppSession::Type(const std::string& text) {
    for (const char ch : text)
        Send(platform::CharTyped(static_cast<unsigned char>(ch)));
}

void AppSession::MoveMouse(int x, int y) {
    fake_.SetCursor(x, y);
    Send(platform::MouseMove(x, y));
}

void AppSession::Click(int x, int y) {
    MoveMouse(x, y);
    Send(platform::MouseEvent(platform::EventType::kLButtonDown, x, y));
    Send(platform::MouseEvent(platform::EventType::kLButtonUp, x, y));
}

void AppSession::ClickOn(const OEngine* screen, const OClip* clip) {
    Click(screen->x + static_cast<int>(clip->x) + clip->width / 2,
          screen->y + static_cast<int>(clip->y) + clip->height / 2);
}

bool AppSession::SavePicture(const std::string& path, std::string* error) const {
    int width = 0;
    int height = 0;
    fake_.GetClientSize(&width, &height);
    const std::vector<uint8_t> inside = platform::PolygonMask(fake_.Shape(), width, height);
    platform::RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.reserve(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t rgb = fake_.Pixel(x, y);
            image.pixels.push_back(static_cast<uint8_t>(rgb >> 16));
            image.pixels.push_back(static_cast<uint8_t>(rgb >> 8));
            image.pixels.push_back(static_cast<uint8_t>(rgb));
            image.pixels.push_back(inside[static_cast<size_t>(y) * width + x] ? 255 : 0);
        }
    }
    return platform::WritePng(path, image, error);
}
