#pragma once

// The high-score table: the ten best results of the game on the main game
// screen (its kind, grid and difficulty), each with its rank, name, score and
// date, under the game's name. The clear button asks first, then puts ten
// empty places in. OK and Cancel close it.

#include <optional>
#include <string>
#include <vector>

#include "game/TScoresTable.h"
#include "screens/AFramedWnd.h"

class AGameWnd;
class OClipButton;

class ATop10Wnd : public AFramedWnd {
  public:
    ATop10Wnd(OMainWindow* app, int x, int y, int width, int height);

    bool Build() override;
    // Tops the game's table up to ten places and draws them; then the doors open.
    void Activate(OEngine** slot) override;
    void OnControlClick(OClip* control) override;
    // The clear-table question: yes resets the game's places and shows them at once.
    void OnChildClosed(OEngine* child, int result) override;

    // The next activation shows this result marked as the new one.
    void MarkNewResult(const TScoresResult& result) { new_result_ = result; }

    // The table key of the game on the main game screen.
    static std::string KeyOf(const AGameWnd& game);
    // "Novice · Quadro · Square" (in Latin-1).
    static std::string GameTitle(const AGameWnd& game);
    // A stored date "day-month-years since 1900" with the full year; the
    // empty date of a reset place as nothing.
    static std::string DateForDisplay(const std::string& stored);

    // The places as drawn at the last drawing, best first.
    const std::vector<TScoresResult>& Shown() const { return shown_; }
    // The rank (0 the best) drawn as the new result, or -1.
    int MarkedRank() const { return marked_rank_; }

    OClipButton* clear_button = nullptr;

  private:
    class Painter;

    void DrawPlaces();
    void DrawPlace(const Painter& painter, int rank, int mid_y, bool is_new) const;
    void DrawTitle();

    OBitmap* table_image_ = nullptr;  // the panel with the places, owned by its clip
    OBitmap* title_image_ = nullptr;  // the game's name on the body, owned by its clip
    std::vector<TScoresResult> shown_;
    std::optional<TScoresResult> new_result_;
    int marked_rank_ = -1;
};
