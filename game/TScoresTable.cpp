/*
 * Keeps every game's high scores in one multimap ordered by score, parsed from and written back as
 * tab-separated lines. AddRecords is the only parser. LoadFromText and AddLine differ only in
 * where a record goes among equal scores, and that placement fixes rank order. Reads walk the map
 * from the highest score down, filtering by game key. TopUp, ResetGame and AddResult all enter
 * their records as text through AddLine.
 */
#include "game/TScoresTable.h"

#include <algorithm>
#include <cstdio>

#include "config/OConfig.h"
#include "platform/Platform.h"

namespace {

constexpr char kAnonymous[] = "Anonymous";

}  // namespace

// Splits the text at line feeds and each line at tabs: the characters before the first tab fill
// the date, then come the name, the game key and the score, and text after a fourth tab is
// dropped. A line with fewer than three tabs adds nothing, so the empty piece after a final line
// feed is ignored.
void TScoresTable::AddRecords(std::string_view text, Placement placement) {
    std::string fields[4];
    int tabs = 0;
    // Runs one past the end so the last line is closed even when no line feed follows it.
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool end_of_line = i == text.size() || text[i] == '\n';
        if (!end_of_line) {
            if (text[i] == '\t') {
                ++tabs;
            } else if (tabs < 4) {
                fields[tabs] += text[i];
            }
            continue;
        }
        if (tabs >= 3) {
            const int32_t score = ParseDecimal(fields[3]);
            TScoresTableRec record{std::move(fields[0]), std::move(fields[1]),
                                   std::move(fields[2])};
            // emplace puts the record after its equal scores, so it ranks first among them when
            // read from the top. emplace_hint at lower_bound puts it before them: two lines
            // scoring 50, read as A then B, leave B below A, so A still ranks higher.
            if (placement == Placement::kAsNewest) {
                records.emplace(score, std::move(record));
            } else {
                records.emplace_hint(records.lower_bound(score), score, std::move(record));
            }
        }
        // The fields were moved from, which leaves them in an unspecified state, so they are
        // cleared before the next line fills them.
        for (std::string& field : fields)
            field.clear();
        tabs = 0;
    }
}

void TScoresTable::LoadFromText(std::string_view text) {
    AddRecords(text, Placement::kInTextOrder);
}

void TScoresTable::AddLine(std::string_view line) {
    AddRecords(line, Placement::kAsNewest);
}

std::string TScoresTable::ToText() const {
    // Name and game key joined by a tab, which neither can hold, so that no
    // two pairs share a counter.
    std::map<std::string, int> counts;
    std::string text;
    // Walks from the highest score down, so the ten kept for each name and game are its best.
    // Twelve results of one player in one game lose their two lowest, and eleven reset records
    // keep ten.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const TScoresTableRec& record = it->second;
        int& count = counts[record.name + '\t' + record.game_key];
        if (++count > kPlacesShown) continue;
        text += record.date + '\t' + record.name + '\t' + record.game_key + '\t' +
                std::to_string(it->first) + '\n';
    }
    return text;
}

void TScoresTable::EraseGame(const std::string& game_key) {
    // Removes every record with the key, whatever its name.
    std::erase_if(records, [&](const auto& entry) { return entry.second.game_key == game_key; });
}

// Each call adds eleven more records of score zero, whatever is already held; ToText then writes
// at most ten of them per game.
void TScoresTable::TopUp(const std::string& game_key) {
    const std::string line = ResetLine(game_key);
    for (int i = 0; i < kResetLines; ++i)
        AddLine(line);
}

void TScoresTable::ResetGame(const std::string& game_key) {
    EraseGame(game_key);
    TopUp(game_key);
}

void TScoresTable::AddResult(const platform::LocalDate& date, std::string_view name,
                             const std::string& game_key, int32_t score) {
    AddLine(DateText(date) + '\t' + RecordName(name) + '\t' + game_key + '\t' +
            std::to_string(score));
}

std::vector<TScoresResult> TScoresTable::Results(const std::string& game_key) const {
    std::vector<TScoresResult> results;
    // Highest first, skipping other games' records, so the vector comes out in rank order and
    // stops at ten.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (it->second.game_key != game_key) continue;
        results.push_back({it->first, it->second});
        if (results.size() == kPlacesShown) break;
    }
    return results;
}

bool TScoresTable::EarnsPlace(const std::string& game_key, int32_t score) const {
    // Zero and negative scores never qualify, not even against reset records of score zero.
    if (score <= 0) return false;
    if (records.empty()) return true;
    // Stops at the game's eleventh result, or at the lowest of the table.
    int seen = 0;
    auto it = records.rbegin();
    for (; it != records.rend(); ++it) {
        // seen counts only this game's records; the eleventh one stops the loop with the iterator
        // on it.
        if (it->second.game_key == game_key && ++seen == kPlacesShown + 1) break;
    }
    // When the game has fewer than eleven records the loop runs out and the bar falls to the
    // table's lowest score. A game whose eleventh result is 1200 admits 1200 but not 1199, because
    // ties pass.
    const int32_t bar = it != records.rend() ? it->first : records.begin()->first;
    return score >= bar;
}

std::string TScoresTable::GameKey(int game_choice, int difficulty) {
    return std::to_string(game_choice * 100 + difficulty);
}

std::string TScoresTable::DateText(const platform::LocalDate& date) {
    char text[48];
    // Day and month have no leading zeros and the year counts from 1900, so the length of the text
    // varies.
    std::snprintf(text, sizeof text, "%d-%d-%d", date.day, date.month, date.year - 1900);
    return text;
}

std::string TScoresTable::RecordName(std::string_view name) {
    if (name.empty()) return kAnonymous;
    // substr counts bytes, so the cut falls at fifteen bytes; an empty name never gets this far.
    std::string cut(name.substr(0, kNameLength));
    // Tab and line feed are the separators AddRecords splits on; leaving either in a name would
    // shift the fields or split the line.
    std::replace(cut.begin(), cut.end(), '\t', ' ');
    std::replace(cut.begin(), cut.end(), '\n', ' ');
    return cut;
}

std::string TScoresTable::ResetLine(const std::string& game_key) {
    return "00-00-00\tNOBODY\t" + game_key + "\t0";
}
