// The shared background images: the main screen's pieces, the dialog frames
// and doors, captions, questions and labels.

#include <cmath>
#include <string>

#include "screens/ArtCatalog.h"
#include "tools/assetgen/Art.h"
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/PanelArt.h"
#include "tools/assetgen/Prng.h"

namespace {

// A number outside the size table gives a 1x1 canvas instead of reading past the table.
std::unique_ptr<Canvas> Blank(int number) {
    if (number < 0 || number >= art::kBackgroundCount) return std::make_unique<Canvas>(1, 1);
    const art::Size size = art::kBackgroundSize[number];
    return std::make_unique<Canvas>(size.width, size.height);
}

// A dialog body: a metal plate with a gold rim and a sunken content area.
std::unique_ptr<Canvas> DialogFrame(int number, bool tall) {
    auto canvas = Blank(number);
    cairo_t* cr = canvas->cr();
    const double w = canvas->Width(), h = canvas->Height();
    RoundedRect(cr, 0, 0, w, h, 10);
    SetColour(cr, RgbHex(0x05060D));
    cairo_fill(cr);
    MetalPanel(cr, 1, 1, w - 2, h - 2, 10, RgbHex(0x2C3366), 4);
    RoundedRect(cr, 5.5, 5.5, w - 11, h - 11, 7);
    SetColour(cr, palette::kGold, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    if (tall) {
        // Tall dialogs get a content well from y 44 to h - 66 and a bottom well from h - 58 to h -
        // 7. Short ones get one well from y 10 to 98, which Question's text is placed into.
        InsetWell(cr, 10, 44, w - 20, h - 44 - 66, 8, RgbHex(0x2A3160));
        InsetWell(cr, 20, h - 58, w - 40, 51, 10, palette::kSteel);
    } else {
        InsetWell(cr, 10, 10, w - 20, 88, 8, RgbHex(0x2A3160));
    }
    // One rivet 12 px in from each corner.
    Rivet(cr, 12, 12, 3, palette::kSteelLight);
    Rivet(cr, w - 12, 12, 3, palette::kSteelLight);
    Rivet(cr, 12, h - 12, 3, palette::kSteelLight);
    Rivet(cr, w - 12, h - 12, 3, palette::kSteelLight);
    return canvas;
}

// A door panel; `seam` is the edge where it meets its partner (0 left,
// 1 right, 2 bottom) and carries half of the emblem ring.
std::unique_ptr<Canvas> DoorPanel(int number, int seam) {
    auto canvas = Blank(number);
    cairo_t* cr = canvas->cr();
    const double w = canvas->Width(), h = canvas->Height();
    cairo_rectangle(cr, 0, 0, w, h);
    SetColour(cr, RgbHex(0x05060D));
    cairo_fill(cr);
    MetalPanel(cr, 1, 1, w - 2, h - 2, 4, RgbHex(0x343C78), 4);
    // Horizontal ribs.
    for (double y = 24; y < h - 20; y += (h > 200 ? 36 : 26)) {
        cairo_rectangle(cr, 12, y, w - 24, 3);
        SetColour(cr, {0, 0, 0}, 0.35);
        cairo_fill(cr);
        cairo_rectangle(cr, 12, y + 3, w - 24, 1);
        SetColour(cr, {1, 1, 1}, 0.12);
        cairo_fill(cr);
    }
    // The emblem ring centred on the seam.
    const double cx = seam == 0 ? w : seam == 1 ? 0 : w / 2;
    const double cy = seam == 2 ? h : h / 2;
    // Capped at 44, or 0.42 of the height on short doors: h = 80 gives 33.6.
    const double radius = std::min(44.0, h * 0.42);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    // Clips to the canvas until the restore after the jewels.
    cairo_clip(cr);
    // Three concentric disks (dark at radius + 5, gold at + 3, dark inner at - 2) leave a gold
    // band 5 px wide.
    cairo_arc(cr, cx, cy, radius + 5, 0, 2 * M_PI);
    SetColour(cr, RgbHex(0x05060D), 0.9);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, radius + 3, 0, 2 * M_PI);
    VerticalGradient(cr, cy - radius, cy + radius, Lighter(palette::kGold, 0.5),
                     palette::kGoldDark);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, radius - 2, 0, 2 * M_PI);
    VerticalGradient(cr, cy - radius, cy + radius, RgbHex(0x1C2250), RgbHex(0x0A0D22));
    cairo_fill(cr);
    static const uint32_t kJewels[6] = {0xE23A3A, 0xF4C21B, 0x36C25A, 0x2ED3E8, 0x3C6CF0, 0xB84EE0};
    for (int i = 0; i < 6; ++i) {
        // Six jewels every 60 degrees from the top, at 0.58 of the radius. The emblem shapes go in
        // the order 0, 3, 2, 4, 1, 5, while colours follow kJewels in order.
        const double a = -M_PI / 2 + i * M_PI / 3;
        const double jx = cx + std::cos(a) * radius * 0.58, jy = cy + std::sin(a) * radius * 0.58;
        EmblemPath(cr,
                   i == 0   ? 0
                   : i == 1 ? 3
                   : i == 2 ? 2
                   : i == 3 ? 4
                   : i == 4 ? 1
                            : 5,
                   jx, jy, radius * 0.36);
        const Rgb c = RgbHex(kJewels[i]);
        VerticalGradient(cr, jy - radius * 0.2, jy + radius * 0.2, Lighter(c, 0.45),
                         Darker(c, 0.2));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The seam edge itself: a dark line with a gold lip.
    if (seam == 0) cairo_rectangle(cr, w - 3, 0, 3, h);
    if (seam == 1) cairo_rectangle(cr, 0, 0, 3, h);
    if (seam == 2) cairo_rectangle(cr, 0, h - 3, w, 3);
    SetColour(cr, palette::kGoldDark);
    cairo_fill(cr);
    return canvas;
}

// A caption plate: the text on a short bar with rounded ends.
std::unique_ptr<Canvas> Caption(int number, const char* text) {
    auto canvas = Blank(number);
    cairo_t* cr = canvas->cr();
    const double w = canvas->Width(), h = canvas->Height();
    // Three nested rounded bars whose radius shrinks with each inset, so the ends stay round:
    // dark, then gold, then a dark brown face with gloss.
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, h / 2);
    SetColour(cr, RgbHex(0x05060D), 0.9);
    cairo_fill(cr);
    RoundedRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
    VerticalGradient(cr, 2, h - 2, Lighter(palette::kGold, 0.45), palette::kGoldDark);
    cairo_fill(cr);
    RoundedRect(cr, 4.5, 4.5, w - 9, h - 9, h / 2 - 4);
    VerticalGradient(cr, 4.5, h - 4.5, RgbHex(0x3A2A10), RgbHex(0x140C02));
    cairo_fill(cr);
    GlossOver(cr, 4.5, 4.5, w - 9, h - 9, h / 2 - 5, 0.22);
    TextStyle style;
    style.fill = Lighter(palette::kGold, 0.7);
    style.fill_bottom = palette::kGold;
    style.outline = 1.2;
    style.outline_colour = RgbHex(0x140C02);
    style.glow = 2.5;
    style.glow_colour = RgbHex(0xFFB040);
    // Text box inset 14 px left and right and 4 px top and bottom, font 0.55 of the height.
    DrawTextInBox(cr, Font{"Liberation Serif", h * 0.55, true, false}, text, 14, 4, w - 28, h - 8,
                  style);
    return canvas;
}

