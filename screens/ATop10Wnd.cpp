/*
 * Draws the high-score table of the game on the main game screen into two images the dialog owns
 * through its clips: a title strip and the panel of places. Build makes those images and the clear
 * button. Activate tops the table up, draws title and places, then drops the marked new result.
 * Painter draws each piece of text keyed on the colour beneath it. Clearing goes through the clear
 * dialog, whose result 0 resets the game's places and redraws them.
 */
#include "screens/ATop10Wnd.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <span>
#include <string_view>

#include "app/OMainWindow.h"
#include "gfx/OClipButton.h"
#include "gfx/TextStyle.h"
#include "screens/AClearTop10Wnd.h"
#include "screens/AMyGame.h"

namespace {

constexpr double kContentDepth = -5;
constexpr double kPanelDepth = -3;

// Columns inside the panel, matching the header drawn over it: the rank
// centred, the name from the left, the score ending at its right edge and
// the date centred.
constexpr int kRankCentre = 14;
constexpr int kNameLeft = 32;
// The score's right edge also bounds the name: DrawPlace gives the name the room between kNameLeft
// and the score's first digit, less kNameGap.
constexpr int kScoreRight = 196;
constexpr int kDateCentre = 230;
constexpr int kPanelInset = 3;  // the well's rim above the first place
constexpr int kNameGap = 8;     // between the longest name and its score
constexpr int kDateWidth = 60;
constexpr size_t kLongestField = 24;  // characters measured of any one field

// Under the panel, above the clear button.
constexpr art::Placement kTitlePos = {art::kScoreTablePos.x, 386};
constexpr art::Size kTitleSize = {art::kBackgroundSize[art::kBgScoreTablePanel].width, 28};

constexpr uint32_t kGold = 0xF2C14E;
constexpr uint32_t kPale = 0xE8ECFF;
constexpr uint32_t kScoreGold = 0xFFE4A0;
constexpr uint32_t kSteel = 0x8C95C8;
constexpr uint32_t kEmpty = 0x5C6494;  // the places nobody holds
constexpr uint32_t kNew = 0x5FE3FF;    // the result just entered

// Indexed through NameOr by game.difficulty; the kind and grid tables below by game_kind / 3 and
// game_kind % 3.
constexpr const char* kDifficultyNames[] = {"Novice", "Expert", "Master"};
constexpr const char* kKindNames[] = {"Quadro",   "Vivoro",    "Columns",
                                      "Zozezazi", "Razavurad", "Mosaic"};
constexpr const char* kGridNames[] = {"Square", "Hexagon", "Triangle"};

TextStyle Style(const char* face, int size, uint32_t flags, uint32_t colour) {
    TextStyle style;
    style.SetFace(face);
    style.size = size;
    style.style_flags = flags;
    style.text_colour = colour;
    return style;
}

// An index outside the table, negative or past its end, gives "?" so a bad stored value still
// draws: difficulty 3 shows "?".
const char* NameOr(std::span<const char* const> names, int index) {
    return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : "?";
}

}  // namespace

// Draws text onto an image so that only the glyphs land: each piece is
// drawn on the colour the image has where it goes, then copied keyed.
class ATop10Wnd::Painter {
  public:
    enum Align { kLeft, kCentre, kRight };

    explicit Painter(OBitmap* canvas) : canvas_(canvas) {}

    int Width(const std::string& text, const TextStyle& style) const {
        return Extent(text, style).width;
    }

    // At `x` (its left, centre or right by `align`), centred on row `mid_y`.
    void Draw(const std::string& text, TextStyle style, int x, int mid_y, Align align) const {
        if (text.empty()) return;
        const art::Size size = Extent(text, style);
        const int left = align == kLeft ? x : align == kRight ? x - size.width : x - size.width / 2;
        const int top = mid_y - size.height / 2;
        // The colour under the text's left end on its middle row, clamped into the canvas so a
        // piece over an edge still samples a pixel; the glyph image is filled with it and keys it
        // out.
        style.back_colour = canvas_->GetPixel(std::clamp(left, 0, canvas_->Width() - 1),
                                              std::clamp(mid_y, 0, canvas_->Height() - 1));
        // Extent already made this style current, but it is set again so DrawText uses the style
        // with the sampled background.
        CurrentTextStyle() = style;
        OBitmap glyphs(size.width + 2, size.height + 2);
        glyphs.fill_colour = style.back_colour;
        glyphs.Fill();
        glyphs.DrawText(text.c_str(), 0, 0);
        glyphs.colour_key = style.back_colour;
        OBitmap::Draw(canvas_, &glyphs, left, top);
    }

