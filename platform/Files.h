#pragma once

// The game's file system: names as the game writes them ("Clp/sq_color.clp",
// "\music\") are opened with backslashes turned into slashes and every
// component matched case-insensitively against what exists.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The path to use for `name`: each existing component spelled as on disk;
// components that do not exist are kept as given (so new files can be made).
std::string ResolvePath(std::string_view name);

FILE* OpenFile(std::string_view name, const char* mode);

// Reads the whole file; false when it cannot be opened or read.
bool ReadWholeFile(std::string_view name, std::vector<uint8_t>* bytes);

// Writes a temporary file in the same folder, flushes it to disk and renames it
// over `name`, so a crash never leaves a half-written file behind.
bool WriteFileAtomically(std::string_view name, const void* data, size_t size);

// Names (without folder) of the regular files in `folder` that match the
// wildcard `pattern` ("*.mid") case-insensitively, sorted by name.
std::vector<std::string> ListFiles(std::string_view folder, std::string_view pattern);

// The working directory, without a trailing separator.
std::string CurrentDirectory();

}  // namespace platform
