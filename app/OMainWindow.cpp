#include "app/OMainWindow.h"

// Until start-up is written the application opens its black window only.

OMainWindow::OMainWindow() = default;
OMainWindow::~OMainWindow() = default;

bool OMainWindow::OnCreate() {
    return true;
}

void OMainWindow::OnExit() {}

void OMainWindow::OnCloseRequest() {
    OWindow::OnCloseRequest();
}

void OMainWindow::OnTick(uint32_t) {}
void OMainWindow::OnPaint() {}
void OMainWindow::OnMouseMove(int, int) {}
void OMainWindow::OnLButtonDown(int, int) {}
void OMainWindow::OnLButtonUp(int, int) {}
void OMainWindow::OnKeyDown(int, uint32_t) {}
void OMainWindow::OnChar(int, uint32_t) {}
void OMainWindow::ApplyWindowMode() {}