    // `text` cut with "..." so that it is at most `width` wide. A text from
    // a damaged file may be of any length: only its start is measured.
    std::string Fitted(std::string text, const TextStyle& style, int width) const {
        // Worked case: if "Alexandra" is too wide, characters go one by one until the rest plus
        // "..." fits, e.g. "Alexa..."; if not even "..." fits, "..." alone is returned.
        if (text.size() > kLongestField) text.resize(kLongestField);
        if (Width(text, style) <= width) return text;
        while (!text.empty() && Width(text + "...", style) > width)
            text.pop_back();
        return text + "...";
    }

  private:
    art::Size Extent(const std::string& text, const TextStyle& style) const {
        CurrentTextStyle() = style;
        art::Size size{0, 0};
        canvas_->TextExtent(text.c_str(), &size.width, &size.height);
        return size;
    }

    OBitmap* canvas_;
};

ATop10Wnd::ATop10Wnd(OMainWindow* application, int px, int py, int w, int h)
    : AFramedWnd(application, px, py, w, h) {}

std::string ATop10Wnd::KeyOf(const AGameWnd& game) {
    return TScoresTable::GameKey(game.game_kind, game.difficulty);
}

// game_kind packs kind and grid as kind * 3 + grid: 7 gives kKindNames[2] and kGridNames[1],
// "Columns" and "Hexagon"; \xB7 is the Latin-1 middle dot.
std::string ATop10Wnd::GameTitle(const AGameWnd& game) {
    return std::string(NameOr(kDifficultyNames, game.difficulty)) + " \xB7 " +
           NameOr(kKindNames, game.game_kind / 3) + " \xB7 " +
           NameOr(kGridNames, game.game_kind % 3);
}

std::string ATop10Wnd::DateForDisplay(const std::string& stored) {
    int parts[3] = {0, 0, 0};  // day, month, years since 1900
    const char* at = stored.data();
    const char* const end = at + stored.size();
    // Reads three integers joined by '-'; a missing separator, a field from_chars cannot read, or
    // text after the third gives the stored text back unchanged.
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && (at == end || *at++ != '-')) return stored;
        const auto [next, error] = std::from_chars(at, end, parts[i]);
        if (error != std::errc() || next == at) return stored;
        at = next;
    }
    if (at != end) return stored;
    const auto [day, month, years] = parts;
    if (day == 0 && month == 0 && years == 0) return "";
    // Worked cases: "5-3-124" shows "5-3-2024"; the reset date "00-00-00" reads as zeros and shows
    // nothing; the year cap keeps years + 1900 within four digits.
    if (day < 1 || day > 31 || month < 1 || month > 12 || years < 0 || years > 8099) return stored;
    char text[40];
    std::snprintf(text, sizeof text, "%d-%d-%d", day, month, years + 1900);
    return text;
}

bool ATop10Wnd::Build() {
    if (!AFramedWnd::Build()) return false;
    SetCaption(app->NewBackground(art::kBgCaptionHighScores, 0, 0, 0));
    AddClip(app->NewBackground(art::kBgScoreTableHeader, art::kScoreHeaderPos.x,
                               art::kScoreHeaderPos.y, kContentDepth));

    const art::Size panel = art::kBackgroundSize[art::kBgScoreTablePanel];
    // Panel and title are blank images of their own, each framed in a clip handed to the dialog;
    // DrawPlaces and DrawTitle repaint them in place.
    auto* table = new OClip();
    table_image_ = new OBitmap(panel.width, panel.height);
    table->AddFrame(table_image_);
    table->x = art::kScoreTablePos.x;
    table->y = art::kScoreTablePos.y;
    table->depth = kPanelDepth;
    AddClip(table);

    auto* title = new OClip();
    title_image_ = new OBitmap(kTitleSize.width, kTitleSize.height);
    title->AddFrame(title_image_);
    title->x = kTitlePos.x;
    title->y = kTitlePos.y;
    title->depth = kPanelDepth;
    AddClip(title);

    clear_button = app->NewButton(art::kButClearTable, art::kClearTablePos.x, art::kClearTablePos.y,
                                  kContentDepth);
    AddControl(clear_button);
    return true;
}

void ATop10Wnd::Activate(OEngine** slot) {
    app->game->scores.TopUp(KeyOf(*app->game));
    DrawTitle();
    DrawPlaces();
    // Cleared once drawn, so the mark shows only at the activation right after MarkNewResult; a
    // redraw after clearing the table marks nothing.
    new_result_.reset();
    AFramedWnd::Activate(slot);
}

