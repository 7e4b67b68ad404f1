#pragma once

// What each shared image file holds: the numbers of the backgrounds and
// buttons, their sizes, colour keys, frame counts, and where the screens place
// them. The asset generator draws from this table and the screens read it, so
// a picture and the code that places it cannot drift apart.

#include <cstdint>

namespace art {

// Colour key values as stored in the frame records of a clp file.
constexpr int32_t kKeyNone = -2;  // negative and not -1: matches no pixel
constexpr int32_t kKeyFrame = 0xFFFF00;
constexpr int32_t kKeyPanel = 0x004129;
constexpr int32_t kKeyIntroDoor = 0xAFC3B3;

constexpr int kScreenWidth = 643;
constexpr int kScreenHeight = 600;
// The windowed outline, clockwise from the left edge.
constexpr int kOctagon[8][2] = {{1, 109},   {108, 1},   {533, 0},  {640, 118},
                                {640, 485}, {529, 600}, {65, 600}, {0, 534}};

// The shared background images "clp/bg%d.clp".
enum Background : int {
    kBgScreenFrame = 0,
    kBgMiddleBackdrop = 1,
    kBgRightPanel = 2,
    kBgTallDialog = 3,
    kBgSmallDialog = 4,
    kBgDoor = 5,
    kBgLeftPanel = 6,
    kBgTallDoorLeft = 7,
    kBgMiddleFoot = 8,
    kBgTallDoorRight = 9,
    kBgSmallDoor = 10,
    kBgCaptionOptions = 11,
    kBgCaptionHighScores = 12,
    kBgCaptionGameOver = 13,
    kBgCaptionHelp = 14,
    kBgDifficulty = 15,  // frames: novice, expert, master
    kBgQuestionExit = 16,
    kBgQuestionRestart = 17,
    kBgQuestionClearTable = 18,
    kBgLabelDifficulty = 19,
    kBgLabelGameSpeed = 20,
    kBgLabelSoundVolume = 21,
    kBgLabelMusicVolume = 22,
    kBgLabelSound = 23,
    kBgLabelMusic = 24,
    kBgLabelAutosave = 25,
    kBgLabelEnterName = 26,
    kBgLabelYourScore = 27,
    kBgScoreTablePanel = 28,
    kBgDifficultyNames = 29,  // frames: novice, expert, master (beside the options' check boxes)
    kBgSpeedScale = 30,       // "slow" .. "fast" under a slider
    kBgHelpPanel = 31,
    kBgPausedTitle = 32,
    kBgPausedHint = 33,
    kBgScoreTableHeader = 34,
    kBackgroundCount = 35,
};

// The shared button images "clp/but%d.clp". Buttons have three looks (children
// normal, pressed, pointer over); check boxes six (unchecked, checked, each
// pressed, each under the pointer); the slider one frame per position.
enum Button : int {
    kButNewGame = 0,
    kButOptions = 1,
    kButHighScores = 2,
    kButOk = 3,
    kButWindowMode = 4,
    kButCancel = 5,
    kButCheckBox = 6,
    kButSlider = 7,
    kButMinimise = 8,
    kButHelp = 9,
    kButExit = 10,
    kButNameField = 11,
    kButPreviousPage = 12,
    kButNextPage = 13,
    kButClose = 14,
    kButClearTable = 15,
    kButPause = 16,
    kButDemo = 17,
    kButYes = 18,
    kButNo = 19,
    kButRadio = 20,  // a check box drawn round, for choices of one
    kButSoundToggle = 21,
    kButMusicToggle = 22,
    kButScrollUp = 23,
    kButScrollDown = 24,
    kButtonCount = 25,
};

constexpr int kButtonLooks = 3;
constexpr int kCheckBoxLooks = 6;
constexpr int kSliderPositions = 6;
constexpr int kDifficultyFrames = 3;

struct Size {
    int width;
    int height;
};

// Sizes of the images, by file number.
// clang-format off
constexpr Size kBackgroundSize[kBackgroundCount] = {
    {642, 600},  // kBgScreenFrame
    {288, 600},  // kBgMiddleBackdrop
    {176, 600},  // kBgRightPanel
    {288, 560},  // kBgTallDialog
    {288, 161},  // kBgSmallDialog
    {108, 36},   // kBgDoor
    {112, 40},   // kBgLeftPanel
    {144, 560},  // kBgTallDoorLeft
    {288, 20},   // kBgMiddleFoot
    {144, 560},  // kBgTallDoorRight
    {288, 161},  // kBgSmallDoor
    {220, 40},   // kBgCaptionOptions
    {220, 40},   // kBgCaptionHighScores
    {220, 40},   // kBgCaptionGameOver
    {220, 40},   // kBgCaptionHelp
    {116, 24},   // kBgDifficulty
    {260, 96},   // kBgQuestionExit
    {260, 96},   // kBgQuestionRestart
    {260, 96},   // kBgQuestionClearTable
    {200, 22},   // kBgLabelDifficulty
    {200, 22},   // kBgLabelGameSpeed
    {200, 22},   // kBgLabelSoundVolume
    {200, 22},   // kBgLabelMusicVolume
    {140, 22},   // kBgLabelSound
    {140, 22},   // kBgLabelMusic
    {140, 22},   // kBgLabelAutosave
    {220, 24},   // kBgLabelEnterName
    {220, 24},   // kBgLabelYourScore
    {264, 300},  // kBgScoreTablePanel
    {120, 22},   // kBgDifficultyNames
    {200, 16},   // kBgSpeedScale
    {278, 459},  // kBgHelpPanel
    {240, 48},   // kBgPausedTitle
    {240, 24},   // kBgPausedHint
    {264, 22},   // kBgScoreTableHeader
};

constexpr Size kButtonSize[kButtonCount] = {
    {68, 40},    // kButNewGame
    {68, 40},    // kButOptions
    {68, 40},    // kButHighScores
    {100, 36},   // kButOk
    {32, 32},    // kButWindowMode
    {100, 36},   // kButCancel
    {24, 24},    // kButCheckBox
    {200, 28},   // kButSlider
    {32, 32},    // kButMinimise
    {32, 32},    // kButHelp
    {44, 24},    // kButExit
    {200, 28},   // kButNameField
    {40, 32},    // kButPreviousPage
    {40, 32},    // kButNextPage
    {100, 36},   // kButClose
    {100, 36},   // kButClearTable
    {68, 40},    // kButPause
    {68, 40},    // kButDemo
    {100, 36},   // kButYes
    {100, 36},   // kButNo
    {24, 24},    // kButRadio
    {32, 32},    // kButSoundToggle
    {32, 32},    // kButMusicToggle
    {28, 24},    // kButScrollUp
    {28, 24},    // kButScrollDown
};
// clang-format on

// Knob centre of each slider position, measured from the slider's left edge:
// the control maps a click to the nearest one.
constexpr int kSliderStops[kSliderPositions] = {16, 49, 82, 118, 151, 184};

// Where the main game screen places its pieces.
struct Placement {
    int x;
    int y;
};
constexpr Placement kScreenFramePos = {1, 0};
constexpr Placement kMiddleBackdropPos = {179, 0};
constexpr Placement kRightPanelPos = {467, 0};
constexpr Placement kLeftPanelPos = {39, 128};
constexpr Placement kDoorPos = {40, 90};
constexpr int kDoorClosedY = 130;
constexpr int kMiddleFootX = 179;
constexpr Placement kDifficultyPos = {498 + (120 - 116) / 2, 223};
constexpr Placement kNewGamePos = {486, 269};
constexpr Placement kOptionsPos = {558, 269};
constexpr Placement kHighScoresPos = {558, 316};
constexpr Placement kDemoPos = {486, 316};
constexpr Placement kPausePos = {522, 363};
constexpr Placement kExitPos = {497, 19};
constexpr Placement kMinimisePos = {480, 50};
constexpr Placement kHelpPos = {518, 52};
constexpr Placement kWindowModePos = {488, 101};
constexpr Placement kPreviewBoxPos = {525, 110};
constexpr Size kPreviewBoxSize = {80, 90};
constexpr Placement kScoreDisplayPos = {182, 23};
constexpr Placement kLevelDisplayPos = {329, 23};
constexpr Placement kCountDisplayPos = {379, 23};
// Over the glass during demonstration play, in the place of the paused
// title; a file of the main game screen's own, not of the shared list.
constexpr char kDemoTitleFile[] = "clp/demo.clp";
constexpr Size kDemoTitleSize = {240, 48};
constexpr int kScoreDigits = 5;
constexpr int kLevelDigits = 2;
constexpr int kCountDigits = 4;

// Digits "clp/num%d.clp": a roll that ends on the digit at rest.
constexpr Size kDigitSize = {20, 26};
constexpr int kDigitSpacing = 1;
constexpr int kDigitFrames = 8;

// Game buttons "clp/sb%d.clp", number kind * 3 + grid; each look has two
// frames, 0 plain and 1 chosen.
constexpr int kGameButtonCount = 18;
constexpr Size kGameButtonSize = {21, 98};
constexpr int kGameButtonFrames = 2;
constexpr int kGameButtonX[6] = {21, 43, 65, 96, 118, 140};
constexpr int kGameButtonY[3] = {153, 280, 407};

// Cell sprite sets: children 0 empty, 1..6 the colours, 7 shadow, 8 marker;
// triangle sets hold a right-pointing and a left-pointing half.
constexpr int kCellChildren = 9;
constexpr int kTriangleCellChildren = 18;
constexpr int kRemovalFrames = 8;  // frame 0 is the block at rest
constexpr Size kSquareCell = {28, 28};
constexpr Size kHexagonCell = {40, 36};
constexpr Size kTriangleCell = {32, 40};

// Intro window pieces "clp/i1.clp" .. "clp/i5.clp".
constexpr int kIntroSide = 400;
constexpr Size kIntroDoorSize = {380, 211};
constexpr Size kIntroStripSize = {400, 12};

// Where the screens stand in the window, windowed; full screen moves
// everything right so the game is centred in 800 pixels (79 + 643 + 78).
constexpr Placement kTallDialogPos = {179, 19};
constexpr Placement kSmallDialogPos = {179, 420};
constexpr int kFullScreenShift = 79;
constexpr int kFullScreenWidth = 800;
constexpr int kFullScreenHeight = 600;
constexpr uint32_t kIntroBackground = 0xC8C8C8;

// Inside the 288 x 560 dialogs (dialog coordinates).
constexpr Size kTallDialogSize = {288, 560};
constexpr Size kSmallDialogSize = {288, 161};
constexpr int kTallDoorSpeed = 10;
constexpr Placement kTallOkPos = {34, 506};
constexpr Placement kTallCancelPos = {154, 506};
// The help's close button: centred, 10 pixels above the bottom edge.
constexpr Placement kTallClosePos = {94, 514};
constexpr Placement kSmallOkPos = {34, 108};
constexpr Placement kSmallCancelPos = {154, 108};
// The questions are the small dialogs' captions, placed at the top.
constexpr Placement kSmallQuestionPos = {14, 0};
constexpr Placement kHelpPreviousPos = {26, 516};
constexpr Placement kHelpNextPos = {222, 516};
// Behind the help text (x 10 to 279, from 5 pixels below the 40-pixel
// caption), a few pixels wider all round.
constexpr Placement kHelpPanelPos = {5, 41};
constexpr Placement kScoreTablePos = {12, 76};
constexpr Placement kScoreHeaderPos = {12, 50};
constexpr Placement kClearTablePos = {94, 452};
constexpr Placement kEnterNamePos = {34, 250};
constexpr Placement kNameFieldPos = {44, 280};
constexpr Placement kYourScorePos = {34, 110};
constexpr Placement kGameOverScorePos = {92, 140};

// Options dialog rows: a label, then its control below it.
constexpr Placement kOptDifficultyLabel = {44, 52};
constexpr Placement kOptDifficultyBox[3] = {{56, 80}, {56, 108}, {56, 136}};
constexpr Placement kOptDifficultyName[3] = {{88, 81}, {88, 109}, {88, 137}};
constexpr Placement kOptSpeedLabel = {44, 172};
constexpr Placement kOptSpeedSlider = {44, 198};
constexpr Placement kOptSpeedScale = {44, 228};
constexpr Placement kOptSoundVolumeLabel = {44, 254};
constexpr Placement kOptSoundVolumeSlider = {44, 280};
constexpr Placement kOptMusicVolumeLabel = {44, 318};
constexpr Placement kOptMusicVolumeSlider = {44, 344};
constexpr Placement kOptSoundBox = {56, 390};
constexpr Placement kOptSoundLabel = {88, 391};
constexpr Placement kOptMusicBox = {56, 422};
constexpr Placement kOptMusicLabel = {88, 423};
constexpr Placement kOptAutosaveBox = {56, 454};
constexpr Placement kOptAutosaveLabel = {88, 455};

}  // namespace art