std::unique_ptr<Canvas> Question(int number, const char* line1, const char* line2) {
    auto canvas = Blank(number);
    cairo_t* cr = canvas->cr();
    const double w = canvas->Width();
    TextStyle style;
    style.fill = palette::kInk;
    style.fill_bottom = Darker(palette::kInk, 0.15);
    style.shadow = 1.5;
    // Two lines in the middle of the dialog's well (y 10 to 98).
    DrawTextInBox(cr, Font{"Liberation Sans", 17, true, false}, line1, 0, 22, w, 30, style);
    DrawTextInBox(cr, Font{"Liberation Sans", 17, true, false}, line2, 0, 52, w, 30, style);
    return canvas;
}

std::unique_ptr<Canvas> Label(int number, const char* text, bool gold) {
    auto canvas = Blank(number);
    cairo_t* cr = canvas->cr();
    TextStyle style;
    style.fill = gold ? Lighter(palette::kGold, 0.5) : palette::kInk;
    style.fill_bottom = gold ? palette::kGold : Darker(palette::kInk, 0.15);
    style.shadow = 1.2;
    // Font size is 0.68 of the canvas height, drawn at y = 0.76 of the height, 2 px from the left.
    const Font font{"Liberation Sans", canvas->Height() * 0.68, true, false};
    DrawText(cr, font, text, 2, canvas->Height() * 0.76, 0, style);
    return canvas;
}