void ATop10Wnd::OnControlClick(OClip* control) {
    // While the dialog closes, the clear button opens no question; otherwise the question takes
    // over the current screen.
    if (control == clear_button && !IsClosing()) {
        app->clear_dialog->Activate(&app->current_screen);
        return;
    }
    AFramedWnd::OnControlClick(control);
}

void ATop10Wnd::OnChildClosed(OEngine* child, int result) {
    // Only the clear question's yes (result 0) acts; its no, or any other child, leaves the table
    // as it is.
    if (child != app->clear_dialog || result != 0) return;
    AGameWnd& game = *app->game;
    game.scores.ResetGame(KeyOf(game));
    game.SaveOptions();
    DrawPlaces();
    Redraw();
}

void ATop10Wnd::DrawTitle() {
    const OClip* body = app->Background(art::kBgTallDialog);
    title_image_->Fill();
    if (body && body->CurrentBitmap())
        OBitmap::Draw(title_image_, body->CurrentBitmap(), -kTitlePos.x, -kTitlePos.y);
    const Painter painter(title_image_);
    const TextStyle style = Style("Times New Roman", 14, kTextBold | kTextItalic, kGold);
    painter.Draw(GameTitle(*app->game), style, kTitleSize.width / 2, kTitleSize.height / 2,
                 Painter::kCentre);
}

void ATop10Wnd::DrawPlaces() {
    const OClip* panel = app->Background(art::kBgScoreTablePanel);
    table_image_->Fill();
    if (panel && panel->CurrentBitmap()) OBitmap::Draw(table_image_, panel->CurrentBitmap(), 0, 0);

    shown_ = app->game->scores.Results(KeyOf(*app->game));
    marked_rank_ = -1;
    const Painter painter(table_image_);
    // With ten places, the panel's 300 rows less the 3-pixel rim above and below give 29.4 each:
    // rank 0 is centred on row 17 and rank 9 on row 282.
    const double row_height =
        (table_image_->Height() - 2 * kPanelInset) / double(TScoresTable::kPlacesShown);
    for (int rank = 0; rank < static_cast<int>(shown_.size()); ++rank) {
        const TScoresResult& place = shown_[rank];
        // Only the first place matching the new result's score, name and date is marked, so
        // identical entries mark one row.
        const bool is_new = marked_rank_ < 0 && new_result_ && place.score == new_result_->score &&
                            place.record.name == new_result_->record.name &&
                            place.record.date == new_result_->record.date;
        if (is_new) marked_rank_ = rank;
        const int mid = kPanelInset + static_cast<int>((rank + 0.5) * row_height);
        DrawPlace(painter, rank, mid, is_new);
    }
}

void ATop10Wnd::DrawPlace(const Painter& painter, int rank, int mid_y, bool is_new) const {
    const TScoresResult& place = shown_[rank];
    const bool empty = place.score == 0 && place.record.date == "00-00-00";
    const uint32_t name_colour = is_new ? kNew : empty ? kEmpty : kPale;
    const uint32_t score_colour = is_new ? kNew : empty ? kEmpty : kScoreGold;

    const TextStyle rank_style = Style("Times New Roman", 13, kTextBold | kTextItalic, kGold);
    painter.Draw(std::to_string(rank + 1), rank_style, kRankCentre, mid_y, Painter::kCentre);

    char score[16];
    std::snprintf(score, sizeof score, "%7d", place.score);
    const TextStyle score_style = Style("Arial", 11, kTextBold, score_colour);
    painter.Draw(score, score_style, kScoreRight, mid_y, Painter::kRight);

    // The name may reach as far as the score's first digit leaves room.
    const std::string digits(score + std::string_view(score).find_first_not_of(' '));
    const int name_room = kScoreRight - painter.Width(digits, score_style) - kNameGap - kNameLeft;
    const TextStyle name_style = Style("Arial", 11, kTextBold, name_colour);
    painter.Draw(painter.Fitted(place.record.name, name_style, name_room), name_style, kNameLeft,
                 mid_y, Painter::kLeft);

    const TextStyle date_style = Style("Arial", 8, 0, kSteel);
    // Dates are cut to 60 pixels and centred on 230, keeping them between 200 and 260.
    painter.Draw(painter.Fitted(DateForDisplay(place.record.date), date_style, kDateWidth),
                 date_style, kDateCentre, mid_y, Painter::kCentre);
}
