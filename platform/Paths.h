#pragma once

// Where the game's files live on this system: its own data (read-only,
// installed or in the build tree) and the player's file (in the user's data
// folder, after the XDG base directory rules).

#include <string>

namespace platform {

// The folder that holds the running executable, without a trailing slash;
// empty when it cannot be found.
std::string ExecutableFolder();

// The game's data folder: "../share/gravonia2" beside the executable's folder
// (an installed, relocatable game), else the executable's folder itself (the
// build tree). A folder counts when it holds "main.dat". Empty when neither does.
std::string FindDataFolder(const std::string& executable_folder);

// "$XDG_DATA_HOME/gravonia2", or "$HOME/.local/share/gravonia2" when
// XDG_DATA_HOME is unset, empty or not absolute. Empty when neither variable helps.
std::string UserDataFolder();

// Makes `folder` and any missing parents; new folders get mode 0700. True when
// the folder exists afterwards.
bool MakeFolders(const std::string& folder);

// Makes `folder` the working directory.
bool ChangeDirectory(const std::string& folder);

}  // namespace platform
