/*
 * Shows the final score in this dialog's own digit display and, when the score earns a place, adds
 * a name label and edit field that live only for that activation. Confirm moves the typed name
 * into the score table and stacks the high-score table over this dialog, whose close comes back
 * through OnChildClosed. Each way out relies on the application's start request for the next game.
 */
#include "screens/AGameOverWnd.h"

#include "app/OMainWindow.h"
#include "game/TScoresTable.h"
#include "gfx/OClipEdit.h"
#include "screens/AClipNum.h"
#include "screens/AMyGame.h"
#include "screens/ATop10Wnd.h"

namespace {

constexpr double kContentDepth = -5;
constexpr uint32_t kNameTextColour = 0x1E2450;  // dark, on the light field
constexpr int kNameTextSize = 12;
constexpr int kNameMarginX = 9;
constexpr int kNameMarginY = 4;

}  // namespace

AGameOverWnd::AGameOverWnd(OMainWindow* application, int px, int py, int w, int h)
    : AFramedWnd(application, px, py, w, h) {}

AGameOverWnd::~AGameOverWnd() {
    delete score_display;
}

bool AGameOverWnd::Build() {
    if (!AFramedWnd::Build()) return false;
    SetCaption(app->NewBackground(art::kBgCaptionGameOver, 0, 0, 0));
    AddClip(app->NewBackground(art::kBgLabelYourScore, art::kYourScorePos.x, art::kYourScorePos.y,
                               kContentDepth));
    score_display = new AClipNum(this, art::kScoreDigits, art::kGameOverScorePos.x,
                                 art::kGameOverScorePos.y, art::kDigitSpacing, kContentDepth);
    return score_display->Loaded();
}

void AGameOverWnd::Activate(OEngine** slot) {
    AGameWnd& game = *app->game;
    // Set on arrival, so the path through the high-score table, which sets nothing itself, also
    // ends with a new game.
    app->start_request = true;
    game.SaveState();

    app->PlaySound(kSoundGameOver);
    score_display->SetValue(game.score, false);

    // Drops a field left from an earlier activation before deciding afresh whether to ask.
    RemoveNameEntry();
    if (game.scores.EarnsPlace(ATop10Wnd::KeyOf(game), game.score)) AskForName();
    AFramedWnd::Activate(slot);
}

void AGameOverWnd::AskForName() {
    name_label = app->NewBackground(art::kBgLabelEnterName, art::kEnterNamePos.x,
                                    art::kEnterNamePos.y, kContentDepth);
    AddClip(name_label);

    const OClip* field = app->Button(art::kButNameField);
    name_edit = new OClipEdit(field ? field->atlas : nullptr);
    name_edit->Copy(field, 0);
    name_edit->x = art::kNameFieldPos.x;
    name_edit->y = art::kNameFieldPos.y;
    name_edit->depth = kContentDepth;
    name_edit->style.SetFace("Arial");
    name_edit->style.size = kNameTextSize;
    name_edit->style.style_flags = kTextBold;
    name_edit->style.text_colour = kNameTextColour;
    name_edit->margin_x = kNameMarginX;
    name_edit->margin_y = kNameMarginY;
    name_edit->max_length = static_cast<int>(TScoresTable::kNameLength);
    name_edit->SetText(OfferName());
    AddControl(name_edit);
    // Typing goes straight in, after the offered name.
    name_edit->SetFocus(true);
    name_edit->OnKeyDown(platform::vk::kEnd, 0);
}

std::string AGameOverWnd::OfferName() {
    std::string& name = app->game->player_name;
    // Writes through the reference, so the replacement also becomes the player's name.
    if (name.empty() || name.back() == ' ') name = TScoresTable::RecordName("");
    return name;
}

void AGameOverWnd::RemoveNameEntry() {
    if (name_edit) RemoveControl(name_edit, true);
    if (name_label) RemoveClip(name_label, true);
    name_edit = nullptr;
    name_label = nullptr;
}

void AGameOverWnd::OnKeyDown(int key, uint32_t modifiers) {
    // Tab is swallowed only while the name field exists; otherwise the base dialog handles it.
    if (key == platform::vk::kTab && name_edit) return;
    AFramedWnd::OnKeyDown(key, modifiers);
}

void AGameOverWnd::Confirm() {
    // With no name field, close with 0, which the game screen's OnChildClosed does not act on for
    // this dialog, and ask for a new game.
    if (!name_edit) {
        Deactivate(0);
        app->start_request = true;
        return;
    }
    // EnterResult reads name_edit's text, so it must run before RemoveNameEntry nulls the field.
    EnterResult();
    RemoveNameEntry();
    // This dialog stays open under the table until the table's close arrives in OnChildClosed.
    app->top10->Activate(&app->current_screen);
}

void AGameOverWnd::EnterResult() {
    AGameWnd& game = *app->game;
    const platform::LocalDate today = platform::Get().Today();
    // Typed text goes through RecordName, and that same name is kept as the player's for the next
    // offer.
    const std::string name = TScoresTable::RecordName(name_edit->text);
    const std::string key = ATop10Wnd::KeyOf(game);
    game.player_name = name;
    game.scores.AddResult(today, name, key, game.score);
    app->top10->MarkNewResult({game.score, {TScoresTable::DateText(today), name, key}});
    game.SaveState();
}

void AGameOverWnd::Cancel() {
    RemoveNameEntry();
    // Closes with 1, which the game screen's OnChildClosed returns on at once; the start request
    // below brings the new game.
    Deactivate(1);
    app->start_request = true;
}

void AGameOverWnd::OnChildClosed(OEngine* child, int result) {
    if (child == app->top10) Deactivate(result);
}
