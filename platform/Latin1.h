#pragma once

// The game's text is 8-bit Latin-1; the desktop speaks UTF-8.

#include <string>
#include <string_view>

namespace platform {

// Characters beyond Latin-1 and malformed bytes are dropped.
std::string Utf8ToLatin1(std::string_view utf8);
std::string Latin1ToUtf8(std::string_view latin1);

}  // namespace platform
