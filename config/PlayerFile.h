#pragma once

// The player's file "gravonia.dat" on disk, and the options tree read from
// it that lives for the whole run: every save serializes the whole tree, so
// keys set earlier (the saved game) stay in the file.
//
// Nothing the player has is ever lost to a bad file or a failed write: a file
// that cannot be used is renamed to "gravonia.dat.bad" before anything can
// replace it, writes are atomic (the old file or the new one, whole), and a
// failed write leaves the old file as it was.

#include <string>

#include "config/OConfig.h"

inline constexpr char kPlayerFileName[] = "gravonia.dat";
// Nine characters are handed over; the cipher uses the first eight.
inline constexpr char kPlayerFileKey[] = "MiNoTaUrS";
inline constexpr char kDamagedSuffix[] = ".bad";

enum class PlayerFileRead {
    kRead,      // the tree holds the file's text
    kMissing,   // there is no file
    kDamaged,   // a file that cannot be read or deciphered (tree untouched)
    kUnparsed,  // the text failed to parse (the tree holds what came before the error)
};

class PlayerFile {
  public:
    // The file in the player's data folder.
    PlayerFile();
    explicit PlayerFile(std::string path);

    // "<user data folder>/gravonia.dat"; the bare name (the working
    // directory) when the system names no user data folder.
    static std::string DefaultPath();

    // Reads, deciphers and parses the file into the tree.
    PlayerFileRead Read();
    // Renames the file to "<path>.bad", replacing an older one, and says so
    // on standard error. Until that has worked no save replaces the file.
    bool KeepDamaged();
    // Writes the serialized tree atomically, making the folder (mode 0700)
    // first. False, with the old file as it was, when that fails.
    bool Write();

    const std::string& Path() const { return path_; }
    // Why the last read could not use the file, in a few words.
    const std::string& Problem() const { return problem_; }
    std::string DamagedPath() const { return path_ + kDamagedSuffix; }

    OConfig tree;

  private:
    std::string path_;
    std::string problem_;
    bool keep_pending_ = false;
};
