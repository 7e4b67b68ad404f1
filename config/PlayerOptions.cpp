/*
 * Moves the player's options between the PlayerFile's tree and these fields. LoadOptions reads the
 * file, takes every option through ReadFrom, and on any failure falls back to first-start values
 * with the caller's volumes, sending a file that exists but is unusable to KeepDamaged.
 * SaveOptions sets every field into the tree and writes the whole file.
 */
#include "config/PlayerOptions.h"

#include "config/OConfig.h"
#include "config/PlayerFile.h"
#include "config/Selection.h"

namespace {

// The game and the difficulty pick the tables, buttons and labels the game
// runs with: a value from a hostile or foreign file must not reach past them.
int ValidOr(int value, int count, int fallback) {
    // For example, a stored level of 5 or -1 against a count of 3 becomes the fallback 0.
    return value >= 0 && value < count ? value : fallback;
}

}  // namespace

bool PlayerOptions::LoadOptions(PlayerFile& file, int current_sound_volume,
                                int current_music_volume) {
    const PlayerFileRead read = file.Read();
    if (read == PlayerFileRead::kRead &&
        ReadFrom(file.tree, current_sound_volume, current_music_volume)) {
        return true;
    }
    FreshStart();
    // ReadFrom may already have set the volumes from the file before failing, so the handed-in
    // ones are put back over FreshStart's.
    sound_volume = current_sound_volume;
    music_volume = current_music_volume;
    // Damaged and unparsed files are renamed aside. The result is not needed here: if the rename
    // fails, the pending flag stops later saves.
    if (read != PlayerFileRead::kMissing) file.KeepDamaged();
    return false;
}

bool PlayerOptions::SaveOptions(PlayerFile& file) const {
    WriteTo(file.tree);
    return file.Write();
}

bool PlayerOptions::ReadFrom(OConfig& tree, int current_sound_volume, int current_music_volume) {
    autosave = tree.GetInt(kAutosaveKey, 0) != 0;
    sound = tree.GetInt(kSoundKey, 0) != 0;
    sound_volume = tree.GetInt(kSoundVolumeKey, current_sound_volume);
    music = tree.GetInt(kMusicKey, 1) != 0;
    music_volume = tree.GetInt(kMusicVolumeKey, current_music_volume);
    paused = tree.GetInt(kPausedKey, 0) != 0;
    level = ValidOr(tree.GetInt(kLevelKey, 0), kDifficultyCount, 0);
    game_speed = tree.GetInt(kGameSpeedKey, 3);
    score = tree.GetInt(kScoreKey, 0);
    game_kind = ValidOr(tree.GetInt(kGameKindKey, 0), kGameChoiceCount, 0);
    player_name = tree.GetString(kPlayerNameKey, "");
    window_mode = tree.GetInt(kWindowModeKey, 0) != 0;
    scores_table = tree.GetString(kScoresTableKey, "");
    // Each getter overwrites status, so only the last one, the scores table, decides the result.
    return tree.status == kConfigOk;
}

void PlayerOptions::WriteTo(OConfig& tree) const {
    tree.SetInt(kAutosaveKey, autosave ? 1 : 0);
    tree.SetInt(kSoundKey, sound ? 1 : 0);
    tree.SetInt(kSoundVolumeKey, sound_volume);
    tree.SetInt(kMusicKey, music ? 1 : 0);
    tree.SetInt(kMusicVolumeKey, music_volume);
    tree.SetInt(kPausedKey, paused ? 1 : 0);
    tree.SetInt(kLevelKey, level);
    tree.SetInt(kGameSpeedKey, game_speed);
    tree.SetInt(kScoreKey, score);
    tree.SetInt(kGameKindKey, game_kind);
    tree.SetString(kPlayerNameKey, player_name);
    tree.SetInt(kWindowModeKey, window_mode ? 1 : 0);
    tree.SetString(kScoresTableKey, scores_table);
}

void PlayerOptions::FreshStart() {
    const int kept_sound_volume = sound_volume;
    const int kept_music_volume = music_volume;
    *this = PlayerOptions{};
    sound_volume = kept_sound_volume;
    music_volume = kept_music_volume;
}
