#pragma once

// The stored file form of a configuration text: DES-CBC under the first 8
// key bytes with a length trailer, then the CRC-32/BZIP2 of the plain text as
// a little-endian 32-bit number.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Turns stored bytes back into the text; false (and `text` untouched) when the
// bytes are too short, the trailer names an impossible length or the CRC differs.
bool DecodeConfigBytes(const uint8_t* bytes, size_t size, std::string* text, const char* key,
                       size_t key_length);
std::vector<uint8_t> EncodeConfigBytes(std::string_view text, const char* key, size_t key_length);

// The game's stored files are small; a larger one is refused before it is read.
constexpr size_t kMaxStoredFileSize = size_t{16} << 20;

// False when the file is missing, unreadable, not a regular file, larger than
// kMaxStoredFileSize or fails DecodeConfigBytes; the caller's text then stays
// as it was, and *error (when given) says why in a few words.
bool ReadConfigFile(std::string_view file_name, std::string* text, const char* key,
                    size_t key_length, std::string* error);
bool ReadConfigFile(std::string_view file_name, std::string* text, const char* key,
                    size_t key_length);
// Written through a temporary file renamed over the old one (see
// platform::WriteFileAtomically); a new file is readable by its owner only.
bool WriteConfigFile(std::string_view file_name, std::string_view text, const char* key,
                     size_t key_length, std::string* error);
bool WriteConfigFile(std::string_view file_name, std::string_view text, const char* key,
                     size_t key_length);
