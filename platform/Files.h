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

// Read modes ("r", "rb") open regular files only, like ReadWholeFile; other
// modes open as fopen does.
FILE* OpenFile(std::string_view name, const char* mode);

// Above this a whole-file read is refused before anything is read; the
// largest file the game reads is a few megabytes.
constexpr size_t kMaxReadSize = size_t{256} << 20;

// Reads the whole of a regular file of at most `max_size` bytes. False, with
// a short reason in *error when it is given ("not a regular file", "larger
// than 16777216 bytes", or the system's text), when the file is missing,
// unreadable, too large, or something other than a regular file: a folder, a
// device, a socket or a named pipe (which is refused without waiting for a
// writer). `bytes` is left alone on failure.
bool ReadWholeFile(std::string_view name, std::vector<uint8_t>* bytes, size_t max_size,
                   std::string* error);
// The same with the limit kMaxReadSize and no reason.
bool ReadWholeFile(std::string_view name, std::vector<uint8_t>* bytes);

// The permissions of a file that a write creates. A file that exists keeps
// its own.
enum class NewFileAccess {
    kShared,   // 0666 less the umask, like any file the user makes
    kPrivate,  // 0600: the player's own data
};

// Writes the bytes to a new temporary file beside the target (a unique name,
// created exclusively, never through a link), flushes it to disk, renames it
// over the target and flushes the folder, so that a crash or a power cut
// leaves either the old file or the new one, and concurrent writers each
// leave one whole file. A target that is a symbolic link is written through:
// the file it names is replaced and the link stays; a link to nothing is
// refused. A target that exists but is not a regular file (a folder, a
// device, a named pipe, a socket) is refused and left as it is. On failure
// the old file is left byte for byte, the temporary file is removed, and
// *error (when given) says why; the one failure that comes after the rename,
// a folder that could not be flushed to disk, leaves the new file in place.
bool WriteFileAtomically(std::string_view name, const void* data, size_t size, NewFileAccess access,
                         std::string* error);
// The same for a shared file, with no reason.
bool WriteFileAtomically(std::string_view name, const void* data, size_t size);

// Names (without folder) of the regular files in `folder` that match the
// wildcard `pattern` ("*.mid") case-insensitively, sorted by name.
std::vector<std::string> ListFiles(std::string_view folder, std::string_view pattern);

// The working directory, without a trailing separator.
std::string CurrentDirectory();

}  // namespace platform
