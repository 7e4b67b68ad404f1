#pragma once

// The options and the player's data as values, and their keys in the
// player's file. The main game screen owns one set with the PlayerFile and
// the high-score table, and calls, in this order:
//
// At start-up:
//   1. LoadOptions(file, sound.GetVolume(), music.GetVolume()), remembering
//      its result (whether the options came from the file).
//   2. sound.SetVolume(sound_volume), sound.SetEnabled(sound),
//      music.SetVolume(music_volume); scores.LoadFromText(scores_table).
//   3. Start a new game of game_kind and level (demo play off), then the
//      saved game's start-up (SavedGame::Resume), which needs step 1's result.
// At every save (exit, game over, a reset of a table):
//   1. score, the volumes of the two players and scores.ToText() into the
//      values.
//   2. SavedGame::Store (the running game and "GameSaved" into file.tree).
//   3. SaveOptions(file).

#include <string>

class OConfig;
class PlayerFile;

inline constexpr char kAutosaveKey[] = "Game.Options.Autosave";
inline constexpr char kSoundKey[] = "Game.Options.Sound";
inline constexpr char kSoundVolumeKey[] = "Game.Options.SoundVolume";
inline constexpr char kMusicKey[] = "Game.Options.Music";
inline constexpr char kMusicVolumeKey[] = "Game.Options.MusicVolume";
inline constexpr char kPausedKey[] = "Game.Options.Paused";
inline constexpr char kLevelKey[] = "Game.Options.Level";
inline constexpr char kGameSpeedKey[] = "Game.Options.GameSpeed";
inline constexpr char kScoreKey[] = "Game.Options.Score";
inline constexpr char kGameKindKey[] = "Game.Options.GameKind";
inline constexpr char kPlayerNameKey[] = "Game.Options.PlayerName";
inline constexpr char kWindowModeKey[] = "Game.Options.WindowMode";
inline constexpr char kScoresTableKey[] = "Game.Scores.Table";

class PlayerOptions {
  public:
    // Reads the file and takes every option from it. Without a usable file
    // (none, damaged, text that does not parse, or no high-score table) every
    // option takes its fresh-start value, the volumes stay at the current
    // ones handed in, and a file that exists is kept aside as damaged. True
    // when the options came from the file: only then may a saved game resume.
    bool LoadOptions(PlayerFile& file, int current_sound_volume, int current_music_volume);
    // Sets every option into the file's tree and writes the file.
    bool SaveOptions(PlayerFile& file) const;

    bool operator==(const PlayerOptions&) const = default;

    // A first start's values (demo play, which is not kept, starts off too).
    bool autosave = false;
    bool sound = true;
    int sound_volume = 0;
    bool music = true;
    int music_volume = 0;
    bool paused = false;
    int level = 0;  // difficulty 0..2
    int game_speed = 3;
    int score = 0;      // of the running game
    int game_kind = 0;  // kind * 3 + grid, 0..17
    std::string player_name;
    bool window_mode = false;
    std::string scores_table;  // the high-score table's text form

  private:
    // Takes every option from the tree, a missing key giving its own value
    // (the volumes: the current ones). False when the last key read, the
    // high-score table, is missing.
    bool ReadFrom(OConfig& tree, int current_sound_volume, int current_music_volume);
    void WriteTo(OConfig& tree) const;
    // The values of a first start; the volumes are left as they are.
    void FreshStart();
};
