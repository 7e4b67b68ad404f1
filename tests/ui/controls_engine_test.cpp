// The real buttons and edit fields on a screen: clicks, focus by Tab, pasted
// and typed characters, and the text and caret layers in the back buffer.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/OWindow.h"
#include "gfx/OClipButton.h"
#include "gfx/OClipEdit.h"
#include "gfx/TextStyle.h"
#include "platform/FixedTextRasterizer.h"
#include "tests/support/FakePlatformTest.h"
#include "ui/OEngine.h"

namespace {

// The screen's offset inside the window. Mouse tests add it to control positions, while
// back-buffer reads use the controls' own coordinates.
constexpr int kScreenX = 100;
constexpr int kScreenY = 50;
// The fill colour of the edit fields. The pixel checks read it wherever neither text nor caret is
// drawn.
constexpr uint32_t kEditLook = 0x334455;

class TestWindow : public OWindow {
  public:
    bool OnCreate() override { return true; }
};

// Records each click the engine reports, in order, so tests can check both who was clicked and how
// many times.
class ClickEngine : public OEngine {
  public:
    using OEngine::OEngine;
    void OnControlClick(OClip* control) override { clicked.push_back(control); }
    std::vector<OClip*> clicked;
};

// Look i of a control is a frame filled with colour 0x100000 * (i + 1).
void AddLooks(OClip* clip, int width, int height, int count) {
    // Each look is a separate child clip with one frame, and Look reads which child is current.
    // For example, look 2 is filled with 0x300000. SetFrame(0, 0) starts the control on look 0.
    for (int i = 0; i < count; ++i) {
        auto* frame = new OBitmap();
        frame->Create(width, height, 0x100000u * static_cast<uint32_t>(i + 1));
        clip->AddChild()->AddFrame(frame);
    }
    clip->SetFrame(0, 0);
}

int Look(const OClip& clip) {
    return clip.current_child;
}

class ControlsOnScreenTest : public FakePlatformTest {
  protected:
    void SetUp() override {
        // The fixed rasterizer gives predictable glyph pixels. The text style is reset because
        // CurrentTextStyle returns shared state that other tests may have changed.
        fake.SetTextRasterizer(platform::CreateFixedTextRasterizer());
        CurrentTextStyle() = TextStyle();
        window_.SetTickPeriod(10);
        ASSERT_TRUE(window_.Create("Gravonia 2", "OMainWindow", 800, 600, kShowNormal));
        // The buttons are 20×10 and sit at x 10 and 40, y 10. The edit fields are 60×20 and sit at
        // x 10, y 40 and 70, with a 2-pixel margin that insets the text layer.
        screen_ = std::make_unique<ClickEngine>(&window_, kScreenX, kScreenY, 300, 200);
        for (int i = 0; i < 2; ++i) {
            auto* button = new OClipButton();
            AddLooks(button, 20, 10, 3);
            button->x = 10 + 30 * i;
            button->y = 10;
            screen_->AddControl(button);
            buttons_.push_back(button);
        }
        for (int i = 0; i < 2; ++i) {
            auto* edit = new OClipEdit();
            OClip look;
            auto* frame = new OBitmap();
            frame->Create(60, 20, kEditLook);
            look.AddFrame(frame);
            // The field copies its look from a clip built on the spot, so it has one frame of
            // 60×20 in kEditLook.
            edit->Copy(&look, 0);
            edit->x = 10;
            edit->y = 40 + 30 * i;
            edit->margin_x = 2;
            edit->margin_y = 2;
            screen_->AddControl(edit);
            edits_.push_back(edit);
        }
        // Activating with no slot draws the screen once, so the back buffer exists before any test
        // reads it.
        screen_->Activate(nullptr);
    }

    // Screen coordinates of a point inside a control.
    static int X(const OClip* clip) { return kScreenX + static_cast<int>(clip->x) + 5; }
    // The +5 lands inside even the smallest control, a 20×10 button, whose edges the test never
    // touches.
    static int Y(const OClip* clip) { return kScreenY + static_cast<int>(clip->y) + 5; }