std::unique_ptr<Canvas> Well(int number) {
    auto canvas = Blank(number);
    InsetWell(canvas->cr(), 0, 0, canvas->Width(), canvas->Height(), 8, RgbHex(0x262C58));
    return canvas;
}

// The table's well with a faint band behind every other of its ten places.
std::unique_ptr<Canvas> ScoreTablePanel(int number) {
    auto canvas = Well(number);
    cairo_t* cr = canvas->cr();
    // Ten rows inside a 3 px margin. Bands go on rows 1, 3, 5, 7 and 9: for h = 206, row = 20 and
    // bands start at y 23, 63, 103, 143 and 183.
    const double row = (canvas->Height() - 6) / 10.0;
    for (int i = 1; i < 10; i += 2) {
        RoundedRect(cr, 4, 3 + i * row, canvas->Width() - 8, row, 3);
        SetColour(cr, palette::kSteelLight, 0.08);
        cairo_fill(cr);
    }
    return canvas;
}

std::unique_ptr<Canvas> SpeedScale(int number) {
    auto canvas = Blank(number);
    cairo_t* cr = canvas->cr();
    TextStyle style;
    style.fill = palette::kSteelLight;
    style.fill_bottom = Darker(palette::kSteelLight, 0.2);
    const Font font{"Liberation Sans", 10, true, false};
    // "slow" sits 6 px left of the first slider stop and "fast" 6 px right of the last.
    DrawText(cr, font, "slow", art::kSliderStops[0] - 6, 12, 0, style);
    DrawText(cr, font, "fast", art::kSliderStops[art::kSliderPositions - 1] + 6, 12, 2, style);
    return canvas;
}

std::unique_ptr<Canvas> TableHeader(int number) {
    auto canvas = Blank(number);
    cairo_t* cr = canvas->cr();
    const double w = canvas->Width(), h = canvas->Height();
    RoundedRect(cr, 0, 0, w, h, 5);
    VerticalGradient(cr, 0, h, RgbHex(0x3A4584), RgbHex(0x1E2450));
    cairo_fill(cr);
    TextStyle style;
    style.fill = Lighter(palette::kGold, 0.5);
    style.fill_bottom = palette::kGold;
    const Font font{"Liberation Sans", 11, true, false};
    // Columns at fixed x 14, 32, 196 and 230, all at y 15.
    DrawText(cr, font, "#", 14, 15, 1, style);
    DrawText(cr, font, "Name", 32, 15, 0, style);
    DrawText(cr, font, "Score", 196, 15, 2, style);
    DrawText(cr, font, "Date", 230, 15, 1, style);
    return canvas;
}

struct Storage {
    int32_t kind;
    int32_t key;
};

// Gives each background's file kind and colour key for WriteBackgrounds. Any number not listed
// gets kClpRawMask with no key.
Storage StorageOf(int number) {
    switch (number) {
        case art::kBgScreenFrame:
        case art::kBgRightPanel:
            return {kClpJpegMask, art::kKeyFrame};
        case art::kBgMiddleBackdrop:
            return {kClpJpeg, art::kKeyFrame};
        case art::kBgTallDialog:
        case art::kBgSmallDialog:
            // Round corners: the dialogs show the covered screen there.
            return {kClpJpegMask, art::kKeyNone};
        case art::kBgLeftPanel:
        case art::kBgMiddleFoot:
            return {kClpRaw, art::kKeyPanel};
        case art::kBgTallDoorLeft:
        case art::kBgTallDoorRight:
        case art::kBgSmallDoor:
        case art::kBgScoreTablePanel:
        case art::kBgHelpPanel:
            return {kClpJpeg, art::kKeyNone};
        case art::kBgDoor:
            return {kClpRaw, art::kKeyNone};
        default:
            return {kClpRawMask, art::kKeyNone};
    }
}

}  // namespace

