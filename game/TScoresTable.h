#pragma once

// The high-score table of every game (each kind on each grid at each
// difficulty) in one collection, kept in the player's file as one text:
// one line per result, "date\tname\tgame key\tscore\n".
//
// The screens use it so: the game-over dialog asks EarnsPlace and, for a
// place, AddResult; the high-score screen calls TopUp, then shows Results;
// its clear button calls ResetGame. ToText goes into the options before
// every save.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

struct TScoresTableRec {
    std::string date;
    std::string name;
    std::string game_key;
};

// One result as the high-score screen shows it.
struct TScoresResult {
    int32_t score = 0;
    TScoresTableRec record;
};

class TScoresTable {
  public:
    static constexpr int kPlacesShown = 10;
    static constexpr int kResetLines = 11;
    static constexpr size_t kNameLength = 15;

    // Adds every record of the text, as written by ToText: among equal
    // scores an earlier line ranks higher, and all rank below records already
    // held with the same score.
    void LoadFromText(std::string_view text);
    // Adds the record of one line; it ranks above the equal scores held.
    void AddLine(std::string_view line);
    // Highest score first, at most ten lines for each player name and game.
    std::string ToText() const;
    void Clear() { records.clear(); }
    void EraseGame(const std::string& game_key);

    // Eleven reset records for the game, so that ten places exist.
    void TopUp(const std::string& game_key);
    // The game's results replaced by reset records.
    void ResetGame(const std::string& game_key);
    // Enters a finished game's result dated `date`.
    void AddResult(const platform::LocalDate& date, std::string_view name,
                   const std::string& game_key, int32_t score);

    // The game's results in rank order, at most ten.
    std::vector<TScoresResult> Results(const std::string& game_key) const;
    // Whether a finished game's score may be entered: it must be positive and
    // reach the eleventh result of the game, or, when the game has fewer,
    // the lowest result of the whole table. In an empty table every positive
    // score earns a place.
    bool EarnsPlace(const std::string& game_key, int32_t score) const;

    // "902" for game choice 9 (kind * 3 + grid) at difficulty 2.
    static std::string GameKey(int game_choice, int difficulty);
    // Day, month 1..12 and years since 1900: "12-12-126".
    static std::string DateText(const platform::LocalDate& date);
    // Cut to 15 characters, "Anonymous" when empty; tabs and line feeds
    // become spaces so the name stays one field of one line.
    static std::string RecordName(std::string_view name);
    // "00-00-00\tNOBODY\t<key>\t0".
    static std::string ResetLine(const std::string& game_key);

    // Ascending by score; equal scores in the order they rank from low to high.
    std::multimap<int32_t, TScoresTableRec> records;

  private:
    enum class Placement { kAsNewest, kInTextOrder };
    void AddRecords(std::string_view text, Placement placement);
};