    TestWindow window_;
    std::unique_ptr<ClickEngine> screen_;
    std::vector<OClipButton*> buttons_;
    std::vector<OClipEdit*> edits_;
};

// The sequence shows the looks: 2 while hovered, 1 while held over the button, 0 when the pointer
// leaves during the press, 1 again on return, and 2 after release. Exactly one click is reported.
TEST_F(ControlsOnScreenTest, ButtonLooksThroughAClick) {
    OClipButton* button = buttons_[0];
    screen_->OnMouseMove(X(button), Y(button));
    EXPECT_EQ(Look(*button), 2);
    EXPECT_EQ(screen_->OnLButtonDown(X(button), Y(button)), button);
    EXPECT_EQ(Look(*button), 1);
    screen_->OnMouseMove(0, 0);
    EXPECT_EQ(Look(*button), 0);
    screen_->OnMouseMove(X(button), Y(button));
    EXPECT_EQ(Look(*button), 1);
    screen_->OnLButtonUp(X(button), Y(button));
    EXPECT_EQ(Look(*button), 2);
    EXPECT_EQ(screen_->clicked, std::vector<OClip*>{button});
}

TEST_F(ControlsOnScreenTest, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
    // A press on one button and a release on another must disarm both buttons.
    screen_->OnLButtonDown(X(buttons_[0]), Y(buttons_[0]));
    screen_->OnLButtonUp(X(buttons_[1]), Y(buttons_[1]));
    EXPECT_TRUE(screen_->clicked.empty());
    EXPECT_FALSE(buttons_[0]->pressed);
    EXPECT_FALSE(buttons_[1]->pressed);
}

TEST_F(ControlsOnScreenTest, TypingPastingAndTabbingBetweenFields) {
    OClipEdit* first = edits_[0];
    OClipEdit* second = edits_[1];
    // A press and release inside the first field gives it the focus.
    screen_->OnLButtonDown(X(first), Y(first));
    screen_->OnLButtonUp(X(first), Y(first));
    ASSERT_TRUE(first->focused);
    screen_->OnChar('x', 0);
    screen_->OnChar(9, 0);  // a tab character is not text
    fake.SetClipboard("ab");
    // Ctrl+V inserts the clipboard at the caret, after 'x', and the tab character before it added
    // nothing, so the caret ends at 3.
    screen_->OnKeyDown('V', platform::kModCtrl);
    EXPECT_EQ(first->text, "xab");
    EXPECT_EQ(first->caret, 3);

    // The Tab key moves the focus to the next field. The field losing focus hides its caret, and
    // the field gaining it puts the caret bitmap on its top layer.
    screen_->OnKeyDown(platform::vk::kTab, 0);
    EXPECT_FALSE(first->focused);
    EXPECT_FALSE(first->caret_shown);
    EXPECT_TRUE(second->focused);
    EXPECT_EQ(second->layers.back(), &second->caret_bitmap);
    // Typing now reaches only the second field, and the first keeps its text.
    screen_->OnChar('z', 0);
    EXPECT_EQ(second->text, "z");
    EXPECT_EQ(first->text, "xab");
}

TEST_F(ControlsOnScreenTest, TextAndCaretShowOverTheFieldsLook) {
    OClipEdit* edit = edits_[0];
    // A press alone, with no release, is enough to focus the field before typing.
    screen_->OnLButtonDown(X(edit), Y(edit));
    screen_->OnChar('a', 0);
    screen_->OnChar('b', 0);
    // Redraw renders into back_buffer, which is read below in screen-local coordinates.
    screen_->Redraw();
    const OBitmap& buffer = *screen_->back_buffer;
    // Cells are 6 wide; glyph rows 3..14 of a cell land on rows 2..13 of the
    // text layer, which sits 2 pixels into the field.
    const int left = static_cast<int>(edit->x) + 2;
    const int top = static_cast<int>(edit->y) + 2;
    // 'a' covers columns 0–5 and 'b' covers columns 6–11 of the text layer, so left+2 and left+8
    // fall on glyph ink.
    EXPECT_EQ(buffer.GetPixel(left + 2, top + 5), 0x000000u);
    EXPECT_EQ(buffer.GetPixel(left + 8, top + 5), 0x000000u);
    EXPECT_EQ(buffer.GetPixel(left + 5, top + 5), kEditLook);   // between glyphs
    EXPECT_EQ(buffer.GetPixel(left + 30, top + 5), kEditLook);  // past the text
    // The caret: 2 pixels wide after the second character, from row 3 down.
    EXPECT_EQ(buffer.GetPixel(left + 12, top + 3 + 5), 0x000000u);
    // Two characters of 6 pixels end at column 12, so the caret fills columns 12 and 13 and column
    // 14 shows the field again.
    EXPECT_EQ(buffer.GetPixel(left + 13, top + 3 + 5), 0x000000u);
    EXPECT_EQ(buffer.GetPixel(left + 14, top + 3 + 5), kEditLook);
}

}  // namespace