// frame matters only for the difficulty label and the difficulty names, where it indexes a
// three-entry table, so it must stay 0 to 2 there. Unknown numbers get a blank canvas of their
// catalogue size.
std::unique_ptr<Canvas> DrawBackground(int number, int frame) {
    switch (number) {
        case art::kBgScreenFrame:
            return DrawScreenFrame();
        case art::kBgMiddleBackdrop:
            return DrawMiddleBackdrop();
        case art::kBgRightPanel:
            return DrawRightPanel();
        case art::kBgTallDialog:
            return DialogFrame(number, true);
        case art::kBgSmallDialog:
            return DialogFrame(number, false);
        case art::kBgDoor:
            return DrawDoorPlate();
        case art::kBgLeftPanel:
            return DrawLeftPanelPiece();
        case art::kBgTallDoorLeft:
            return DoorPanel(number, 0);
        case art::kBgMiddleFoot:
            return DrawMiddleFoot();
        case art::kBgTallDoorRight:
            return DoorPanel(number, 1);
        case art::kBgSmallDoor:
            return DoorPanel(number, 2);
        case art::kBgCaptionOptions:
            return Caption(number, "Options");
        case art::kBgCaptionHighScores:
            return Caption(number, "High Scores");
        case art::kBgCaptionGameOver:
            return Caption(number, "Game Over");
        case art::kBgCaptionHelp:
            return Caption(number, "Help");
        case art::kBgDifficulty:
            return DrawDifficultyLabel(frame);
        case art::kBgQuestionExit:
            return Question(number, "Do you really want", "to leave the game?");
        case art::kBgQuestionRestart:
            return Question(number, "Give up this game", "and start a new one?");
        case art::kBgQuestionClearTable:
            return Question(number, "Clear all results", "of this table?");
        case art::kBgLabelDifficulty:
            return Label(number, "Difficulty", true);
        case art::kBgLabelGameSpeed:
            return Label(number, "Game speed", true);
        case art::kBgLabelSoundVolume:
            return Label(number, "Sound volume", true);
        case art::kBgLabelMusicVolume:
            return Label(number, "Music volume", true);
        case art::kBgLabelSound:
            return Label(number, "Sound effects", false);
        case art::kBgLabelMusic:
            return Label(number, "Music", false);
        case art::kBgLabelAutosave:
            return Label(number, "Autosave", false);
        case art::kBgLabelEnterName:
            return Label(number, "Enter your name:", true);
        case art::kBgLabelYourScore:
            return Label(number, "Your score:", true);
        case art::kBgScoreTablePanel:
            return ScoreTablePanel(number);
        case art::kBgDifficultyNames: {
            static const char* const kNames[3] = {"Novice", "Expert", "Master"};
            return Label(number, kNames[frame], false);
        }
        case art::kBgSpeedScale:
            return SpeedScale(number);
        case art::kBgHelpPanel:
            return Well(number);
        case art::kBgPausedTitle:
            return DrawPausedTitle();
        case art::kBgPausedHint:
            return DrawPausedHint();
        case art::kBgScoreTableHeader:
            return TableHeader(number);
        default:
            return Blank(number);
    }
}

bool WriteBackgrounds(AssetOutput& out) {
    for (int number = 0; number < art::kBackgroundCount; ++number) {
        const Storage storage = StorageOf(number);
        // The two difficulty pieces get kDifficultyFrames frames; every other background gets one.
        const int frames = number == art::kBgDifficulty || number == art::kBgDifficultyNames
                               ? art::kDifficultyFrames
                               : 1;
        std::vector<ClpImage> images;
        for (int frame = 0; frame < frames; ++frame) {
            const auto canvas = DrawBackground(number, frame);
            ClpImage image;
            // Masked kinds keep their mask. A raw kind with a key of 0 or more is keyed.
            // Everything else is made opaque over 0x05060D, the dark colour the pieces' outer
            // fills use.
            if (storage.kind == kClpRawMask || storage.kind == kClpJpegMask) {
                image = canvas->ToMasked(storage.kind);
            } else if (storage.key >= 0 && storage.kind == kClpRaw) {
                image = canvas->ToKeyed(static_cast<uint32_t>(storage.key), 0x05060D);
            } else {
                image = canvas->ToOpaque(storage.kind, 0x05060D);
            }
            // Set on every image whatever its kind.
            image.jpeg_quality = 92;
            images.push_back(std::move(image));
        }
        // Labels with frames are chosen by the screen: every frame stays put.
        std::vector<std::vector<ClpImage>> one;
        one.push_back(std::move(images));
        // For example, number 7 is written as "clp/bg7.clp".
        const std::string name = "clp/bg" + std::to_string(number) + ".clp";
        // Stops at the first failure; out keeps the reason.
        if (!out.WriteClp(name, Looks(std::move(one), storage.key))) return false;
    }
    std::vector<std::vector<ClpImage>> demo_title;
    // The demo title is written after the loop as its own masked raw file with no key.
    demo_title.push_back({DrawDemoTitle()->ToMasked(kClpRawMask)});
    return out.WriteClp(art::kDemoTitleFile, Looks(std::move(demo_title), art::kKeyNone));
}
