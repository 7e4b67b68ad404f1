// Buttons, check boxes and edit fields built from clips in memory: each look
// is a child clip with one frame of its own colour, so the look on view can
// be read back from the layer the screen would draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gfx/OClipButton.h"
#include "gfx/OClipCheckBox.h"
#include "gfx/OClipControl.h"
#include "gfx/OClipEdit.h"
#include "gfx/TextStyle.h"
#include "platform/FixedTextRasterizer.h"
#include "tests/support/FakePlatformTest.h"

namespace {

// Every test places its looks at this rectangle, so the inside and outside points below are fixed.
constexpr int kLeft = 100;
constexpr int kTop = 50;
constexpr int kWidth = 20;
constexpr int kHeight = 10;

// Gives the clip `count` looks of kWidth by kHeight at (kLeft, kTop); look i
// is filled with colour i + 1.
void AddLooks(OClip* clip, int count) {
    for (int i = 0; i < count; ++i) {
        auto* frame = new OBitmap();
        // Each look is filled with its own colour, so Look() can tell which child is on view.
        frame->Create(kWidth, kHeight, static_cast<uint32_t>(i + 1));
        clip->AddChild()->AddFrame(frame);
    }
    // Shows child 0's frame; the controls then switch children to change looks.
    clip->SetFrame(0, 0);
    clip->x = kLeft;
    clip->y = kTop;
}

// The look on view: the colour of the drawn frame, less one.
int Look(const OClip& clip) {
    const OBitmap* frame = clip.CurrentBitmap();
    // A missing bitmap gives -1; otherwise colour i + 1 maps back to look i.
    return frame == nullptr ? -1 : static_cast<int>(frame->GetPixel(0, 0)) - 1;
}

constexpr int kInsideX = kLeft + 5;
constexpr int kInsideY = kTop + 5;
// Fifty pixels left of the control, on the same row as the inside point.
constexpr int kOutsideX = kLeft - 50;

TEST(ClipControlTest, InsideIncludesTheRightAndBottomEdges) {
    OClipControl control;
    AddLooks(&control, 1);
    const struct {
        int x;
        int y;
        bool inside;
    } cases[] = {
        {kLeft, kTop, true},
        {kLeft + kWidth, kTop + kHeight, true},
        {kLeft - 1, kTop, false},
        {kLeft, kTop - 1, false},
        {kLeft + kWidth + 1, kTop, false},
        {kLeft, kTop + kHeight + 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(control.IsInside(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(ClipControlTest, PreciseHitMissesKeyPixelsAndTheEdges) {
    OClipControl control;
    AddLooks(&control, 1);
    OBitmap* frame = control.CurrentBitmap();
    // With x_offset 2 the frame starts at kLeft + 2, so frame pixel (3, 4) lies at screen (kLeft +
    // 5, kTop + 4).
    frame->x_offset = 2;
    frame->SetPixel(3, 4, 0xFF00FF);
    frame->colour_key = 0xFF00FF;
    control.precise_hit = true;
    const struct {
        int x;
        int y;
        bool inside;
    } cases[] = {
        {kLeft + 5, kTop + 4, false},  // the key pixel, after the offset
        {kLeft + 6, kTop + 4, true},
        {kLeft + 1, kTop + 4, false},             // left of the offset frame
        {kLeft + kWidth, kTop + kHeight, false},  // inside the clip, past the frame
        {kLeft + 2, kTop, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(control.IsInside(c.x, c.y), c.inside) << c.x << "," << c.y;
    control.precise_hit = false;
    // Without precise_hit only the clip rectangle matters, so the key pixel counts as a hit.
    EXPECT_TRUE(control.IsInside(kLeft + 5, kTop + 4));
}

TEST(ClipControlTest, BaseSlotsDoNothing) {
    OClipControl control;
    AddLooks(&control, 3);
    EXPECT_FALSE(control.OnMouseMove(kInsideX, kInsideY, false));
    EXPECT_FALSE(control.OnButtonDown(kInsideX, kInsideY));
    EXPECT_FALSE(control.OnButtonUp(kInsideX, kInsideY));
    // The base control handles nothing: moves and button presses return false, keys return 0, and
    // neither focus nor characters change a flag or the look.
    EXPECT_EQ(control.OnKeyDown(13, 0), 0);
    control.OnCharacter('a', 0);
    control.SetFocus(true);
    EXPECT_FALSE(control.pressed || control.focused || control.reserved || control.precise_hit);
    EXPECT_EQ(Look(control), 0);
}

// --- Button -----------------------------------------------------------------------

TEST(ClipButtonTest, LooksFollowThePointerThroughAClick) {
    // In these tests the three looks are normal (0), pressed (1) and hovered (2).
    OClipButton button;
    AddLooks(&button, 3);
    EXPECT_TRUE(button.OnMouseMove(kInsideX, kInsideY, false));
    EXPECT_EQ(Look(button), 2);
    EXPECT_TRUE(button.OnButtonDown(kInsideX, kInsideY));
    EXPECT_EQ(Look(button), 1);
    EXPECT_TRUE(button.pressed);
    // Leaving the control while pressed shows the normal look and returns false, and returning
    // shows the pressed look again.
    EXPECT_FALSE(button.OnMouseMove(kOutsideX, kInsideY, true));
    EXPECT_EQ(Look(button), 0);
    EXPECT_TRUE(button.OnMouseMove(kInsideX, kInsideY, true));
    EXPECT_EQ(Look(button), 1);
    // A hit on release with pressed still set is what the screen calls a click.
    EXPECT_TRUE(button.OnButtonUp(kInsideX, kInsideY));
    // pressed stays set after a hit release, and the look goes back to hovered.
    EXPECT_TRUE(button.pressed);
    EXPECT_EQ(Look(button), 2);
    // A release outside returns false and shows the normal look.
    EXPECT_FALSE(button.OnButtonUp(kOutsideX, kInsideY));
    EXPECT_EQ(Look(button), 0);
}

TEST(ClipButtonTest, SingleLookButtonKeepsItButIsPressed) {
    OClipButton button;
    AddLooks(&button, 1);
    // With one look the index stays 0, but the press is still taken and recorded.
    EXPECT_TRUE(button.OnButtonDown(kInsideX, kInsideY));
    EXPECT_TRUE(button.pressed);
    EXPECT_EQ(Look(button), 0);
    EXPECT_TRUE(button.OnMouseMove(kInsideX, kInsideY, false));
    EXPECT_EQ(Look(button), 0);
}

TEST(ClipButtonTest, HiddenOrMissedButtonsTakeNothing) {
    OClipButton button;
    AddLooks(&button, 3);
    EXPECT_FALSE(button.OnButtonDown(kOutsideX, kInsideY));
    EXPECT_FALSE(button.pressed);
    // A hidden button neither takes a press nor reacts to moves.
    button.visible = false;
    EXPECT_FALSE(button.OnButtonDown(kInsideX, kInsideY));
    EXPECT_FALSE(button.OnMouseMove(kInsideX, kInsideY, false));
    EXPECT_FALSE(button.pressed);
    EXPECT_EQ(Look(button), 0);
}

TEST(ClipButtonTest, PreciseHitPressOnAKeyPixelIsAMiss) {
    OClipButton button;
    AddLooks(&button, 3);
    button.precise_hit = true;
    // Frame pixel (5, 5) is the inside point, since the frame has no offset. Once it is keyed, a
    // precise press there misses, while one pixel to the right hits.
    button.CurrentBitmap()->SetPixel(5, 5, 0xFF00FF);
    button.CurrentBitmap()->colour_key = 0xFF00FF;
    EXPECT_FALSE(button.OnButtonDown(kInsideX, kInsideY));
    EXPECT_FALSE(button.pressed);
    EXPECT_TRUE(button.OnButtonDown(kInsideX + 1, kInsideY));
    EXPECT_TRUE(button.pressed);
}

TEST(ClipButtonTest, FocusHighlights) {
    OClipButton button;
    AddLooks(&button, 3);
    // Focus shows the hovered look through highlighted, and Enter neither acts nor changes the
    // look.
    button.SetFocus(true);
    EXPECT_TRUE(button.highlighted);
    EXPECT_EQ(Look(button), 2);
    button.SetFocus(false);
    EXPECT_FALSE(button.highlighted);
    EXPECT_EQ(Look(button), 0);
    EXPECT_EQ(button.OnKeyDown(13, 0), 0);
    EXPECT_EQ(Look(button), 0);
}

// --- Check box --------------------------------------------------------------------

TEST(ClipCheckBoxTest, TwoLooksToggleOnReleaseAndOnKeys) {
    // With two looks, look 0 means unchecked and look 1 checked. Hovering keeps look 0.
    OClipCheckBox box;
    AddLooks(&box, 2);
    EXPECT_TRUE(box.OnMouseMove(kInsideX, kInsideY, false));
    EXPECT_EQ(Look(box), 0);
    EXPECT_TRUE(box.OnButtonDown(kInsideX, kInsideY));
    EXPECT_FALSE(box.checked);
    // The toggle happens on a release inside the box, not on the press.
    EXPECT_TRUE(box.OnButtonUp(kInsideX, kInsideY));
    EXPECT_TRUE(box.checked);
    EXPECT_EQ(Look(box), 1);
    // Released elsewhere: no toggle.
    EXPECT_TRUE(box.OnButtonDown(kInsideX, kInsideY));
    EXPECT_FALSE(box.OnButtonUp(kOutsideX, kInsideY));
    EXPECT_TRUE(box.checked);
    EXPECT_EQ(Look(box), 1);
    // Any key toggles.
    EXPECT_EQ(box.OnKeyDown(' ', 0), 0);
    EXPECT_FALSE(box.checked);
    EXPECT_EQ(Look(box), 0);
    box.OnKeyDown('Q', 0);
    EXPECT_TRUE(box.checked);
    box.SetChecked(false);
    EXPECT_FALSE(box.checked);
    EXPECT_EQ(Look(box), 0);
}

TEST(ClipCheckBoxTest, SixLooksShowPressedAndHoverStates) {
    OClipCheckBox box;
    AddLooks(&box, 6);
    // Each step gives the look expected after it. In this table even looks belong to unchecked
    // steps and odd looks to checked ones.
    const struct {
        const char* step;
        bool down;  // a press (true) or a move
        bool inside;
        int look;
        bool checked;
    } steps[] = {
        {"hover", false, true, 4, false},          {"press", true, true, 2, false},
        {"release toggles", false, true, 3, true}, {"hover checked", false, true, 5, true},
        {"leave", false, false, 1, true},
    };
    // The step after "press" is treated as a release, at the same inside or outside point.
    bool button_down = false;
    for (const auto& s : steps) {
        const int px = s.inside ? kInsideX : kOutsideX;
        if (std::string(s.step) == "press") {
            EXPECT_TRUE(box.OnButtonDown(px, kInsideY));
            button_down = true;
        } else if (button_down) {
            EXPECT_EQ(box.OnButtonUp(px, kInsideY), s.inside);
            button_down = false;
        } else {
            EXPECT_EQ(box.OnMouseMove(px, kInsideY, false), s.inside);
        }
        EXPECT_EQ(Look(box), s.look) << s.step;
        EXPECT_EQ(box.checked, s.checked) << s.step;
    }
    // Moving with the button held leaves the look alone.
    box.OnButtonDown(kInsideX, kInsideY);
    EXPECT_EQ(Look(box), 3);
    // Moving with the button held returns true over the box but keeps look 3.
    EXPECT_TRUE(box.OnMouseMove(kInsideX, kInsideY, true));
    EXPECT_EQ(Look(box), 3);
}

TEST(ClipCheckBoxTest, IgnoresVisibilityAndCarriesAnExtraLayer) {
    OClipCheckBox fresh;
    // Even before any looks are added the box has two layers, the second empty (width 0).
    EXPECT_EQ(fresh.layers.size(), 2u);
    EXPECT_EQ(fresh.layers[1]->Width(), 0);

    OClipCheckBox box;
    AddLooks(&box, 2);
    box.visible = false;
    // Unlike the button, a hidden check box still takes the click and toggles. pressed is clear
    // again once the button is released.
    EXPECT_TRUE(box.OnButtonDown(kInsideX, kInsideY));
    EXPECT_TRUE(box.OnButtonUp(kInsideX, kInsideY));
    EXPECT_TRUE(box.checked);
    EXPECT_FALSE(box.pressed);
}

// --- Edit field -------------------------------------------------------------------

// The fixed-width rasteriser makes every character of the default 10-point
// style 6 pixels wide, so a 60-pixel area shows exactly 10.
class ClipEditTest : public FakePlatformTest {
  protected:
    ClipEditTest() {
        // The fixed rasteriser and a default TextStyle make text widths exact, so caret and scroll
        // positions can be computed as multiples of 6.
        fake.SetTextRasterizer(platform::CreateFixedTextRasterizer());
        CurrentTextStyle() = TextStyle();
    }

    // An edit field with three looks of the given width, placed by Copy.
    static void Build(OClipEdit* edit, int width = kWidth, int looks = 3) {
        OClip source;
        for (int i = 0; i < looks; ++i) {
            auto* frame = new OBitmap();
            frame->Create(width, kHeight, static_cast<uint32_t>(i + 1));
            source.AddChild()->AddFrame(frame);
        }
        // Copy takes the look size as the text area and adds the text layer. SetFrame then shows
        // look 0.
        edit->Copy(&source, 0);
        edit->SetFrame(0, 0);
        edit->x = kLeft;
        edit->y = kTop;
    }

    static void Type(OClipEdit* edit, const std::string& text) {
        // Each byte is cast through unsigned char so values above 127 are not passed as negatives.
        for (const char ch : text)
            edit->OnCharacter(static_cast<unsigned char>(ch), 0);
    }

    static bool HasLayer(const OClipEdit& edit, const OBitmap* layer) {
        return std::find(edit.layers.begin(), edit.layers.end(), layer) != edit.layers.end();
    }
};

TEST_F(ClipEditTest, CopyTakesTheAreaAndAddsTheTextLayer) {
    // The edit takes the current style when it is constructed, so a size set beforehand shows in
    // edit.style.
    CurrentTextStyle().size = 12;
    OClipEdit edit;
    EXPECT_EQ(edit.style.size, 12);
    EXPECT_EQ(edit.max_length, 255);
    Build(&edit, 60);
    EXPECT_EQ(edit.area_width, 60);
    EXPECT_EQ(edit.area_height, kHeight);
    ASSERT_EQ(edit.layers.size(), 2u);
    EXPECT_EQ(edit.layers[1], &edit.text_bitmap);
}

TEST_F(ClipEditTest, CopyThatChangesNothingListsEachLayerOnce) {
    OClipEdit edit;
    Build(&edit, 60);
    edit.SetFocus(true);
    // A source with both frames and children, like a null source, is not copied. Either way each
    // layer must stay listed once, with no duplicates added.
    OClip both;  // frames and children at once: not copied
    both.AddFrame(new OBitmap(4, 4));
    both.children.push_back(new OClip());
    const OClip* const sources[] = {nullptr, &both};
    for (const OClip* source : sources) {
        edit.Copy(source, 0);
        EXPECT_EQ(std::count(edit.layers.begin(), edit.layers.end(), &edit.text_bitmap), 1);
        EXPECT_EQ(std::count(edit.layers.begin(), edit.layers.end(), &edit.caret_bitmap), 1);
    }
    edit.SetFocus(false);
    EXPECT_FALSE(HasLayer(edit, &edit.caret_bitmap));
}

TEST_F(ClipEditTest, FailedLoadStillKeepsTheTextLayer) {
    OClipEdit edit;
    Build(&edit, 60);
    // The failed load clears the area to 0 width but keeps the text layer last. A later keystroke
    // still draws, into a 1-pixel-wide text bitmap.
    EXPECT_FALSE(edit.Load("clp/no_such_edit_field.clp"));
    EXPECT_EQ(edit.area_width, 0);
    EXPECT_EQ(edit.layers.back(), &edit.text_bitmap);
    edit.SetFocus(true);
    edit.OnCharacter('a', 0);  // draws into a 1 by 1 area without harm
    EXPECT_EQ(edit.text, "a");
    EXPECT_EQ(edit.text_bitmap.Width(), 1);
}

TEST_F(ClipEditTest, LooksFocusAndCaret) {
    OClipEdit edit;
    Build(&edit);
    edit.margin_x = 3;
    edit.margin_y = 2;
    EXPECT_TRUE(edit.OnMouseMove(kInsideX, kInsideY, false));
    // Hovering shows look 2, and moving with the button held shows look 0 and returns false.
    EXPECT_EQ(Look(edit), 2);
    EXPECT_FALSE(edit.OnMouseMove(kInsideX, kInsideY, true));
    EXPECT_EQ(Look(edit), 0);

    // A press inside gives the pressed look and focus, and adds a 2 by 10 caret layer. The caret
    // is drawn in the text colour and keyed on the back colour, and starts at the left margin.
    EXPECT_TRUE(edit.OnButtonDown(kInsideX, kInsideY));
    EXPECT_EQ(Look(edit), 1);
    EXPECT_TRUE(edit.focused);
    EXPECT_TRUE(edit.caret_shown);
    EXPECT_TRUE(HasLayer(edit, &edit.caret_bitmap));
    EXPECT_EQ(edit.caret_bitmap.Width(), 2);
    EXPECT_EQ(edit.caret_bitmap.Height(), 10);
    EXPECT_EQ(edit.caret_bitmap.GetPixel(0, 0), edit.style.text_colour);
    EXPECT_EQ(edit.caret_bitmap.colour_key, edit.style.back_colour);
    EXPECT_EQ(edit.caret_bitmap.x_offset, 3);
    EXPECT_EQ(edit.caret_bitmap.y_offset, 5);

    Type(&edit, "ab");
    // Two characters of 6 pixels each move the caret 12 past the 3-pixel margin.
    EXPECT_EQ(edit.caret_bitmap.x_offset, 3 + 12);
    // The text layer fills the area less the margins: 20 - 3 wide and 10 - 2 high. It is keyed on
    // white and draws its ink black.
    EXPECT_EQ(edit.text_bitmap.Width(), kWidth - 3);
    EXPECT_EQ(edit.text_bitmap.Height(), kHeight - 2);
    EXPECT_EQ(edit.text_bitmap.x_offset, 3);
    EXPECT_EQ(edit.text_bitmap.colour_key, 0xFFFFFFu);
    EXPECT_EQ(edit.text_bitmap.GetPixel(2, 5), 0x000000u);

    // A press outside drops focus and the caret layer, but keeps the text and its layer.
    EXPECT_FALSE(edit.OnButtonDown(kOutsideX, kInsideY));
    EXPECT_FALSE(edit.focused);
    EXPECT_FALSE(edit.caret_shown);
    EXPECT_FALSE(HasLayer(edit, &edit.caret_bitmap));
    EXPECT_TRUE(HasLayer(edit, &edit.text_bitmap));
    EXPECT_EQ(edit.text, "ab");
}

TEST_F(ClipEditTest, TakesPrintableAsciiUpToTheLimit) {
    OClipEdit edit;
    Build(&edit, 60);
    edit.SetFocus(true);
    // Tab, Enter, NUL, line feed, Escape, other control codes, bytes above 127, and values outside
    // 0..255 are all ignored.
    for (const int ch : {9, 13, 0, 10, 27, 31, 128, 160, 200, 255, -1, 256}) {
        edit.OnCharacter(ch, 0);
    }
    EXPECT_EQ(edit.text, "");
    edit.OnCharacter(32, 0);
    edit.OnCharacter(127, 0);
    // Codes 32 through 127 are accepted, 127 included.
    EXPECT_EQ(edit.text, " \x7F");

    Type(&edit, std::string(300, 'x'));
    // Typing stops at max_length, 255. The caret stays at the end and later characters are
    // dropped.
    EXPECT_EQ(edit.text.size(), 255u);
    EXPECT_EQ(edit.caret, 255);
    edit.OnCharacter('y', 0);
    EXPECT_EQ(edit.text.find('y'), std::string::npos);
}

TEST_F(ClipEditTest, BackspaceAtStartAndDeleteAtEndDoNothing) {
    OClipEdit edit;
    Build(&edit, 60);
    edit.SetFocus(true);
    Type(&edit, "abc");
    edit.OnKeyDown(platform::vk::kDelete, 0);
    EXPECT_EQ(edit.text, "abc");
    EXPECT_EQ(edit.caret, 3);
    edit.OnKeyDown(platform::vk::kHome, 0);
    // Code 8 through OnCharacter acts as backspace. At caret 0 it removes nothing.
    edit.OnCharacter(8, 0);
    EXPECT_EQ(edit.text, "abc");
    EXPECT_EQ(edit.caret, 0);

    edit.OnKeyDown(platform::vk::kDelete, 0);
    EXPECT_EQ(edit.text, "bc");
    edit.OnKeyDown(platform::vk::kEnd, 0);
    edit.OnCharacter(8, 0);
    EXPECT_EQ(edit.text, "b");
    EXPECT_EQ(edit.caret, 1);
    edit.OnKeyDown(platform::vk::kLeft, 0);
    edit.OnCharacter('a', 0);
    EXPECT_EQ(edit.text, "ab");
    EXPECT_EQ(edit.caret, 1);
    edit.OnKeyDown(platform::vk::kRight, 0);
    edit.OnKeyDown(platform::vk::kRight, 0);
    EXPECT_EQ(edit.caret, 2);
    // Keys other than the editing ones return 0 and leave the caret where it was.
    EXPECT_EQ(edit.OnKeyDown('A', 0), 0);
    EXPECT_EQ(edit.caret, 2);

    // Positions set out of range by a caller are pulled back into the text.
    edit.caret = 40;
    edit.scroll = 50;
    // A caret of 40 is pulled back to the end of "ab", so 'c' is appended. A caret of -3 is pulled
    // to 0, so Delete removes the 'a'.
    edit.OnCharacter('c', 0);
    EXPECT_EQ(edit.text, "abc");
    edit.caret = -3;
    edit.OnKeyDown(platform::vk::kDelete, 0);
    EXPECT_EQ(edit.text, "bc");
}

TEST_F(ClipEditTest, ScrollsToKeepTheCaretNearView) {
    OClipEdit edit;
    Build(&edit, 60);
    edit.SetFocus(true);
    // Typing scrolls once the text left of the caret is wider than 60.
    Type(&edit, "abcdefghijklmnopqrst");
    // After 20 characters the caret is at 20. The scroll reaches 10, because ten 6-pixel
    // characters fill 60 pixels, so the caret sits at (20 - 10) * 6 = 60.
    EXPECT_EQ(edit.caret, 20);
    EXPECT_EQ(edit.scroll, 10);
    EXPECT_EQ(edit.caret_bitmap.x_offset, 60);

    edit.OnKeyDown(platform::vk::kHome, 0);
    EXPECT_EQ(edit.scroll, 0);
    EXPECT_EQ(edit.caret_bitmap.x_offset, 0);
    // Right scrolls when the text up to the caret was already too wide.
    for (int i = 0; i < 12; ++i)
        edit.OnKeyDown(platform::vk::kRight, 0);
    EXPECT_EQ(edit.caret, 12);
    // Moving from 10 to 11 leaves 60 pixels before the caret, which still fits. Moving from 11 to
    // 12 starts from 66 pixels, so the scroll rises to 1.
    EXPECT_EQ(edit.scroll, 1);

    // End scrolls until the rest fits, then one character back.
    edit.OnKeyDown(platform::vk::kEnd, 0);
    // The last ten characters fit from scroll 10; one step back gives 9. The caret then sits at
    // (20 - 9) * 6 = 66.
    EXPECT_EQ(edit.scroll, 9);
    EXPECT_EQ(edit.caret_bitmap.x_offset, 66);
    // Left scrolls back once the caret reaches the first visible character.
    for (int i = 0; i < 11; ++i)
        edit.OnKeyDown(platform::vk::kLeft, 0);
    EXPECT_EQ(edit.caret, 9);
    // Eleven Left presses from 20 reach caret 9, the first visible character, with no scroll. The
    // next press moves both caret and scroll to 8.
    EXPECT_EQ(edit.scroll, 9);
    edit.OnKeyDown(platform::vk::kLeft, 0);
    EXPECT_EQ(edit.caret, 8);
    EXPECT_EQ(edit.scroll, 8);
    // The text layer shows the text from the first visible character.
    EXPECT_EQ(edit.text_bitmap.GetPixel(0, 5), 0x7F7F7Fu);

    // Backspace recomputes the scroll as End does.
    edit.OnKeyDown(platform::vk::kEnd, 0);
    edit.OnCharacter(8, 0);
    EXPECT_EQ(edit.caret, 19);
    // After backspace at the end, 19 characters remain. The last ten fit from 9, and one step back
    // gives 8, as with End.
    EXPECT_EQ(edit.scroll, 8);
}

TEST_F(ClipEditTest, AllFieldsShareOneBlinkCounter) {
    OClipEdit first;
    OClipEdit second;
    Build(&first);
    Build(&second);
    first.SetFocus(true);
    second.SetFocus(true);
    const uint32_t ink = first.style.text_colour;
    const uint32_t paper = first.style.back_colour;
    // Every field's Update adds to one shared counter. The field whose call takes it past the
    // blink point toggles its own caret, and the count restarts.
    first.Update(301);  // whatever the counter held, it starts over now
    const uint32_t first_after_reset = first.caret_bitmap.GetPixel(0, 0);

    // 200 on the shared counter is not enough, so the second field's caret stays inked.
    second.Update(200);
    EXPECT_EQ(second.caret_bitmap.GetPixel(0, 0), ink);
    first.Update(101);  // 301 on the shared counter: the first field blinks
    EXPECT_NE(first.caret_bitmap.GetPixel(0, 0), first_after_reset);
    EXPECT_EQ(second.caret_bitmap.GetPixel(0, 0), ink);
    // Each call of 301 takes the counter past the point by itself, so the second caret alternates
    // between paper and ink.
    second.Update(301);
    EXPECT_EQ(second.caret_bitmap.GetPixel(0, 0), paper);
    second.Update(301);
    EXPECT_EQ(second.caret_bitmap.GetPixel(0, 0), ink);
}

}  // namespace
